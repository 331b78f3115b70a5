#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class AbstractConference;
class AvatarTile;
class HBox;
class IconButton;
class OurVideoAvatar;
class OurVideoOutput;
class RectangleShape;
class Sprite;
class ToggleIconButton;
class VideoAvatar;
class VideoDisplay;
struct RemoteMode;

/// One participant of the conference large over the whole application, and a strip of small tiles along the bottom
/// to choose another. Each stream shows in one place: it moves between a tile and the large display. Announces
/// `Event::CLOSE` when its close button is clicked.
class ConferenceVideoView : public Container {
public:
    static constexpr double DEFAULT_WIDTH = 800;
    static constexpr double DEFAULT_HEIGHT = 600;
    static constexpr double TILE_GAP = 5;
    static constexpr double MARGIN = 10;
    static constexpr double CLOSE_TOP = 20;
    static constexpr double CLOSE_RIGHT = 20;
    static constexpr unsigned BACK_CAMERA = 0;
    static constexpr unsigned FRONT_CAMERA = 1;

    explicit ConferenceVideoView(const Ref<AbstractConference>& conference);

    const Ref<User>& selectedUser() const { return _selectedUser; }
    void setSelectedUser(const Ref<User>& user);

    const Ref<VideoDisplay>& largeDisplay() const { return _largeDisplay; }
    /// Only while the signed-in user is shown large.
    const Ref<OurVideoOutput>& largeOwnOutput() const { return _largeOwnOutput; }
    const Ref<OurVideoAvatar>& ownTile() const { return _ownTile; }
    const std::vector<Ref<VideoAvatar>>& memberTiles() const { return _memberTiles; }
    const Ref<ToggleIconButton>& frontCameraButton() const { return _frontCamera; }
    const Ref<ToggleIconButton>& backCameraButton() const { return _backCamera; }
    const Ref<IconButton>& closeButton() const { return _close; }

    /// Lets go of every stream and tile; the streams themselves belong to the conference.
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void buildStrip();
    void buildCameraButtons();
    void buildFoot();
    void showChosenCamera();
    void chooseCamera(unsigned index);
    Ref<VideoAvatar> tileOf(const Ref<User>& user) const;
    Ref<AvatarTile> anyTileOf(const Ref<User>& user) const;
    /// The large display for the one shown large, else his tile's.
    Ref<VideoDisplay> displayFor(const Ref<User>& user) const;
    void dropLargeOwnOutput();
    void showLargeOwnOutput();
    bool sendsVideo() const;

    void onUserJoin(const Ref<User>& member);
    void onUserLeave(const Ref<User>& member);
    void onRemoteModeChange(const RemoteMode& change);
    void onModeChange();

    Ref<AbstractConference> _conference;
    Ref<RectangleShape> _background;
    Ref<VideoDisplay> _largeDisplay;
    Ref<OurVideoOutput> _largeOwnOutput;
    Ref<HBox> _cameraRow;
    Ref<Sprite> _strip;
    Ref<OurVideoAvatar> _ownTile;
    std::vector<Ref<VideoAvatar>> _memberTiles;
    Ref<User> _selectedUser;
    Ref<AvatarTile> _selectedTile;
    Ref<IconButton> _close;
    Ref<ToggleIconButton> _frontCamera;
    Ref<ToggleIconButton> _backCamera;
};

} // namespace qb
