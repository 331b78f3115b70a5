/*
 * Builds the toolbar's buttons and date box, and turns clicks into one stored filter word that is
 * sent out with each change event. A click on a filter passes through its listener to
 * onBtnChange(), which moves the highlight, shows or hides the date box and then announces the
 * word. The date box opens the range selector, whose selection is announced with the same stored
 * word. The dates themselves live only in the selector: the two text inputs and the date numbers
 * are derived from it.
 */
#include "features/activity/ui/activity_up_panel.h"

#include "base/messenger.h"
#include "features/activity/ui/activity_date_box.h"
#include "model/events/event_type.h"
#include "model/time/date_utils.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_style.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

using namespace icon_style;

constexpr double SIDE = TOOL;
constexpr double BADGE_TOP = SIDE * 0.4;
constexpr double BADGE_HEIGHT = SIDE * 0.38;

/// A calendar leaf with the number of days written on it.
constexpr Icon days(std::string_view count) {
    // The caption's box is centred across the glyph, from 0.2 to 0.8 of its side, and runs from
    // 0.4 to 0.78 of its height.
    return glyph("calendar-blank", SIDE).caption(count, {SIDE * 0.2, BADGE_TOP, SIDE * 0.6, BADGE_HEIGHT});
}

constexpr double BOX_WIDTH = 150;
// Holds both input rows and the gap between them: 18 + 2 + 18 = 38, within 40.
constexpr double BOX_HEIGHT = 40;
constexpr double CAPTION_WIDTH = 40;
constexpr double INPUT_HEIGHT = 18;
constexpr double ROW_GAP = 2;

} // namespace

QB_ICON_PAIR(ActivityUpPanel, IMAGE_BTN_TODAY_CLASS, IMAGE_BTN_TODAY_BLUE_CLASS, glyph("calendar-today", SIDE));
QB_ICON_PAIR(ActivityUpPanel, IMAGE_BTN_LAST7DAYS_CLASS, IMAGE_BTN_LAST7DAYS_BLUE_CLASS, days("7"));
QB_ICON_PAIR(ActivityUpPanel, IMAGE_BTN_LAST14DAYS_CLASS, IMAGE_BTN_LASY14DAYS_BLUE_CLASS, days("14"));
QB_ICON_PAIR(ActivityUpPanel, IMAGE_BTN_RANGE_CLASS, IMAGE_BTN_RANGE_BLUE_CLASS, glyph("calendar-multiple", SIDE));
QB_ICON_PAIR(ActivityUpPanel, IMAGE_BTN_UPDOWNLOADING_CLASS, IMAGE_BTN_UPDOWNLOADING_BLUE_CLASS,
             glyph("swap-vertical", SIDE));

void ActivityUpPanel::build() {
    UpPanel::build();
    _btnUp = make<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("up");
    _btnToday = addFilter(IMAGE_BTN_TODAY_CLASS, IMAGE_BTN_TODAY_BLUE_CLASS, TODAY, "Today");
    _btnLast7Days = addFilter(IMAGE_BTN_LAST7DAYS_CLASS, IMAGE_BTN_LAST7DAYS_BLUE_CLASS, LAST_7_DAYS, "Last 7 days");
    _btnLast14Days =
        addFilter(IMAGE_BTN_LAST14DAYS_CLASS, IMAGE_BTN_LASY14DAYS_BLUE_CLASS, LAST_14_DAYS, "Last 14 days");
    _btnRange = addFilter(IMAGE_BTN_RANGE_CLASS, IMAGE_BTN_RANGE_BLUE_CLASS, RANGE, "Range");
    _btnUploadDownload = addFilter(IMAGE_BTN_UPDOWNLOADING_CLASS, IMAGE_BTN_UPDOWNLOADING_BLUE_CLASS, UPLOAD_DOWNLOAD,
                                   "Uploads and downloads");
    // Matches the initial value of _type, so the highlighted button and type() agree before the
    // first click.
    _btnToday->setToggled(true);
    _dateRangeContainer = makeDateBox();
    _dateRangeContainer->setVisible(false);
    _rangeSelector = make<RangeSelector>();
    _rangeSelector->on(Event::SELECT, this, &ActivityUpPanel::onRangeSelected);
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &ActivityUpPanel::writeRangeTexts);
    // Needs both the inputs made by makeDateBox() and the selector, so it can't move above either.
    writeRangeTexts();
    placeTools();
}

Ref<ToggleIconButton> ActivityUpPanel::addFilter(const Icon& icon, const Icon& chosen, std::string_view word,
                                                 const std::string& toolTip) {
    const auto button = make<ToggleIconButton>(icon, chosen);
    button->setName(std::string(word));
    ToolTipManager::registerToolTip(button, toolTip);
    // The listener keeps a plain pointer, since a counted reference held by the button's own
    // listener would keep the button alive for good. The word is kept as a view, so callers must
    // pass text that outlives the button, as the class's constants do.
    button->on(Event::CHANGE, this,
               [this, button = button.get(), word] { onBtnChange(Ref<ToggleIconButton>(button), word); });
    return button;
}

Ref<Container> ActivityUpPanel::makeDateBox() {
    const auto box = make<ActivityDateBox>();
    box->setButtonMode(true);
    // The box takes the mouse as a whole, so a click on a caption or an input counts as a click on
    // the box and opens the picker.
    box->setMouseChildren(false);
    addCaption(*box, "Start:", 0);
    addCaption(*box, "End:", INPUT_HEIGHT + ROW_GAP);
    _fromTextInput = box->add<TextInput>();
    _toTextInput = box->add<TextInput>();
    for (const Ref<TextInput>& input : {_fromTextInput, _toTextInput}) {
        // The inputs only display the range; it is changed through the picker.
        input->setEditable(false);
        input->setSize(BOX_WIDTH - CAPTION_WIDTH, INPUT_HEIGHT);
        input->setX(CAPTION_WIDTH);
    }
    _toTextInput->setY(INPUT_HEIGHT + ROW_GAP);
    box->setSize(BOX_WIDTH, BOX_HEIGHT);
    // The fill is fully transparent and there for the mouse: it covers the gaps between captions
    // and inputs too.
    box->graphics().clear().beginFill(AppColors::WHITE, 0).drawRect(0, 0, BOX_WIDTH, BOX_HEIGHT);
    box->on(MouseEvent::CLICK, this, &ActivityUpPanel::openPicker);
    return box;
}

Ref<TextField> ActivityUpPanel::addCaption(Container& box, const std::string& text, double y) {
    const auto caption = box.add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::WHITE);
    caption->setText(text);
    caption->setY(y);
    return caption;
}

// Passes the whole row again each time, so it serves both the first build and a later change of
// role. The role starts empty, which includes the transfers filter.
void ActivityUpPanel::placeTools() {
    Tools tools{_btnUp, _btnToday, _btnLast7Days, _btnLast14Days, _btnRange};
    if (_role != "viewer")
        tools.push_back(_btnUploadDownload);
    tools.push_back(_dateRangeContainer);
    createElements(tools);
}

// Includes the transfers button even when the role keeps it off the toolbar, so its highlight is
// cleared along with the others.
std::vector<Ref<ToggleIconButton>> ActivityUpPanel::filterButtons() const {
    return {_btnToday, _btnLast7Days, _btnLast14Days, _btnRange, _btnUploadDownload};
}

// Clears every filter before setting the clicked one, so exactly one stays highlighted, and a
// second click on the chosen filter leaves it on and announces it again. The word is stored and
// the range texts are written before the event goes out, so listeners that read type() or
// fromText() find the new state.
void ActivityUpPanel::onBtnChange(const Ref<ToggleIconButton>& button, std::string_view word) {
    for (const Ref<ToggleIconButton>& filter : filterButtons())
        filter->setToggled(false);
    _dateRangeContainer->setVisible(false);
    _rangeSelector->hide();
    button->setToggled(true);
    _type = word;
    if (word == RANGE) {
        _dateRangeContainer->setVisible(true);
        writeRangeTexts();
    }
    dispatchEvent(CHANGE_TYPE, _type);
}

void ActivityUpPanel::openPicker() {
    _rangeSelector->showCentred();
}

// The event carries only the filter word; the dates have to be read through startDateNumber() and
// endDateNumber().
void ActivityUpPanel::onRangeSelected() {
    dispatchEvent(CHANGE_TYPE, _type);
    writeRangeTexts();
}

// Runs at build, when the range filter is chosen, after a selection and when the time format
// changes, so the inputs never need to be parsed back into dates.
void ActivityUpPanel::writeRangeTexts() {
    const RangeSelector::Range& range = _rangeSelector->range();
    _fromTextInput->setText(DateUtils::getDateStringLocal(range.from, ".", 2));
    _toTextInput->setText(DateUtils::getDateStringLocal(range.to, ".", 2));
}

double ActivityUpPanel::startDateNumber() const {
    const Date from = _rangeSelector->range().from;
    // Rebuilding the date from year, month and day drops the time: 5 March 14:30 becomes 5 March
    // 00:00 local time.
    return Date::local(from.fullYear(), from.month(), from.date()).time();
}

// This is where the last day begins, not where it ends: a range of a single day gives the same
// number as startDateNumber().
double ActivityUpPanel::endDateNumber() const {
    const Date to = _rangeSelector->range().to;
    return Date::local(to.fullYear(), to.month(), to.date()).time();
}

void ActivityUpPanel::setRole(std::string role) {
    if (role == _role)
        return;
    _role = std::move(role);
    placeTools();
}

// Touches only the date box: the highlighted filter, the stored word and an open picker stay as
// they are.
void ActivityUpPanel::showRange(bool show) {
    _dateRangeContainer->setVisible(show);
}

void ActivityUpPanel::hideRange() {
    _rangeSelector->hide();
    _dateRangeContainer->setVisible(false);
}

std::string ActivityUpPanel::fromText() const {
    return _fromTextInput->text();
}

std::string ActivityUpPanel::toText() const {
    return _toTextInput->text();
}

bool ActivityUpPanel::rangeShown() const {
    return _dateRangeContainer->visible();
}

} // namespace qb
