/*
 * Tests a dialog's title for being blank and, if it is, points the user back to the field.
 */
#include "features/calendar/editing/dialog_parts.h"

#include "base/text.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/windows/baloon.h"

#include <cmath>

namespace qb::dialog_parts {

namespace {

constexpr const char* NAME_NEEDED = "Please enter a name";

} // namespace

bool asksForName(TextInput& title, Container& over) {
    if (!trimmed(title.text()).empty())
        return false;
    title.setText("");
    title.setFocus();
    const auto balloon = make<Baloon>(escaped(NAME_NEEDED));
    over.addChild(balloon);
    // Centred across `over` in whole pixels: widths 400 and 151 give 124.5, rounded to 125.
    balloon->setPosition(std::round((over.width() - balloon->width()) / 2), std::round(title.y() + title.height()));
    return true;
}

} // namespace qb::dialog_parts
