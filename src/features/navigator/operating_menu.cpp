/*
 * Runs the navigation column, which is either unfolded, with its caption and the DataMenu, or
 * folded to a narrow OMPanel strip. changeView() flips _view, turns the arrows, cross-fades the
 * two views and announces CHANGE_VIEW. draw() lays out both views, whichever is showing. The upper
 * arrow's mouseEnabled doubles as the sign of a running fade.
 */
#include "features/navigator/operating_menu.h"

#include "features/navigator/data_menu.h"
#include "features/navigator/levels/start_place.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/gesture_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/arrow_button.h"
#include "ui/controls/tabs/om_panel.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double CROSS_FADE_SECONDS = 0.4;
constexpr double CAPTION_HEIGHT = 40;
constexpr double CAPTION_X = 15;
constexpr double CAPTION_SIZE = 13;
constexpr double LOWER_ARROW_MARGIN = 25;
/// Between an arrow and the folded strip, as the upper arrow stands in its caption.
constexpr double ARROW_CLEARANCE = (CAPTION_HEIGHT - ArrowButton::SIDE) / 2;

constexpr const char* OPEN_TIP = "Open Navigation";
constexpr const char* CLOSE_TIP = "Close Navigation";

// A fill at alpha 0 is unseen but still takes the pointer, so clicks and swipes register between
// the controls. Clearing first keeps repeated draws from piling up shapes.
void fillInvisibly(Sprite& sprite, double width, double height) {
    sprite.graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, width, height);
}

} // namespace

OperatingMenu::OperatingMenu(Accounts items) : _accounts(std::move(items)) {
    setTabColumn(true);
}

void OperatingMenu::build() {
    _content = add<Sprite>();
    const auto caption = _content->add<TextField>(AppFontNames::FREESET, CAPTION_SIZE, AppColors::TEXT, true);
    caption->setText("NAVIGATION");
    caption->setPosition(CAPTION_X, std::round((CAPTION_HEIGHT - caption->height()) / 2));

    _dataMenu = _content->add<DataMenu>(std::exchange(_accounts, {}));
    _dataMenu->setY(CAPTION_HEIGHT);
    // The handler uses _panel, which is created further down, so the menu must not announce a type
    // before then.
    _dataMenu->on(DataMenu::TYPE_CHANGED, this, [this](NavigatorType type) {
        _panel->changeSelectedCompany(_dataMenu->selectedCompany());
        _panel->setType(type == DataMenu::TYPE_CALENDAR ? OMPanel::Type::CALENDAR : OMPanel::Type::FILE);
    });

    _panel = add<OMPanel>();
    _panel->on(MouseEvent::CLICK, this, &OperatingMenu::toggle);
    ToolTipManager::registerToolTip(_panel, OPEN_TIP);

    addArrows();
    // changeView() flips the view, so the menu starts in the opposite of _view's initial value. It
    // uses the arrows and both views, hence its place after them.
    changeView(false);
    on(GestureEvent::GESTURE_SWIPE, this, &OperatingMenu::swipeHandler);
}

void OperatingMenu::addArrows() {
    _lowerArrow = add<ArrowButton>();
    _lowerArrow->on(MouseEvent::CLICK, this, &OperatingMenu::toggle);
    ToolTipManager::registerToolTip(_lowerArrow, OPEN_TIP);

    _upperArea = add<Sprite>();
    _upperArea->setButtonMode(true);
    _upperArrow = _upperArea->add<ArrowButton>();
    // The whole caption area acts as the button. Its roll events are passed to the arrow, which so
    // reacts wherever the pointer is on the area.
    _upperArea->on(MouseEvent::CLICK, this, &OperatingMenu::toggle);
    _upperArea->on(MouseEvent::ROLL_OVER, _upperArrow.get(), &ArrowButton::overHandler);
    _upperArea->on(MouseEvent::ROLL_OUT, _upperArrow.get(), &ArrowButton::outHandler);
}

void OperatingMenu::changeView(bool useEffect) {
    const bool folding = _view == VIEW_NORMAL;
    _view = folding ? VIEW_PANEL : VIEW_NORMAL;
    ToolTipManager::registerToolTip(_upperArrow, folding ? OPEN_TIP : CLOSE_TIP);
    _upperArrow->setScaleX(folding ? 1 : -1);
    _lowerArrow->setVisible(folding);
    // The arrow's position depends on its mirroring, so this follows the change of scale.
    placeArrows();
    folding ? fold(useEffect) : unfold(useEffect);
}

void OperatingMenu::fold(bool useEffect) {
    // The strip gets the current selection before it fades in, so that it does not appear with an
    // older one.
    const Selection place = _dataMenu->selection();
    _panel->setSelectedPlaces(place);
    _panel->changeSelectedCompany(place.company);
    crossFade(_content, _panel, useEffect);
    dispatchEvent(EventType::CHANGE_VIEW, {VIEW_PANEL, useEffect});
}

void OperatingMenu::unfold(bool useEffect) {
    // Listeners hear of the unfolding before its fade begins, whereas fold() tells them after
    // starting its own.
    dispatchEvent(EventType::CHANGE_VIEW, {VIEW_NORMAL, useEffect});
    crossFade(_panel, _content, useEffect);
}

void OperatingMenu::crossFade(const Ref<DisplayObject>& from, const Ref<DisplayObject>& to, bool useEffect) {
    to->setVisible(true);
    // Stays disabled until finish() runs, which makes swipeHandler() ignore swipes during the
    // fade.
    _upperArrow->setMouseEnabled(false);
    const auto finish = [this, from] {
        from->setVisible(false);
        _upperArrow->setMouseEnabled(true);
    };
    Tween fadeIn = Tween::to(to, CROSS_FADE_SECONDS).overwrite().alpha(1).ease(Ease::LINEAR);
    Tween fadeOut =
        Tween::to(from, CROSS_FADE_SECONDS).overwrite().alpha(0).ease(Ease::LINEAR).onComplete({this, finish});
    if (useEffect)
        return;
    // Without the effect both tweens are taken to their end at once.
    fadeIn.complete();
    fadeOut.complete();
}

void OperatingMenu::swipeHandler(const GestureEvent& swipe) {
    const bool isChanging = !_upperArrow->mouseEnabled();
    // Swipes count in the left half of the stage: at a width of 1000, one at x 500 or beyond is
    // ignored.
    if (isChanging || swipe.stageX >= Stage::instance().stageWidth() / 2)
        return;
    // A leftward swipe folds the open menu and a rightward one unfolds the strip; the opposite
    // directions do nothing.
    if (_view == VIEW_NORMAL ? swipe.offsetX < 0 : swipe.offsetX > 0)
        changeView();
}

void OperatingMenu::draw() {
    fillInvisibly(*this, _width, _height);
    _dataMenu->setSize(_width, std::max(0.0, _height - CAPTION_HEIGHT));
    fillInvisibly(*_upperArea, _width, CAPTION_HEIGHT);
    // Has to precede the sizing of the strip, which reads the lower arrow's y.
    placeArrows();
    // The folded strip lies between the arrows, which would otherwise cover the first level's caption and the end of
    // the last level's name.
    _panel->setPosition(_width - PANEL_WIDTH, CAPTION_HEIGHT);
    // With an arrow side of 20 and a height of 600, the lower arrow stands at 565 and the strip
    // gets 565 - 10 - 40 = 515. The max() prevents a negative height when the menu is very low.
    _panel->setSize(PANEL_WIDTH, std::max(0.0, _lowerArrow->y() - ARROW_CLEARANCE - CAPTION_HEIGHT));
}

void OperatingMenu::placeArrows() {
    // Centres an arrow in the strip's width: with a strip of 40 and a side of 20, it starts 30
    // before the right edge, leaving 10 on both sides.
    const double left = _width - (PANEL_WIDTH + ArrowButton::SIDE) / 2;
    const bool isMirrored = _upperArrow->scaleX() < 0;
    // At a negative scaleX the arrow is drawn leftwards from its origin, so the origin moves one
    // side to the right to cover the same spot.
    _upperArrow->setPosition(isMirrored ? left + ArrowButton::SIDE : left, (CAPTION_HEIGHT - ArrowButton::SIDE) / 2);
    _lowerArrow->setPosition(left, _height - LOWER_ARROW_MARGIN - ArrowButton::SIDE / 2);
}

void OperatingMenu::selectSaved() {
    // applyStartDirectory() itself falls back to the saved selection when the directory names no
    // account, so the call below covers just the case without a directory.
    if (!StartPlace::applyStartDirectory(*_dataMenu))
        _dataMenu->selectFromSO();
}

void OperatingMenu::close() {
    // The children leave the display first; the _dataMenu field still holds the menu, so it can be
    // closed afterwards.
    removeChildren();
    _dataMenu->close();
    off(GestureEvent::GESTURE_SWIPE, this);
}

} // namespace qb
