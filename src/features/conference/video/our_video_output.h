#pragma once

#include "ui/core/container.h"

namespace qb {

class IconButton;
class RectangleShape;
class Shape;
class Sprite;
class TextField;
class Video;

/// The preview of the signed-in user's own camera, with "Your camera is disabled" while it is off. An interactive one
/// folds into its bottom-left corner on a click.
class OurVideoOutput : public Container {
public:
    static constexpr double DEFAULT_WIDTH = 160;
    static constexpr double DEFAULT_HEIGHT = 120;
    static constexpr double COLLAPSE_SECONDS = 0.3;
    static constexpr const char* CAMERA_OFF_TEXT = "Your camera is disabled";

    explicit OurVideoOutput(bool interactive = true);

    bool enabled() const { return _enabled; }
    /// Shows the chosen camera, or lets go of it.
    void setEnabled(bool enabled);
    bool collapsed() const { return _collapsed; }
    void setCollapsed(bool collapsed);
    bool interactive() const { return _interactive; }
    /// Whether a camera is attached now.
    bool showsCamera() const;

    /// For good: the camera goes, and later changes are ignored.
    void forceCameraDetach();
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void attachCamera();
    void onChangeCamera();
    void placeButton();
    void drawOutline();

    const bool _interactive;
    bool _enabled = false;
    bool _collapsed = false;
    bool _detached = false;
    Ref<Shape> _mask;
    Ref<Sprite> _holder;
    Ref<RectangleShape> _background;
    Ref<TextField> _warning;
    Ref<Video> _video;
    Ref<Shape> _outline;
    Ref<IconButton> _button;
};

} // namespace qb
