/*
 * Draws a row and turns mouse presses into selection. A press is remembered on mouse down and
 * judged on mouse up; one that stayed near its start toggles the selection and dispatches SELECT.
 * A key takes the same last step through `clickHandler`. Both looks go through `setLook`, which
 * recolours the parts together.
 */
#include "ui/controls/accordion/accordion_tab_renderer.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/lists/list.h"
#include "ui/core/name_label.h"
#include "ui/core/rectangle_shape.h"

#include <cmath>

namespace qb {

namespace {
constexpr double BAR_WIDTH = 4;
constexpr double LABEL_X = 12;
constexpr double LABEL_MARGINS = 15;
constexpr double TAP_RADIUS = 10;
constexpr double LONG_TAP_MS = 1000;
constexpr double FOCUS_INSET = 1;
constexpr GlowFilter GLOW{
    .color = AppColors::BLUE_GRAY, .blurX = 10, .blurY = 10, .strength = 1.5, .quality = 3, .inner = true};
} // namespace

AccordionTabRenderer::AccordionTabRenderer(const std::string& label, Value data)
    : Pressable(static_cast<Sprite&>(*this)), _bg(add<RectangleShape>(AppColors::GRAY_4)),
      _bar(add<RectangleShape>(AppColors::GRAY_5)),
      _txt(add<NameLabel>(AppFontNames::ARIAL, 14, TEXT_COLOR_NORMAL, false, AutoSize::NONE)), _data(std::move(data)) {
    _bar->setWidth(BAR_WIDTH);
    _txt->setX(LABEL_X);
    _txt->setMouseEnabled(false);
    _txt->setText(label);
    setButtonMode(true);
    setSize(100, 50);
    on(MouseEvent::MOUSE_DOWN, this, &AccordionTabRenderer::downHandler);
    on(MouseEvent::MOUSE_UP, this, &AccordionTabRenderer::upHandler);
}

// A list item's label is set as HTML, while the other constructor sets plain text, hence the empty
// string passed on.
AccordionTabRenderer::AccordionTabRenderer(const ListItem& item) : AccordionTabRenderer(std::string(), item.data) {
    _txt->setHtmlText(item.label);
}

const std::string& AccordionTabRenderer::label() const {
    return _txt->fullText();
}

void AccordionTabRenderer::setSelected(bool selected) {
    // The flag has to change first, since `outHandler` does nothing while the row is selected.
    _selected = selected;
    if (selected)
        overHandler();
    else
        outHandler();
}

void AccordionTabRenderer::blink() {
    // The glow builds up in 0.3 seconds, then a second tween takes its alpha and blur to zero
    // within a second and removes the filter.
    Tween::to(this, 0.3).filter(GLOW).onComplete([this] {
        GlowFilter faded = GLOW;
        faded.alpha = faded.blurX = faded.blurY = 0;
        Tween::to(this, 1).filterThenRemove(faded).ease(Ease::LINEAR);
    });
}

void AccordionTabRenderer::remove() {
    off(MouseEvent::MOUSE_DOWN, this);
    off(MouseEvent::MOUSE_UP, this);
    _data = {};
}

void AccordionTabRenderer::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    _bg->setWidth(_width);
    _bg->setHeight(_height);
    _bar->setHeight(_height);
    _txt->setHeight(_txt->fittingHeight());
    // Centring needs the fitted height set just before.
    _txt->setY(roundHalfUp((_height - _txt->height()) / 2));
    _txt->setWidth(std::max(0.0, _width - LABEL_MARGINS));
}

void AccordionTabRenderer::overHandler() {
    setLook(AppColors::GRAY_3, AppColors::ACCENT, TEXT_COLOR_ACTIVE, true);
}

void AccordionTabRenderer::outHandler() {
    if (!_selected)
        setLook(AppColors::GRAY_4, AppColors::GRAY_5, TEXT_COLOR_NORMAL, false);
}

void AccordionTabRenderer::downHandler(MouseEvent& event) {
    _pressedAt = Point{event.stageX, event.stageY};
    _timeDown = Clock::elapsed();
}

void AccordionTabRenderer::upHandler(MouseEvent& event) {
    // Taking the press out means that a release without a press of its own on this row does
    // nothing. The two axes are checked apart: from (50, 50), a release at (59, 59) is a tap and
    // one at (60, 50) is not.
    const auto press = std::exchange(_pressedAt, std::nullopt);
    if (!press || std::abs(event.stageX - press->x) >= TAP_RADIUS || std::abs(event.stageY - press->y) >= TAP_RADIUS)
        return;
    // Set before the SELECT event goes out, so that its listeners can read `isLongTap` for this
    // very tap.
    _isLongTap = Clock::elapsed() - _timeDown > LONG_TAP_MS;
    clickHandler();
}

void AccordionTabRenderer::clickHandler() {
    // A second tap on a selected row deselects it, and SELECT is dispatched either way; listeners
    // read `selected` for the outcome.
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

Rect AccordionTabRenderer::focusRing() const {
    return {FOCUS_INSET, FOCUS_INSET, _width - 2 * FOCUS_INSET, _height - 2 * FOCUS_INSET};
}

void AccordionTabRenderer::activateByKey() {
    // Clears what an earlier long press left, or the key would be reported as long too.
    _isLongTap = false;
    clickHandler();
}

void AccordionTabRenderer::setLook(Color background, Color bar, Color text, bool bold) {
    _bg->setColor(background);
    _bar->setColor(bar);
    _txt->setDefaultTextFormat({.color = text, .bold = bold});
    _txt->setTextFormat({.color = text, .bold = bold});
    // Bold changes the width of the text, so the label is fitted again after each change of look.
    _txt->refit();
}

} // namespace qb
