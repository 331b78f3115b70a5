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

    /// Fills the area, then paints the tree over it. Cached pictures are used, so its damage must have been collected.
    void paintStage(const DisplayObject& root, const QRect& area, Color background);
    /// Paints an object with `toDevice` for its transform, and without its own alpha and mask.
    void paintAlone(const DisplayObject& node, const Matrix& toDevice, const QRect& area, BlendMode mode);
    /// Paints a picture that lies under the stage, by its own transform and then `stageToDevice`, where what is painted
    /// already lets it show.
    void paintBeneath(const DisplayObject& picture, const Matrix& stageToDevice, const QRect& area);
    /// Fills what is still transparent in the area, beneath everything else.
    void fillBeneath(const QRect& area, Color background);

    /// While pictures lie beneath the stage, the holes that erasing masks cut inside a picture of its own (a cached,
    /// filtered or stencilled object) are cut through what lies beneath that picture too.
    void setPicturesBeneath(bool beneath) { _picturesBeneath = beneath; }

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
    bool _picturesBeneath = false;
};

} // namespace qb
