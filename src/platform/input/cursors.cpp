/*
 * Holds the pointer's state for the whole program; each change of the chosen name or the hidden
 * flag makes the stage's input refresh the cursor.
 */
#include "platform/input/cursors.h"

#include "platform/display/stage.h"
#include "platform/input/stage_input.h"

#include <map>

namespace qb {

namespace {

std::map<std::string, Cursors::Picture> pictures;
std::string chosen = Cursors::AUTO;
bool isHidden = false;

void refresh() {
    Stage::instance().input().refreshCursor();
}

} // namespace

// Registering a name again replaces its picture, but refreshes nothing.
void Cursors::registerCursor(const std::string& name, const Ref<BitmapData>& bitmap, Point hotSpot) {
    pictures[name] = {bitmap, hotSpot};
}

// The result points into the map, and stays valid when other names are registered.
const Cursors::Picture* Cursors::find(const std::string& name) {
    const auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : &found->second;
}

const std::string& Cursors::cursor() {
    return chosen;
}

void Cursors::setCursor(const std::string& name) {
    chosen = name;
    refresh();
}

bool Cursors::hidden() {
    return isHidden;
}

// Keeps the chosen name for `show`.
void Cursors::hide() {
    isHidden = true;
    refresh();
}

void Cursors::show() {
    isHidden = false;
    refresh();
}

} // namespace qb
