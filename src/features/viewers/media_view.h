#pragma once

#include "features/files/media_viewer.h"
#include "model/fwd.h"

#include <string>

namespace qb {

class KeyboardEvent;
class RectangleShape;

/// What the picture viewer and the media player share: the media and its file, the room that the file page grants,
/// and the move between the viewer's place on the page and the whole screen, where a background covers the stage
/// and Escape leads back.
class MediaView : public MediaViewer {
public:
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FULL_SCREEN = "fullScreenInteractive";
    /// A step of the pan gesture moves the picture this many times its offset.
    static constexpr double PAN_FACTOR = 10;
    /// After the last step of a pan gesture it counts as ended.
    static constexpr double PAN_TIMEOUT_MS = 1000;

    MediaView(Ref<File> media, Ref<Task> task);
    ~MediaView() override;

    bool showsInPlace() const override { return _view == NORMAL; }

    const Ref<File>& data() const { return _data; }
    const Ref<Task>& parentTask() const { return _parentTask; }
    const std::string& view() const { return _view; }

    /// Covers the stage; the workplace is told on the way back.
    void switchToFS();
    /// Goes back to the place and the size on the page.
    void switchToNormal();
    void switchView();

protected:
    /// Behind everything else, and shown only in full screen.
    void addBackground();
    /// Keeps the normal view at least `minWidth` wide and as high as the page lets it be, and sizes the background;
    /// false until the background is made.
    bool fitRoom(double minWidth);
    /// The view takes the stage's size, in full screen and whenever the stage is resized there.
    virtual void fillStage();
    /// On the way to full screen, before the view leaves the page.
    virtual void enteringFullScreen() {}
    /// On the way back, before the view returns to the page.
    virtual void leavingFullScreen() {}
    /// Once the view is back on the page at its former size.
    virtual void backInPlace() {}

    std::string _view = NORMAL;
    double _visibleHeight = 0;
    double _currentBottom = 0;
    bool _active = false;

private:
    void onStageKey(const KeyboardEvent& event);

    Ref<File> _data;
    Ref<Task> _parentTask;
    Ref<RectangleShape> _bg;
    struct Placement {
        Sprite* parent = nullptr;
        double x = 0, y = 0, width = 0, height = 0;
    };
    Placement _saved;
};

} // namespace qb
