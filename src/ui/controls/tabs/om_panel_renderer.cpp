#include "ui/controls/tabs/om_panel_renderer.h"

#include "ui/core/text_field.h"

namespace qb {

namespace {
constexpr double TEXT_TOP = 15;
constexpr double LABEL_SHIFT = 3;
constexpr double NAME_SHIFT = -13;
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
    _txt->setPosition(centredX(*_txt) + LABEL_SHIFT, TEXT_TOP);
    _selectedTxt->setPosition(centredX(*_selectedTxt) + NAME_SHIFT, TEXT_TOP);
}

} // namespace qb
