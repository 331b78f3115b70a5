#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class AbstractConference;
class CameraButton;
class ConferenceVideoView;
class OurVideoOutput;
class UserStream;
class VideoDisplay;
struct RemoteMode;

/// The video of a running conference: a tile for each member with his incoming stream, and the own camera, in one
/// column or in two. A click on a tile shows that member full screen.
class VideoGrid : public Container {
public:
    static constexpr const char* MODE_LIST = "list";
    static constexpr const char* MODE_GRID = "grid";
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr double DEFAULT_HEIGHT = 180;
    static constexpr double ROW_GAP = 1;
    static constexpr double GRID_NAME_SIZE = 10;
    static constexpr double LIST_NAME_SIZE = 13;
    static constexpr double OVERLAY_INSET = 3;

    /// With `ourVideoOverlay` the own camera floats over the bottom of the grid instead of taking a tile.
    explicit VideoGrid(const Ref<AbstractConference>& conference, bool ourVideoOverlay = false);

    const std::string& currentMode() const { return _mode; }
    /// Another form redraws, and announces `Event::RESIZE`.
    void setCurrentMode(const std::string& mode);

    /// Takes everything down, the full-screen view included.
    void close();

    const Ref<OurVideoOutput>& ownTile() const { return _ownTile; }
    const std::vector<Ref<VideoDisplay>>& memberTiles() const { return _memberTiles; }
    /// In the order in which they are laid out.
    std::vector<Ref<Container>> tiles() const;
    const Ref<CameraButton>& cameraButton() const { return _cameraButton; }
    const Ref<ConferenceVideoView>& fullScreenView() const { return _view; }

protected:
    void build() override;
    void draw() override;
    /// The room that the camera button keeps above the tiles.
    virtual double roomAbove() const;
    double roomBelow() const;

    Ref<CameraButton> _cameraButton;

private:
    Ref<VideoDisplay> addMemberTile(const Ref<User>& member);
    Ref<VideoDisplay> tileOf(const Ref<User>& user) const;
    void removeTile(const Ref<VideoDisplay>& tile);
    void applyNameFormat(VideoDisplay& tile) const;
    void drawGrid(const std::vector<Ref<Container>>& tiles);
    void drawList(const std::vector<Ref<Container>>& tiles);
    void placeCameraButton();
    void showOwnCamera();
    void redraw();

    void onUserJoin(const Ref<User>& member);
    void onUserLeave(const Ref<User>& member);
    void onRemoteModeChange(const RemoteMode& change);
    void onStop();
    void onTileClick(const Ref<User>& user);
    void openSettings();

    void openView(const Ref<User>& user);
    void fitView();
    void closeView(bool restoreDisplay);
    void onViewClosed() { closeView(true); }
    void onStageFullScreen(bool fullScreen);
    /// After the full-screen view: the tiles follow the members as they are now.
    void takeStreamsBack();

    Ref<AbstractConference> _conference;
    const bool _ourVideoOverlay;
    Ref<OurVideoOutput> _ownTile;
    std::vector<Ref<VideoDisplay>> _memberTiles;
    std::string _mode = MODE_LIST;
    Ref<ConferenceVideoView> _view;
    bool _wasNormal = true;
};

} // namespace qb
