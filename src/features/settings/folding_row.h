#pragma once

#include "ui/controls/lists/list_renderer.h"

namespace qb {

class MouseEvent;

/// A row of a settings list with a header that opens onto a body under it while the row is selected, and closes again
/// when it is deselected; the height slides in between.
class FoldingRow : public ListRenderer {
public:
    static constexpr double HEADER_HEIGHT = 50;

    using ListRenderer::ListRenderer;

    bool opened() const { return _opened; }
    /// Whether the height slides; otherwise it jumps.
    bool animation = true;

    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    /// Keeps the shade, the bar and the label to the header.
    void draw() override;

    void fold(bool open);
    /// Called as the row opens or closes, before it slides: the place to make the body at the first opening.
    virtual void unfolding(bool open) = 0;
    /// The whole height of the opened row.
    virtual double openHeight() const = 0;
    bool inHeader(const MouseEvent& event) const;

private:
    double slideHeight() const { return _height; }
    void setSlideHeight(double height);

    bool _opened = false;
};

} // namespace qb
