/*
 * Draws one calendar tile and turns the pointer's work on it into selection, opening and renaming.
 * A press announces SELECT at once, and the click that follows reads the mode's marker, updates
 * _selected and announces SELECT again, so a listener should read selected() afresh each time. A
 * press on the title opens the name editor instead, which then watches the stage for a press
 * outside it. The marker exists only in modes that have an entry in MARKERS.
 */
#include "features/calendar/overview/calendar_module_calendar.h"

#include "features/calendar/calendar_change_element.h"
#include "features/calendar/overview/calendar_module_modes.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_style.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

using namespace icon_style;

constexpr double PICTURE_SIZE = 84;
constexpr double TITLE_SIZE = 16;
constexpr double TITLE_HEIGHT = 20;
/// The title hangs below the tile, and the editor below that.
constexpr double TITLE_RISE = 4;
constexpr double EDITOR_DROP = 15;
constexpr double CORNER_INSET = 2;

// How a mode looks in the tile's corner. Normal mode has no entry, so markerOf() returns null for
// it.
struct ModeMarker {
    std::string_view mode;
    Icon off;
    Icon on;
    Color glow;
};

const ModeMarker MARKERS[] = {
    {calendar_modes::MODE_DELETE, IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_DOWN, AppColors::WARNING},
    {calendar_modes::MODE_DOWNLOAD, IconAssets::UPLOAD_MARKER_UP, IconAssets::UPLOAD_MARKER_DOWN, AppColors::ACCENT},
    {calendar_modes::MODE_STAR, IconAssets::FLAG_MARKER_UP, IconAssets::FLAG_MARKER_DOWN, AppColors::ACCENT},
};

const ModeMarker* markerOf(std::string_view mode) {
    for (const ModeMarker& marker : MARKERS)
        if (marker.mode == mode)
            return &marker;
    return nullptr;
}

// Reads the object's width, so its size must be settled by now: one 20 wide lands at x = 137 - 20
// - 2 = 115.
void toCorner(DisplayObject& object) {
    object.setPosition(CalendarModuleCalendar::TILE_WIDTH - object.width() - CORNER_INSET, CORNER_INSET);
}

} // namespace

QB_ICON(CalendarModuleCalendar, activity_calendar_icon, glyph("calendar-text", PICTURE_SIZE, FOLDER));

CalendarModuleCalendar::CalendarModuleCalendar(CalendarRecord task)
    : NoScaleSprite(TILE_WIDTH, TILE_HEIGHT), _task(std::move(task)), _mode(calendar_modes::MODE_NORMAL) {}

void CalendarModuleCalendar::build() {
    NoScaleSprite::build();
    setButtonMode(true);
    // The whole tile takes the pointer, the gaps of its picture and the title below it too.
    graphics().beginFill(AppColors::WHITE, 0).drawRect(0, 0, TILE_WIDTH, TILE_HEIGHT - TITLE_RISE + TITLE_HEIGHT);
    _picture = make<IconImage>(activity_calendar_icon);
    _picture->setPosition((TILE_WIDTH - PICTURE_SIZE) / 2, (TILE_HEIGHT - PICTURE_SIZE) / 2);
    // As the picture, star and title ignore the mouse, a press on them has the tile itself as its
    // target, which onPress() relies on.
    _picture->setMouseEnabled(false);
    addChild(_picture);

    _star = make<IconImage>(IconAssets::FLAG_MARKER_DOWN);
    _star->setMouseEnabled(false);
    toCorner(*_star);
    // Set here and not touched again by this class; a changed mark shows on a tile built anew.
    _star->setVisible(showsStar());
    addChild(_star);

    _title = add<TextField>(AppFontNames::ARIAL, TITLE_SIZE, AppColors::CALENDAR_CAPTION, false, AutoSize::NONE);
    _title->setName("calendarTitle");
    _title->setTextAlign(TextAlign::CENTER);
    _title->setWidth(TILE_WIDTH);
    _title->setHeight(TITLE_HEIGHT);
    _title->setY(TILE_HEIGHT - TITLE_RISE);
    _title->setText(_task.title());
    _title->setMouseEnabled(false);

    _nameEditor = add<NameEditor>();
    _nameEditor->setSize(TILE_WIDTH, TITLE_HEIGHT);
    // The title spans y 104 to 124 and the editor starts at 108 + 15 = 123, so the two barely
    // touch.
    _nameEditor->setY(TILE_HEIGHT + EDITOR_DROP);
    _nameEditor->setVisible(false);
    _nameEditor->on(NameEditorEvent::APPLY_EDIT, this, &CalendarModuleCalendar::rename);
    _nameEditor->on(NameEditorEvent::CANCEL_EDIT, this, &CalendarModuleCalendar::closeEditor);

    on(MouseEvent::MOUSE_DOWN, this, &CalendarModuleCalendar::onPress);
    on(MouseEvent::CLICK, this, &CalendarModuleCalendar::onClick);
}

bool CalendarModuleCalendar::showsStar() const {
    return _task.marked();
}

// Where the title's press area begins: the picture sits at (108 - 84) / 2 = 12, so its bottom is
// at 96.
double CalendarModuleCalendar::pictureBottom() const {
    return _picture->y() + PICTURE_SIZE;
}

void CalendarModuleCalendar::setMode(std::string_view mode) {
    // Setting the same mode again keeps the selection and the marker as they are.
    if (mode == _mode)
        return;
    _mode = mode;
    _selected = false;
    if (_marker)
        removeChild(std::exchange(_marker, {}));
    const ModeMarker* look = markerOf(mode);
    if (!look)
        return;
    _marker = make<ToggleIconButton>(look->off, look->on);
    _marker->setName("modeMarker");
    _marker->customGlow = GlowFilter{.color = look->glow, .alpha = 0.9};
    // The star marker starts from the record's present mark, the others start off; onClick()
    // measures the change against that.
    _marker->setToggled(mode == calendar_modes::MODE_STAR && showsStar());
    addChild(_marker);
    toCorner(*_marker);
}

void CalendarModuleCalendar::onPress(const MouseEvent& event) {
    // Presses inside the open editor belong to it and must not select the tile.
    if (_nameEditor->visible() && _nameEditor->contains(event.target<DisplayObject>()))
        return;
    // For those who may not rename, the title is only part of the tile.
    if (_mayRename && event.localY > pictureBottom() && event.target<DisplayObject>() == this)
        return openEditor(event);
    dispatchEvent(Event::SELECT);
}

// The marker has already flipped by itself when the press and release were on it.
void CalendarModuleCalendar::onClick() {
    if (!_marker)
        return;
    const bool on = _marker->toggled();
    // In star mode, selected means the mark is to change. A marked tile starts toggled on: one
    // click turns it off and selects the tile, a second turns it on again and clears the
    // selection.
    _selected = _mode == calendar_modes::MODE_STAR ? on != showsStar() : on;
    dispatchEvent(Event::SELECT);
}

void CalendarModuleCalendar::openEditor(const MouseEvent& press) {
    if (_nameEditor->visible())
        return;
    // Kept only to be compared by address in onStagePress(), never read through, as the event need
    // not outlive its dispatch.
    _openingPress = &press;
    _nameEditor->setText(_task.title());
    _nameEditor->setVisible(true);
    // Later tiles would cover the editor's buttons.
    if (Sprite* grid = parent())
        grid->addChild(Ref<DisplayObject>(this));
    Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &CalendarModuleCalendar::onStagePress);
}

// Takes the stage listener off together with hiding the editor, so a closed editor no longer
// reacts to presses elsewhere.
void CalendarModuleCalendar::closeEditor() {
    Stage::instance().off(MouseEvent::MOUSE_DOWN, this, &CalendarModuleCalendar::onStagePress);
    _nameEditor->setVisible(false);
}

// The press that opened the editor reaches the stage too, after the tile.
void CalendarModuleCalendar::onStagePress(const MouseEvent& event) {
    // The exchange forgets the opening press at the first one to arrive, so just that press is
    // spared; without it the editor would close as soon as it opened.
    if (std::exchange(_openingPress, nullptr) == &event)
        return;
    if (!_nameEditor->contains(event.target<DisplayObject>()))
        closeEditor();
}

void CalendarModuleCalendar::rename(const std::string& title) {
    closeEditor();
    // An unchanged title ends here and starts no change operation.
    if (title == _task.title())
        return;
    _title->setText(title);
    _task.setTitle(title);
    // The operation gives the workspace the new name too.
    make<CalendarChangeElement>(_task);
}

} // namespace qb
