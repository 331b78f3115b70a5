#pragma once

#include "features/files/browser/date_complex_list_check_renderer.h"
#include "model/fwd.h"

namespace qb {

/// The row of an account or a workspace in the list browser, which opens the place when it is tapped normally.
class LabelComplexListRenderer : public DateComplexListCheckRenderer {
public:
    static constexpr EventName<> EVENT_GO_TO_ITEM{"goToWorkspace"};

    using DateComplexListCheckRenderer::DateComplexListCheckRenderer;

    Ref<Place> place() const;
    /// Marks only in a mode: the row of the owner's account stays in the normal mode, so the rows that Shift marks
    /// along with the clicked one pass it over.
    void setSelected(bool selected) override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;
};

} // namespace qb
