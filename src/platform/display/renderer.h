#pragma once

#include "base/geometry.h"
#include "platform/display/filters.h"

#include <QPainter>

namespace qb {

class DisplayObject;

/// Paints display objects into one image, skipping whatever lies outside the area that is asked for.
class Renderer {
public:
    Renderer(QImage& target, double pixelRatio);

    /// Fills the area, but for the pixels that `opaque` objects paint over whole, then paints the tree over it. Cached
    /// pictures are used, so its damage must have been collected.
    void paintStage(const DisplayObject& root, const QRect& area, Color background,
                    const std::vector<QRect>& opaque = {});
    /// Paints an object with `toDevice` for its transform, and without its own alpha and mask.
    void paintAlone(const DisplayObject& node, const Matrix& toDevice, const QRect& area, BlendMode mode);
    /// What the device composites beneath the stage. Each picture is one object without children, placed by its own
    /// transform and then `stageToDevice`; where none covers a hole, the window shows `color`.
    struct Beneath {
        std::vector<const DisplayObject*> pictures;
        Matrix stageToDevice;
        Color color = 0;
    };
    /// The holes that erasing masks cut show what lies beneath, also those cut inside a picture of its own (a cached,
    /// filtered or stencilled object). Without this they stay transparent.
    void setBeneath(Beneath beneath);

    /// False while a snapshot is painted, which cannot wait for content that a worker still prepares.
    static bool isPaintingStage() { return _paintingStage; }
    static QPainter::CompositionMode compositionOf(BlendMode mode);

private:
    struct State {
        Matrix toDevice;
        QRect clip;
        double alpha = 1;
        BlendMode mode = BlendMode::NORMAL;
    };
    using Step = void (Renderer::*)(const DisplayObject&, State);
    using Stencil = std::function<void(QPainter&, const Matrix& deviceToStencil)>;

    // From the outside in: each step adds one effect, and hands on to the next.
    void paintChild(const DisplayObject& node, const State& parent);
    void paintLayered(const DisplayObject& node, State state);
    void paintClipped(const DisplayObject& node, State state);
    void paintSliced(const DisplayObject& node, State state);
    void paintContent(const DisplayObject& node, State state);

    void eraseUnder(const DisplayObject& mask, const Matrix& toDevice, const QRect& clip);
    void paintPicture(const DisplayObject& picture, const QRect& area, QPainter::CompositionMode mode);
    void showBeneathStencils();
    /// The device pixels of what a masked object holds, where its erasing mask cuts.
    static QRect heldPixels(const DisplayObject& masked, const Matrix& parentToDevice);
    void cutHolesWithin(const DisplayObject& node, const Matrix& toDevice, const QRect& clip);
    void cutHoles(const DisplayObject& node, const Matrix& parentToDevice, QRect clip);
    void paintChildrenInBand(const DisplayObject& node, const State& state);
    void paintThrough(const Stencil& stencil, Step step, const DisplayObject& node, const State& state);
    QImage paintApart(Step step, const DisplayObject& node, const Matrix& toDevice, const QRect& area) const;
    QImage paintFiltered(const DisplayObject& node, const Matrix& toDevice, const QRect& area) const;
    static void paintStencil(QPainter& painter, const DisplayObject& mask, const Matrix& toDevice);
    static std::optional<Rect> rectangleOf(const DisplayObject& mask);
    void prepare(const State& state);

    static inline bool _paintingStage = false;

    QPainter _painter;
    double _pixelRatio;
    /// Where the window lies in the target, or nothing for a snapshot, which uses no cached pictures.
    std::optional<QRect> _window;
    QRect _clip;
    std::optional<Beneath> _beneath;
    /// Whether holes cut inside a picture of its own are cut through what lies beneath it too.
    bool _cutsThrough = false;
    /// Around the holes of shapes other than rectangles, which are filled once all above them is painted.
    QRegion _stencilHoles;
};

} // namespace qb
