#pragma once

#include "ui/controls/tabs/tabs_panel_renderer.h"

namespace qb {

/// A header of the collapsed navigation column: the level's word, and under it the name of what is selected there.
class OMPanelRenderer : public TabsPanelRenderer {
public:
    explicit OMPanelRenderer(const std::string& label);

    const std::string& selectedLabel() const;
    void setSelectedLabel(const std::string& name);

protected:
    void placeTexts() override;

private:
    Ref<TextField> _selectedTxt;
};

} // namespace qb
