/*
 * Shows one participant large above a strip of tiles, and moves streams between the two when the
 * choice changes. `setSelectedUser` does the move; the handlers for joining, leaving and remote
 * modes ask `displayFor` where a member's stream belongs now, so `_selectedUser` has to agree with
 * where the streams are. The own video is not moved: a second output is laid over the large
 * display for it. `build` makes the parts and subscribes to the conference, and `remove` undoes
 * both.
 */
#include "features/conference/video/conference_video_view.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/user_stream.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/audio_video_settings.h"
#include "features/conference/video/our_video_avatar.h"
#include "features/conference/video/our_video_output.h"
#include "features/conference/video/video_avatar.h"
#include "features/conference/video/video_display.h"
#include "model/events/event_type.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "platform/media/camera.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/rectangle_shape.h"

namespace qb {

ConferenceVideoView::ConferenceVideoView(const Ref<AbstractConference>& conference) : _conference(conference) {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
}

void ConferenceVideoView::build() {
    setName("conferenceVideoView");
    _background = add<RectangleShape>(AppColors::GRAY_3);
    _largeDisplay = add<VideoDisplay>();
    _largeDisplay->setName("largeVideo");
    buildStrip();
    _close = add<IconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_UP);
    _close->setY(CLOSE_TOP);
    _close->on(MouseEvent::CLICK, this, [this] { dispatchEvent(Event::CLOSE); });
    buildCameraButtons();
    // Comes after the strip, so that the buttons lie over the tiles, and after
    // `buildCameraButtons`, which makes what the row holds.
    buildFoot();
    _conference->on(ConferenceEvent::MODE_CHANGE, this, &ConferenceVideoView::onModeChange);
    _conference->on(ConferenceEvent::REMOTE_MODE_CHANGE, this, &ConferenceVideoView::onRemoteModeChange);
    _conference->on(ConferenceEvent::USER_LEAVE, this, &ConferenceVideoView::onUserLeave);
    _conference->on(ConferenceEvent::USER_JOIN, this, &ConferenceVideoView::onUserJoin);
    Messenger::addEventListener(EventType::CHANGE_CAMERA, this, &ConferenceVideoView::showChosenCamera);
    draw();
}

void ConferenceVideoView::buildStrip() {
    // The tiles step by their widths, which are fractions of a pixel: a row box would put them on whole pixels.
    _strip = add<Sprite>();
    _ownTile = _strip->add<OurVideoAvatar>();
    _ownTile->setButtonMode(true);
    _ownTile->on(MouseEvent::CLICK, this, [this] { setSelectedUser(UserInfo::user()); });
    _ownTile->videoDisplay()->setEnabled(sendsVideo());
    // Starts to the right of the own tile. With tiles 173.5 wide the members stand at 178.5, 357
    // and so on.
    double x = _ownTile->width() + TILE_GAP;
    for (const auto& member : _conference->members()) {
        const auto tile = _memberTiles.emplace_back(_strip->add<VideoAvatar>(member));
        // The qualified name reaches the list helper even if a base class has a `contains` of its
        // own.
        tile->setActive(qb::contains(_conference->activeMembers(), member));
        tile->setButtonMode(true);
        tile->on(MouseEvent::CLICK, this, [this, member] { setSelectedUser(member); });
        tile->videoDisplay()->setStream(_conference->streamOf(member));
        tile->setX(x);
        x += tile->width() + TILE_GAP;
    }
}

void ConferenceVideoView::buildCameraButtons() {
    _backCamera = make<ToggleIconButton>(IconAssets::BACKCAM_ON, IconAssets::BACKCAM_OFF);
    _frontCamera = make<ToggleIconButton>(IconAssets::FRONTCAM_ON, IconAssets::FRONTCAM_OFF);
    // No camera leaves both buttons shown but disabled, one camera hides the back button, two or
    // more show both.
    const std::size_t cameras = Camera::names().size();
    _backCamera->setEnabled(cameras > 0);
    _frontCamera->setEnabled(cameras > 0);
    _backCamera->setVisible(cameras != 1);
    _backCamera->on(MouseEvent::CLICK, this, [this] { chooseCamera(BACK_CAMERA); });
    _frontCamera->on(MouseEvent::CLICK, this, [this] { chooseCamera(FRONT_CAMERA); });
    showChosenCamera();
}

/// Along the bottom, inside the margin, a row over the whole view: the camera buttons at the right, which stay there
/// when more tiles than fit reach under them. The row keeps the back camera's room while it is hidden, so that the
/// front one stands where it always does.
void ConferenceVideoView::buildFoot() {
    _cameraRow = add<HBox>();
    _cameraRow->setPadding(MARGIN);
    _cameraRow->setGap(MARGIN);
    _cameraRow->setAlign(LayoutTypes::BOTTOM);
    _cameraRow->setKeepsHiddenRoom(true);
    _cameraRow->setElements({make<EmptySpace>(), _frontCamera, _backCamera});
}

// The chosen camera's button shows its ON picture, the other its OFF picture.
void ConferenceVideoView::showChosenCamera() {
    const bool back = AudioVideoSettings::cameraIndex() == BACK_CAMERA;
    // Toggled means the second picture, OFF. For index 0 the front button is toggled and the back
    // one is not; any other index counts as front.
    _frontCamera->setToggled(back);
    _backCamera->setToggled(!back);
}

void ConferenceVideoView::chooseCamera(unsigned index) {
    // Stored before it is announced, as a listener such as `showChosenCamera` reads the index from
    // the settings.
    AudioVideoSettings::setCameraIndex(index);
    showChosenCamera();
    Messenger::dispatchEvent(EventType::CHANGE_CAMERA);
}

void ConferenceVideoView::draw() {
    // There is nothing to lay out before `build`, which ends with a `draw` of its own.
    if (!_background)
        return;
    _background->setWidth(_width);
    _background->setHeight(_height);
    _largeDisplay->setSize(_width, _height);
    if (_largeOwnOutput)
        _largeOwnOutput->setSize(_width, _height);
    // Measured from the bottom: in a view 600 high, a strip of 150 starts at 440.
    _strip->setPosition(MARGIN, _height - _strip->height() - MARGIN);
    _cameraRow->setSize(_width, _height);
    _close->setX(_width - _close->width() - CLOSE_RIGHT);
}

bool ConferenceVideoView::sendsVideo() const {
    return ConferenceMode::isSendVideo(_conference->mode());
}

Ref<VideoAvatar> ConferenceVideoView::tileOf(const Ref<User>& user) const {
    for (const auto& tile : _memberTiles)
        if (tile->user() == user)
            return tile;
    return nullptr;
}

Ref<AvatarTile> ConferenceVideoView::anyTileOf(const Ref<User>& user) const {
    // Without the test for a user, clearing the choice would find the own tile when nobody is
    // signed in.
    if (user && _ownTile->user() == user)
        return _ownTile;
    return tileOf(user);
}

Ref<VideoDisplay> ConferenceVideoView::displayFor(const Ref<User>& user) const {
    if (user == _selectedUser)
        return _largeDisplay;
    const auto tile = tileOf(user);
    return tile ? tile->videoDisplay() : nullptr;
}

// Takes the old choice back in full before making the new one. From one member to another, the
// first one's tile gets the large display's stream, the large display is emptied, then the second
// one's stream goes from his tile to the large display. An empty user, or one without a tile, ends
// with nobody shown large.
void ConferenceVideoView::setSelectedUser(const Ref<User>& user) {
    if (user == _selectedUser && user)
        return;
    dropLargeOwnOutput();
    // Has to come before the large display is emptied, or the tile would get nothing back.
    // `tileOf` does not find the own tile, which gave no stream away.
    if (const auto previous = tileOf(_selectedUser))
        previous->videoDisplay()->setStream(_largeDisplay->stream());
    if (_selectedTile) {
        _selectedTile->setSelected(false);
        _selectedTile->setMouseEnabled(true);
        _selectedTile->setMouseChildren(true);
    }
    _largeDisplay->setStream(nullptr);
    _selectedUser = nullptr;
    _selectedTile = nullptr;
    const Ref<AvatarTile> tile = anyTileOf(user);
    if (!tile)
        return;
    if (tile == _ownTile) {
        showLargeOwnOutput();
    } else {
        const Ref<VideoDisplay> small = tileOf(user)->videoDisplay();
        _largeDisplay->setStream(small->stream());
        small->setStream(nullptr);
    }
    tile->setSelected(true);
    tile->setMouseEnabled(false);
    tile->setMouseChildren(false);
    _selectedUser = user;
    _selectedTile = tile;
}

void ConferenceVideoView::showLargeOwnOutput() {
    _largeDisplay->setVisible(false);
    _largeOwnOutput = make<OurVideoOutput>(false);
    // A place just above the large display keeps it under the strip and the buttons. It gets its
    // size here because the next `draw` may be a long way off.
    addChildAt(_largeOwnOutput, getChildIndex(_largeDisplay) + 1);
    _largeOwnOutput->setSize(_width, _height);
    _largeOwnOutput->setEnabled(sendsVideo());
}

void ConferenceVideoView::dropLargeOwnOutput() {
    const Ref<OurVideoOutput> output = std::exchange(_largeOwnOutput, nullptr);
    if (!output)
        return;
    output->remove();
    output->removeFromParent();
    _largeDisplay->setVisible(true);
}

void ConferenceVideoView::onUserJoin(const Ref<User>& member) {
    const auto tile = tileOf(member);
    // Tiles are made only in `buildStrip`, so a member who has none is passed over.
    if (!tile)
        return;
    tile->setActive(true);
    const Ref<VideoDisplay> display = displayFor(member);
    const Ref<UserStream> stream = _conference->streamOf(member);
    if (display->stream() != stream)
        display->setStream(stream);
}

void ConferenceVideoView::onUserLeave(const Ref<User>& member) {
    const auto tile = tileOf(member);
    if (!tile)
        return;
    // His tile stays, inactive. If he is the one shown large he also stays selected, and
    // `onUserJoin` gives the large display his stream when he returns.
    tile->setActive(false);
    displayFor(member)->setStream(nullptr);
}

void ConferenceVideoView::onRemoteModeChange(const RemoteMode& change) {
    const Ref<UserStream> stream = change.stream.as<UserStream>();
    const Ref<VideoDisplay> display = stream ? displayFor(stream->user()) : nullptr;
    if (!display)
        return;
    // A display that already has a stream keeps it while he sends video; only an empty one is
    // filled.
    if (!ConferenceMode::isSendVideo(change.mode))
        display->setStream(nullptr);
    else if (!display->stream())
        display->setStream(stream);
}

void ConferenceVideoView::onModeChange() {
    // There can be two own outputs, small and large, and each has to follow the mode.
    _ownTile->videoDisplay()->setEnabled(sendsVideo());
    if (_largeOwnOutput)
        _largeOwnOutput->setEnabled(sendsVideo());
}

void ConferenceVideoView::remove() {
    dropLargeOwnOutput();
    // The listeners go before the tiles, so that no event reaches a view half taken apart.
    _conference->off(this);
    Messenger::removeEventListeners(this);
    _largeDisplay->remove();
    _ownTile->remove();
    for (const auto& tile : _memberTiles)
        tile->remove();
    _memberTiles.clear();
    _selectedUser = nullptr;
    _selectedTile = nullptr;
    removeChildren();
}

} // namespace qb
