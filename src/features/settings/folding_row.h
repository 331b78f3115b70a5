#pragma once

#include "ui/controls/lists/list_renderer.h"

namespace qb {

class MouseEvent;

/// A row of a settings list with a header that opens onto a body under it while the row is selected, and closes again
/// when it is deselected; the height slides in between. Enter or Space on it open and close it as a click on its header
/// does, and Tab leads on from it into the open body.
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
    /// The header is the row's face: its ring runs round the header, and a key clicks the header's middle.
    Rect focusRing() const override { return headerRing(HEADER_HEIGHT); }
    void activateByKey() override { clickHeader(HEADER_HEIGHT); }

private:
    double slideHeight() const { return _height; }
    void setSlideHeight(double height);

    bool _opened = false;
};

} // namespace qb
