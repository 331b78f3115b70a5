#pragma once

#include "platform/display/bitmap_data.h"
#include "platform/display/sprite.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard_event.h"

class QRect;

namespace qb {

class StageHost;
class StageInput;

enum class DisplayState { NORMAL, FULL_SCREEN };
enum class Orientation { LANDSCAPE, PORTRAIT, INVERTED_LANDSCAPE, INVERTED_PORTRAIT };

/// The root of the display tree: the inside of the application's one window. It works the same without a window.
/// It announces `Event::RESIZE`, and hears every pointer and key event, also a release outside the window.
class Stage : public Sprite {
public:
    /// The application came to the front, or left it.
    static constexpr EventName<> ACTIVATE{"activate"};
    static constexpr EventName<> DEACTIVATE{"deactivate"};
    /// The pointer left the window, with no button held.
    static constexpr EventName<> MOUSE_LEAVE{"mouseLeave"};
    /// Full screen began or ended, also when the system ended it.
    static constexpr EventName<bool> FULL_SCREEN{"fullScreen"};
    /// Preventing the default of the first keeps the orientation as it is.
    static constexpr EventName<Orientation> ORIENTATION_CHANGING{"orientationChanging"};
    static constexpr EventName<Orientation> ORIENTATION_CHANGE{"orientationChange"};
    /// The user is closing the window; preventing the default keeps it open.
    static constexpr EventName<> CLOSING{"closing"};

    static constexpr double FRAME_RATE = 60;

    static Stage& instance();
    /// Drops the stage with its children, listeners and input state; the next `instance()` is a new one, on which
    /// what was due to lay out here and lives on is due.
    static void reset();

    Stage();
    ~Stage() override;

    double stageWidth() const { return _size.width; }
    double stageHeight() const { return _size.height; }
    Rect stageRect() const { return {0, 0, _size.width, _size.height}; }
    /// Resizes the window too.
    void setStageSize(double width, double height);
    /// The largest stage that the screen has room for; without a window, any size.
    Size roomOnScreen() const;
    /// Device pixels to one stage pixel.
    double pixelRatio() const { return _pixelRatio; }
    /// Device pixels to one pixel of the window: more than `pixelRatio` where the window shows the stage smaller.
    /// Pictures that leave the stage take this one (the pointer's pictures, exports), so that a stage drawn smaller
    /// makes them neither smaller nor blurred.
    double screenPixelRatio() const { return _screenPixelRatio; }
    /// `shown` is how many pixels of the window one stage pixel takes.
    void setPixelRatio(double screenRatio, double shown = 1);
    Color color() const { return _color; }
    void setColor(Color color);

    /// Escape leaves full screen, unless a listener prevents it.
    DisplayState displayState() const { return _displayState; }
    void setDisplayState(DisplayState state);
    Orientation orientation() const { return _orientation; }
    void setOrientation(Orientation orientation);
    bool isActive() const { return _active; }
    void setActive(bool active);

    /// Where keys go, bubbling from there. Any object on the stage may have the focus, also a hidden one.
    Ref<DisplayObject> focus() const;
    void setFocus(const Ref<DisplayObject>& target);
    /// Moves the focus along its chain as Tab does, or as Shift+Tab does with `back`. False when the chain is empty.
    bool focusNext(bool back = false);
    /// Asks for the on-screen keyboard, where there is one.
    void requestSoftKeyboard();

    /// What a press at this point would go to: the stage itself where nothing takes it. Due layouts run first, so that
    /// the pointer finds things where the next frame shows them.
    Ref<DisplayObject> targetAt(Point point);
    /// The way in for the window's input, and for a test's.
    StageInput& input() { return *_input; }

    /// Runs the layouts that changes of measure have made due, outermost first; `render`, `targetAt` and Tab do so
    /// first.
    void updateLayout();
    /// Brings the stage's picture up to date. Returns the areas that it painted, in device pixels.
    std::vector<Rect> render();
    bool needsRender() const;
    /// How many calls of `render` have painted something.
    int framesPainted() const { return _framesPainted; }
    /// The picture as of the last `render`, for code inside platform/.
    const QImage& picture() const { return *_picture; }
    /// A copy of what the window shows now, with the pixel ratio as its density.
    Ref<BitmapData> screenshot();

    StageHost* host() const { return _host; }
    void setHost(StageHost* host) { _host = host; }

    /// Pictures that the device composites beneath the display list, each one object without children, placed by its
    /// own transform in stage coordinates: they show wherever the display list above them is transparent, and only
    /// while the object that they belong to shows, neither hidden nor wholly transparent.
    void addUnderlay(const Ref<DisplayObject>& picture, DisplayObject& owner);
    void removeUnderlay(const Ref<DisplayObject>& picture);
    /// What the window shows in an area, the pictures beneath included, painted afresh without touching what the next
    /// `render` paints; `density` device pixels to one stage pixel.
    Ref<BitmapData> snapshot(const Rect& area, double density = 1);
    /// Repaints an area of the stage, in stage coordinates, at the next `render`.
    void damage(const Rect& area);
    /// An object that at times paints all of its content opaque, such as a video: while `paintsOpaque` says so and
    /// it shows as it paints, the window's colour is not filled beneath it first. The stage holds it weakly.
    void addOpaque(DisplayObject& object);

private:
    friend class DisplayObject;

    struct Underlay {
        Ref<DisplayObject> picture;
        Weak<DisplayObject> owner;
    };

    void repaintAll();
    void requestRender();
    void scheduleLayout(DisplayObject& layout);
    std::vector<const DisplayObject*> shownUnderlays() const;
    std::vector<QRect> opaqueCovers();

    Size _size{1280, 800};
    double _pixelRatio = 1;
    double _screenPixelRatio = 1;
    Color _color = 0x000000;
    DisplayState _displayState = DisplayState::NORMAL;
    Orientation _orientation = Orientation::LANDSCAPE;
    bool _active = true;
    bool _repaintAll = true;
    int _framesPainted = 0;
    StageHost* _host = nullptr;
    std::unique_ptr<StageInput> _input;
    std::unique_ptr<QImage> _picture;
    std::vector<Underlay> _underlays;
    std::vector<Weak<DisplayObject>> _opaque;
    std::vector<Rect> _damage;
    std::vector<Weak<DisplayObject>> _dueLayouts;
};

} // namespace qb
