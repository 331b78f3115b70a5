/*
 * Lays a row of tools out from left to right and paints the background behind it. New tools and
 * new sizes both go through rebuildPanel() to addElements(), which matches the holder's children
 * to the kept list and then draws. Each draw places the tools afresh, so a setter only stores its
 * value and calls draw().
 */
#include "ui/panels/panel.h"

#include "base/numbers.h"
#include "ui/controls/button.h"
#include "ui/core/default_sizes.h"

namespace qb {

namespace {

bool isFloatSpacer(const Ref<DisplayObject>& tool) {
    const auto spacer = tool.as<Spacer>();
    return spacer && spacer->isFloat();
}

} // namespace

Panel::Panel() : _iconHolder(add<Sprite>()) {
    _height = DefaultSizes::PANEL_HEIGHT;
}

void Panel::createElements(Tools tools) {
    _elements = std::move(tools);
    rebuildPanel();
}

void Panel::removeAllElements() {
    _iconHolder->removeChildren();
}

// Floating spacers count for nothing, as they can shrink to 0. Two tools 30 wide, with a padding
// of 10 and a gap of 14, need 20 + 44 + 44 - 14 = 94. Before any tools are given, the result is
// the padding alone.
int Panel::minContentWidth() const {
    double width = 2 * padding;
    if (!_elements)
        return toInt(width);
    for (const auto& tool : *_elements)
        if (!isFloatSpacer(tool))
            width += gap + tool->width();
    return toInt(width - gap);
}

void Panel::setSize(double width, double height) {
    Container::setSize(width, height);
    rebuildPanel();
}

void Panel::setBackgroundColor(Color color) {
    _backgroundColor = color;
    draw();
}

void Panel::setBackgroundAlpha(double alpha) {
    _backgroundAlpha = alpha;
    draw();
}

// The button is made on first use and kept, so its click listener is added once. If
// createShowButton() returns null, the next call tries again.
const Ref<Container>& Panel::showButton() {
    if (_showButton)
        return _showButton;
    _showButton = createShowButton();
    if (_showButton)
        _showButton->on(MouseEvent::CLICK, this, &Panel::onCloseClick);
    return _showButton;
}

void Panel::setShowHideButton(bool displayed) {
    // Asking to hide a button that was never shown doesn't create one.
    _showHideButton = displayed && showButton();
    if (_showButton)
        setChildPresent(_showButton, displayed);
    draw();
}

void Panel::draw() {
    placeTools();
    graphics().clear();
    if (_backgroundAlpha != 0)
        graphics().beginFill(_backgroundColor, _backgroundAlpha).drawRect(0, 0, _width, _height);
}

void Panel::rebuildPanel() {
    addElements();
}

void Panel::addElements() {
    if (!_elements)
        return removeAllElements();
    // Tools that leave the stage lose the focus and close their pop-ups, so they stay where nothing has changed.
    if (_iconHolder->children() != *_elements) {
        removeAllElements();
        for (const auto& tool : *_elements)
            _iconHolder->addChild(tool);
    }
    // Needed even when the tools are unchanged, because the size may be new.
    draw();
}

Ref<Container> Panel::createShowButton() {
    return make<Button>();
}

void Panel::onCloseClick() {
    _showContent = !_showContent;
    draw();
}

// Splits the width left over among the floating spacers, or gives 0 when the tools already fill
// the panel. With a padding of 10 and a gap of 14, two tools 30 wide around one floating spacer
// take 94, so a panel 200 wide leaves it 106.
double Panel::floatShare() const {
    double taken = 2 * padding - gap;
    int floats = 0;
    for (const auto& tool : _iconHolder->children()) {
        if (isFloatSpacer(tool))
            ++floats;
        else
            taken += tool->width() + (tool.is<Spacer>() ? 0 : gap);
    }
    return floats > 0 ? std::max(0.0, (_width - taken) / floats) : 0;
}

void Panel::placeTools() {
    const double share = floatShare();
    int cursor = padding;
    for (const auto& tool : _iconHolder->children()) {
        double x = cursor;
        if (isFloatSpacer(tool))
            tool->setWidth(share);
        else if (tool.is<Spacer>())
            x -= gap;
        tool->setPosition(x, toInt((_height - tool->height()) / 2));
        cursor = toInt(x + tool->width() + (tool.is<Spacer>() ? 0 : gap));
    }
}

} // namespace qb
