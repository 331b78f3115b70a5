/*
 * Lays out a list row's caption around the unread mark and lets the row grow to hold a menu below
 * it. Adding or removing the mark redraws the row, since the caption's end depends on it. Vertical
 * placing uses _baseHeight, the height without a menu, so an open menu does not shift the caption
 * or the mark.
 */
#include "features/messenger/rows/lm_renderer.h"

#include "base/numbers.h"
#include "features/messenger/rows/icon_message.h"
#include "ui/controls/menus/icons_menu.h"
#include "ui/core/name_label.h"

namespace qb {
namespace {

constexpr double CAPTION_RIGHT_MARGIN = 30;
constexpr double CAPTION_GAP = 5;

} // namespace

void LMRenderer::build() {
    AccordionTabRenderer::build();
    _baseHeight = _height;
}

void LMRenderer::setShowMessage(bool show) {
    // Stored first, because showMessageIcon reads it to decide whether a selected row may carry
    // the mark.
    _showMessage = show;
    if (show)
        showMessageIcon();
    else
        hideMessageIcon();
}

void LMRenderer::setSelected(bool selected) {
    AccordionTabRenderer::setSelected(selected);
    if (selected && !_showMessage)
        hideMessageIcon();
}

void LMRenderer::remove() {
    AccordionTabRenderer::remove();
    hideMessageIcon();
}

void LMRenderer::showMessageIcon() {
    // An existing mark is kept, so repeated calls neither stack marks nor restart the blinking.
    if ((_selected && !_showMessage) || _iconMessage)
        return;
    _iconMessage = add<IconMessage>();
    draw();
}

void LMRenderer::hideMessageIcon() {
    if (const auto mark = std::exchange(_iconMessage, nullptr)) {
        removeChild(mark);
        draw();
    }
}

void LMRenderer::addMenuPanel(const Ref<IconsMenu>& panel) {
    _panel = panel;
    addChild(panel);
    panel->setPosition(0, _baseHeight);
    // With a base height of 24 and a panel of 60 the row becomes 84 high; RESIZE then tells
    // listeners about the new height.
    setHeight(_baseHeight + panel->height());
    dispatchEvent(Event::RESIZE);
}

void LMRenderer::removeMenuPanel(const Ref<IconsMenu>& panel) {
    setHeight(_baseHeight);
    // The panel may be null or may already sit under another parent, and is detached only if it is
    // still this row's child.
    if (panel && panel->parent() == this)
        removeChild(panel);
    if (_panel == panel)
        _panel = nullptr;
    dispatchEvent(Event::RESIZE);
}

double LMRenderer::captionEnd() const {
    // In a row 200 wide the mark stands at 200 - 5 - 13 = 182 and the caption ends at 177; without
    // a mark it ends at 170.
    return _iconMessage ? markPosition().x - CAPTION_GAP : _width - CAPTION_RIGHT_MARGIN;
}

Point LMRenderer::markPosition() const {
    return {_width - MARK_MARGIN - IconMessage::WIDTH, roundHalfUp((_baseHeight - IconMessage::HEIGHT) / 2)};
}

void LMRenderer::draw() {
    const double height = _height;
    AccordionTabRenderer::draw();
    // Fallback for a row whose height was still zero in build: the height on entry to this draw
    // becomes the base.
    if (_baseHeight <= 0)
        _baseHeight = height;
    _txt->setY(roundHalfUp((_baseHeight - _txt->height()) / 2));
    // Clamped at zero, since in a narrow row the caption's end can fall left of its start.
    _txt->setWidth(std::max(0.0, captionEnd() - _txt->x()));
    if (_iconMessage)
        _iconMessage->setPosition(markPosition().x, markPosition().y);
}

} // namespace qb
