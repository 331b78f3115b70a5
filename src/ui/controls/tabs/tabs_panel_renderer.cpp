/*
 * Draws a header whose label is turned a quarter round, over two backgrounds that fill its area. A
 * new size or a new label leads to `placeTexts`, which subclasses override to arrange further
 * texts.
 */
#include "ui/controls/tabs/tabs_panel_renderer.h"

#include "base/numbers.h"
#include "ui/assets/accordion_tab_bg.h"
#include "ui/assets/tabs_panel_renderer_bg.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {
constexpr double LABEL_TOP = 14;
}

TabsPanelRenderer::TabsPanelRenderer(const std::string& label)
    : _bg(add<AccordionTabBg>()), _blink(add<TabsPanelRendererBg>()),
      _txt(addTurnedText(AppFontNames::FREESET, 13, DEFAULT_LABEL_COLOR, true)) {
    _bg->setAlpha(0.6);
    _txt->setY(LABEL_TOP);
    _txt->setText(label);
    // Virtual calls made during this constructor reach this class's own `placeTexts`, so a
    // subclass with more texts has to place them in its own constructor.
    setSize(30, 100);
}

const std::string& TabsPanelRenderer::label() const {
    return _txt->text();
}

void TabsPanelRenderer::setLabel(const std::string& label) {
    _txt->setText(label);
    placeTexts();
}

Color TabsPanelRenderer::labelColor() const {
    return _txt->color();
}

void TabsPanelRenderer::setLabelColor(Color color) {
    _txt->setColor(color);
}

void TabsPanelRenderer::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    _bg->setSize(_width, _height);
    _blink->setSize(_width, _height);
    placeTexts();
}

void TabsPanelRenderer::placeTexts() {
    _txt->setX(centredX(*_txt));
}

Ref<TextField> TabsPanelRenderer::addTurnedText(const std::string& font, double size, Color color, bool bold) {
    const auto text = add<TextField>(font, size, color, bold);
    text->setMouseEnabled(false);
    text->setRotation(90);
    return text;
}

// A turned text reaches leftwards from its x by its unturned height. In a header 30 wide, a text
// 16 high gets x = 23 and covers 7 to 23.
double TabsPanelRenderer::centredX(const TextField& text) const {
    return roundHalfUp((_width + text.localBounds().height) / 2);
}

} // namespace qb
