/*
 * Keeps one tile per member and the own camera in step with a conference, and lends the streams to
 * a full-screen view while one is open. Conference events add, remove or update tiles, and a
 * layout derives the grid's height from its width and the number of tiles. While _view is set, the
 * handlers for joining, leaving and mode changes do nothing; closing the view compares the tiles
 * with the conference's members and catches up in one go. close() has to come last, as it drops
 * the conference that the rest works with.
 */
#include "features/conference/video_grid.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "connections/user_stream.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/camera_mic_settings.h"
#include "features/conference/video/camera_button.h"
#include "features/conference/video/conference_video_view.h"
#include "features/conference/video/our_video_output.h"
#include "features/conference/video/video_display.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

namespace {

constexpr double ASPECT = 3.0 / 4.0;

} // namespace

VideoGrid::VideoGrid(const Ref<AbstractConference>& conference, bool ourVideoOverlay)
    : _conference(conference), _ourVideoOverlay(ourVideoOverlay) {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
}

void VideoGrid::build() {
    if (_conference)
        for (const auto& member : _conference->members())
            if (!_conference->isOffline(member))
                addMemberTile(member);
    _ownTile = add<OurVideoOutput>(_ourVideoOverlay);
    _ownTile->setName("ownVideo");
    if (!_ourVideoOverlay) {
        // Without the overlay the own tile is built as not interactive and switches its mouse
        // input off, so it has to be switched on again here for the click to arrive.
        _ownTile->setMouseEnabled(true);
        _ownTile->setButtonMode(true);
        _ownTile->on(MouseEvent::CLICK, this, [this] { onTileClick(UserInfo::user()); });
    }
    showOwnCamera();
    _cameraButton = add<CameraButton>();
    _cameraButton->on(MouseEvent::CLICK, this, &VideoGrid::openSettings);
    if (_conference) {
        _conference->on(ConferenceEvent::USER_JOIN, this, &VideoGrid::onUserJoin);
        _conference->on(ConferenceEvent::USER_LEAVE, this, &VideoGrid::onUserLeave);
        _conference->on(ConferenceEvent::USER_OFFLINE, this, &VideoGrid::onUserLeave);
        // One who turns the invitation down will never join.
        _conference->on(ConferenceEvent::USER_REJECT, this, &VideoGrid::onUserLeave);
        _conference->on(ConferenceEvent::REMOTE_MODE_CHANGE, this, &VideoGrid::onRemoteModeChange);
        _conference->on(ConferenceEvent::MODE_CHANGE, this, &VideoGrid::showOwnCamera);
        _conference->on(ConferenceEvent::STOP, this, &VideoGrid::onStop);
    }
    draw();
}

Ref<VideoDisplay> VideoGrid::addMemberTile(const Ref<User>& member) {
    const auto tile = add<VideoDisplay>();
    tile->setName("memberVideo");
    tile->setButtonMode(true);
    tile->setData(member);
    applyNameFormat(*tile);
    tile->setStream(_conference->streamOf(member));
    // The handler keeps a reference to the member, so a click needs no lookup of the tile's user.
    tile->on(MouseEvent::CLICK, this, [this, member] { onTileClick(member); });
    _memberTiles.push_back(tile);
    return tile;
}

Ref<VideoDisplay> VideoGrid::tileOf(const Ref<User>& user) const {
    for (const auto& tile : _memberTiles)
        if (tile->user() == user)
            return tile;
    return nullptr;
}

void VideoGrid::removeTile(const Ref<VideoDisplay>& tile) {
    tile->off(this);
    tile->remove();
    tile->removeFromParent();
    removeFirst(_memberTiles, tile);
}

void VideoGrid::applyNameFormat(VideoDisplay& tile) const {
    TextFormat format = tile.userTextFormat();
    // The size depends on the mode, which is why draw() applies the format to the tiles again
    // before laying them out.
    format.size = _mode == MODE_GRID ? GRID_NAME_SIZE : LIST_NAME_SIZE;
    tile.setUserTextFormat(format);
}

std::vector<Ref<Container>> VideoGrid::tiles() const {
    std::vector<Ref<Container>> laidOut;
    // The own tile comes first, and so takes the top left place. Floating, it is left out here and
    // positioned by placeCameraButton().
    if (_ownTile && !_ourVideoOverlay)
        laidOut.push_back(_ownTile);
    laidOut.insert(laidOut.end(), _memberTiles.begin(), _memberTiles.end());
    return laidOut;
}

// Floating, the own picture and its camera button keep a strip below the member tiles, so that they hide neither a
// name nor the text of a member without video.
double VideoGrid::roomAbove() const {
    return _cameraButton && !_ourVideoOverlay ? _cameraButton->height() : 0;
}

double VideoGrid::roomBelow() const {
    return _ourVideoOverlay ? _ownTile->height() : 0;
}

void VideoGrid::setCurrentMode(const std::string& mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    redraw();
}

void VideoGrid::redraw() {
    // Drawing comes first because it works out _height; those who listen for the resize then find
    // the new value.
    draw();
    dispatchEvent(Event::RESIZE);
}

void VideoGrid::draw() {
    if (!_ownTile)
        return;
    for (const auto& tile : _memberTiles)
        applyNameFormat(*tile);
    const std::vector<Ref<Container>> laidOut = tiles();
    if (_mode == MODE_GRID)
        drawGrid(laidOut);
    else
        drawList(laidOut);
    // The button is placed relative to the own tile or to the bottom of the grid, and both are
    // known only once the layout is done.
    placeCameraButton();
}

void VideoGrid::drawGrid(const std::vector<Ref<Container>>& tiles) {
    if (tiles.empty())
        return;
    // A single tile takes the full width. Otherwise, at a width of 400, each is floor(399 / 2) =
    // 199 wide and roundHalfUp(149.25) = 149 high. The right column is set against the right edge,
    // at x 201, which leaves a gap of 2 in the middle.
    const double width = tiles.size() == 1 ? _width : std::floor((_width - 1) / 2);
    const double height = roundHalfUp(width * ASPECT);
    const double top = roomAbove();
    // Rounding up gives an odd last tile a row of its own: three tiles make ceil(1.5) = 2 rows.
    _height = height * std::ceil(tiles.size() / 2.0) + top + roomBelow();
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        const auto row = static_cast<double>(index / 2);
        Container& tile = *tiles[index];
        tile.setSize(width, height);
        tile.setPosition(index % 2 ? _width - width : 0, top + row * height + row * ROW_GAP);
    }
}

void VideoGrid::drawList(const std::vector<Ref<Container>>& tiles) {
    // Each tile spans the width, so a grid 400 wide has tiles 300 high.
    const double height = roundHalfUp(_width * ASPECT);
    const double top = roomAbove();
    _height = height * static_cast<double>(tiles.size()) + top + roomBelow();
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        const auto row = static_cast<double>(index);
        Container& tile = *tiles[index];
        tile.setSize(_width, height);
        tile.setPosition(0, top + row * height + row * ROW_GAP);
    }
}

void VideoGrid::placeCameraButton() {
    if (!_cameraButton)
        return;
    if (_ourVideoOverlay) {
        _ownTile->setPosition(0, _height - _ownTile->height());
        _cameraButton->setPosition(_width - _cameraButton->width() - OVERLAY_INSET,
                                   _height - _cameraButton->height() - OVERLAY_INSET);
        return;
    }
    // The button sits in the bottom right corner of the own tile and moves along with it.
    _cameraButton->setPosition(_ownTile->x() + _ownTile->width() - _cameraButton->width(),
                               _ownTile->y() + _ownTile->height() - _cameraButton->height());
}

void VideoGrid::showOwnCamera() {
    // The view has the camera while it is open; takeStreamsBack() calls this again after it
    // closes.
    if (_view)
        return;
    _ownTile->setEnabled(_conference && ConferenceMode::isSendVideo(_conference->mode()));
}

void VideoGrid::onUserJoin(const Ref<User>& member) {
    if (_view)
        return;
    if (const auto tile = tileOf(member)) {
        const Ref<UserStream> stream = _conference->streamOf(member);
        // setStream() builds a new picture even for the same stream, so an unchanged one is left
        // alone. A member can have a tile before he joins, because build() makes one for those who
        // are not offline.
        if (tile->stream() != stream)
            tile->setStream(stream);
        return;
    }
    addMemberTile(member);
    // The new tile was added on top of the children, so the button is raised above it again.
    setChildIndex(_cameraButton, numChildren() - 1);
    redraw();
}

void VideoGrid::onUserLeave(const Ref<User>& member) {
    if (_view)
        return;
    const auto tile = tileOf(member);
    if (!tile)
        return;
    removeTile(tile);
    redraw();
}

void VideoGrid::onRemoteModeChange(const RemoteMode& change) {
    // Changes that carry no user stream are ignored. One that arrives during the full-screen view
    // is not lost, since takeStreamsBack() asks the conference for the current streams.
    const Ref<UserStream> stream = change.stream.as<UserStream>();
    if (_view || !stream)
        return;
    const auto tile = tileOf(stream->user());
    if (!tile)
        return;
    if (!ConferenceMode::isSendVideo(change.mode))
        tile->setStream(nullptr);
    else if (!tile->stream())
        tile->setStream(stream);
}

// A view of a conference that has ended would show nothing, and could not be closed by a grid that is gone.
void VideoGrid::onStop() {
    // The order matters: closing the view calls showOwnCamera(), which may attach the camera
    // again, and the detaching that follows then ends it for good.
    closeView(true);
    _ownTile->forceCameraDetach();
}

void VideoGrid::openSettings() {
    CameraMicSettings::open();
}

void VideoGrid::onTileClick(const Ref<User>& user) {
    if (!_view && _conference && _conference->running())
        openView(user);
}

void VideoGrid::openView(const Ref<User>& user) {
    Stage& stage = Stage::instance();
    // Remembered before the display changes, so that closing the view restores the normal display
    // only if it was opened from there.
    _wasNormal = stage.displayState() == DisplayState::NORMAL;
    if (_wasNormal)
        stage.setDisplayState(DisplayState::FULL_SCREEN);
    // A stream is shown in one place at a time.
    for (const auto& tile : _memberTiles)
        tile->setStream(nullptr);
    _ownTile->setEnabled(false);
    _view = make<ConferenceVideoView>(_conference);
    _view->setSelectedUser(user);
    _view->on(Event::CLOSE, this, &VideoGrid::onViewClosed);
    PopUpManager::showPopUp(_view);
    // The stage is asked for its size after the switch to full screen, and again whenever it
    // resizes.
    fitView();
    stage.on(Event::RESIZE, this, &VideoGrid::fitView);
    stage.on(Stage::FULL_SCREEN, this, &VideoGrid::onStageFullScreen);
}

void VideoGrid::fitView() {
    const Stage& stage = Stage::instance();
    _view->setPosition(0, 0);
    _view->setSize(stage.stageWidth(), stage.stageHeight());
}

void VideoGrid::onStageFullScreen(bool fullScreen) {
    // The stage has left full screen already, so there is no display state to restore.
    if (!fullScreen)
        closeView(false);
}

void VideoGrid::closeView(bool restoreDisplay) {
    // Clearing _view first makes a nested call return at once, and lets showOwnCamera() work again
    // within takeStreamsBack(). The local reference keeps the view alive until it has been taken
    // down.
    const Ref<ConferenceVideoView> view = std::exchange(_view, nullptr);
    if (!view)
        return;
    Stage& stage = Stage::instance();
    // These come off before the display state is restored below, so that leaving full screen does
    // not call back into this grid.
    stage.off(Event::RESIZE, this, &VideoGrid::fitView);
    stage.off(Stage::FULL_SCREEN, this, &VideoGrid::onStageFullScreen);
    view->off(this);
    PopUpManager::removePopUp(view);
    view->remove();
    takeStreamsBack();
    if (restoreDisplay && _wasNormal && stage.displayState() == DisplayState::FULL_SCREEN)
        stage.setDisplayState(DisplayState::NORMAL);
}

void VideoGrid::takeStreamsBack() {
    const Users members = _conference->members();
    // The loop runs over a copy, because removeTile() erases from _memberTiles.
    for (const auto& tile : std::vector(_memberTiles))
        if (!qb::contains(members, tile->user()))
            removeTile(tile);
    // Tiles that remain get their current stream back, and those who joined in the meantime get a
    // new tile.
    for (const auto& member : members) {
        if (const auto tile = tileOf(member))
            tile->setStream(_conference->streamOf(member));
        else if (!_conference->isOffline(member))
            addMemberTile(member);
    }
    setChildIndex(_cameraButton, numChildren() - 1);
    showOwnCamera();
    redraw();
}

void VideoGrid::close() {
    // Closing the view needs the conference and may add tiles, so it comes before the tiles are
    // removed and the conference is dropped.
    closeView(true);
    for (const auto& tile : std::vector(_memberTiles))
        removeTile(tile);
    if (_ownTile) {
        _ownTile->off(this);
        _ownTile->remove();
        _ownTile->removeFromParent();
    }
    if (_cameraButton)
        _cameraButton->removeFromParent();
    if (_conference)
        _conference->off(this);
    _conference = nullptr;
}

} // namespace qb
