#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class MouseEvent;
class Shape;

/// One arrow on a drawing board, in its creator's colour. While it may be changed and has the focus it shows a handle
/// at each end and a remove button: the user drags an end or the whole arrow, or removes it. It writes the new
/// position into its arrow and tells with `ArrowToolEvent`; it sends nothing itself.
///
/// It lies in the board's stretched arrows layer, so its coordinates are board units; its scale factors undo the
/// board's, so that lines and handles keep their size on the screen.
class ArrowTool : public Container {
public:
    explicit ArrowTool(Ref<ArrowItemVO> arrow);

    /// Empty after `remove`.
    const Ref<ArrowItemVO>& arrowItemVO() const { return _arrow; }

    bool editable() const { return _editable; }
    void setEditable(bool editable);
    bool focused() const { return _focused; }
    void setFocused(bool focused);

    /// The board's visible area in board units, which the arrow is dragged within.
    const Rect& viewport() const { return _viewport; }
    void setViewport(const Rect& viewport) { _viewport = viewport; }

    /// These do not stretch the tool: they set the factors by which its sizes are multiplied.
    double scaleX() const override { return _k; }
    void setScaleX(double scale) override;
    double scaleY() const override { return _ky; }
    void setScaleY(double scale) override;

    /// Draws the arrow as its record now says.
    void update();
    void remove();

    /// Where the remove button goes, for an arrow and scale factors.
    static Point removeButtonPlace(const ArrowItemVO& arrow, double k, double ky);

protected:
    void build() override;

private:
    void showHandles();
    void onBodyPress(MouseEvent& event);
    void onBodyMove();
    void onBodyRelease();
    void onHandlePress(MouseEvent& event);
    void onHandleMove();
    void onHandleRelease();
    void onRemovePress(MouseEvent& event);
    void onAnyPress(MouseEvent& event);
    void stopListening();

    Ref<ArrowItemVO> _arrow;
    Ref<Shape> _body;
    Ref<Sprite> _startHandle;
    Ref<Sprite> _endHandle;
    Ref<Sprite> _removeButton;
    bool _editable = false;
    bool _focused = false;
    double _k = 1;
    double _ky = 1;
    Rect _viewport{0, 0, 100, 100};
    Sprite* _dragged = nullptr;
    Point _grip;
    struct Press {
        double x1, y1, x2, y2;
        Point pointer;
    } _press{};
};

} // namespace qb
