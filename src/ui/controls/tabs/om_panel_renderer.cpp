#include "ui/controls/tabs/om_panel_renderer.h"

#include "ui/core/text_field.h"

namespace qb {

namespace {
constexpr double TEXT_TOP = 15;
constexpr double LABEL_SHIFT = 8;
/// Between the glyphs of the caption and those of the name; their fields' gutters may meet.
constexpr double NAME_GAP = 3;
} // namespace

OMPanelRenderer::OMPanelRenderer(const std::string& label)
    : TabsPanelRenderer(label), _selectedTxt(addTurnedText(AppFontNames::ARIAL, 11, AppColors::GRAY_10, false)) {
    placeTexts();
}

const std::string& OMPanelRenderer::selectedLabel() const {
    return _selectedTxt->text();
}

void OMPanelRenderer::setSelectedLabel(const std::string& name) {
    _selectedTxt->setText(name);
    placeTexts();
}

void OMPanelRenderer::placeTexts() {
    // Turned a quarter round, a text's x is its right edge: the name stands just left of the caption.
    const double captionX = centredX(*_txt) + LABEL_SHIFT;
    _txt->setPosition(captionX, TEXT_TOP);
    const double captionGlyphsLeft = captionX - _txt->localBounds().height + TextField::GUTTER;
    _selectedTxt->setPosition(captionGlyphsLeft - NAME_GAP + TextField::GUTTER, TEXT_TOP);
}

} // namespace qb
