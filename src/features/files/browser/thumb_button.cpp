/*
 * Draws one item as a picture with a name, small marks and a status text, and turns taps and long
 * presses into events or a rename. setData ties it to an item, whose change notices then refresh
 * the name, picture and marks until remove() cuts the ties. Pictures come from an account logo, a
 * cache or the network, with a default picture standing in, and showPicture is the one path by
 * which any of them reaches the screen. The upload state can override the picture with an icon.
 */
#include "features/files/browser/thumb_button.h"

#include "base/clock.h"
#include "connections/hosts.h"
#include "features/files/browser/thumb_renamer.h"
#include "features/transfers/images_cacher.h"
#include "model/places/account.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "platform/display/filters.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double PADDING = 5;
constexpr double NAME_GAP = 6;
constexpr double BIG_PICTURE = 200;
constexpr double STUB_ALPHA = 0.5;
constexpr double MARK_TOP = 17;
constexpr double MARK_GAP = 2;
constexpr double MARK_LEFT = 15;
constexpr double MARK_BEFORE_PICTURE = 3;
constexpr double STAR_RIGHT = 12;
constexpr double STAR_TOP = 10;
constexpr double STATUS_TOP = 30;
constexpr double RECEIVING_TOP = 60;
constexpr double STATUS_SHIFT = 5;
constexpr double DOWNLOAD_BAR_TOP = 93;
constexpr double STATE_TEXT_SIZE = 12;
constexpr Color DEFAULT_PICTURE_COLOR = AppColors::GRAY_6;
constexpr Color STATE_TEXT_COLOR = AppColors::WHITE;

struct ModeIcons {
    const Icon* idle;
    const Icon* toggled;
};

// An empty result means that the mode puts no mark on thumbnails. A running download uses one
// image for both states, so its cancelling mark looks the same when toggled.
std::optional<ModeIcons> modeIconsOf(GalleryMode mode, bool downloading) {
    switch (mode) {
    case GalleryMode::DELETE_MODE:
        return ModeIcons{&IconAssets::DELETE_MARKER_UP, &IconAssets::DELETE_MARKER_DOWN};
    case GalleryMode::FLAG_MODE:
        return ModeIcons{&IconAssets::FLAG_MARKER_UP, &IconAssets::FLAG_MARKER_DOWN};
    case GalleryMode::DOWNLOAD_MODE:
        if (downloading)
            return ModeIcons{&IconAssets::DELETE_MARKER_DOWN, &IconAssets::DELETE_MARKER_DOWN};
        return ModeIcons{&IconAssets::UPLOAD_MARKER_UP, &IconAssets::UPLOAD_MARKER_DOWN};
    case GalleryMode::COPY_MOVE_MODE:
        return ModeIcons{&IconAssets::COPYMOVE_MARKER, &IconAssets::COPYMOVE_MARKER_DOWN};
    default:
        return std::nullopt;
    }
}

bool isOwnedAccount(const Ref<Place>& item) {
    return item && item->itemType == DataType::ACCOUNT && item->role == UserRole::OWNER;
}

Ref<DisplayObject> plainPicture(unsigned width, unsigned height) {
    const auto picture = make<Shape>();
    picture->graphics().beginFill(DEFAULT_PICTURE_COLOR).drawRect(0, 0, width, height);
    return picture;
}

} // namespace

ThumbButton::ThumbButton(std::string url, unsigned thumbWidth, unsigned thumbHeight, Ref<DisplayObject> defaultPicture)
    : Pressable(static_cast<Sprite&>(*this)), _url(std::move(url)), _thumbWidth(thumbWidth), _thumbHeight(thumbHeight),
      _defaultPicture(std::move(defaultPicture)) {}

std::string ThumbButton::stockVideoPreview() {
    return Hosts::base() + "/thumbs/video.png";
}

std::string ThumbButton::stockImagePreview() {
    return Hosts::base() + "/thumbs/image.png";
}

void ThumbButton::build() {
    // The default picture must exist before showDefaultPicture at the end, since failed and
    // pending loads fall back on it as well.
    if (!_defaultPicture)
        _defaultPicture = plainPicture(_thumbWidth, _thumbHeight);
    _backdrop = add<Sprite>();
    // Both sides must exceed 200 for the large type: 300 by 250 gets size 26, while 300 by 98
    // stays at 14.
    const bool big = _thumbWidth > BIG_PICTURE && _thumbHeight > BIG_PICTURE;
    _name = add<TextField>(AppFontNames::ARIAL, big ? 26 : 14, AppColors::TEXT);
    _name->setWordWrap(true);
    _name->setTextAlign(TextAlign::CENTER);
    _name->setVisible(false);
    _name->on(MouseEvent::MOUSE_DOWN, this, &ThumbButton::onNamePressed);
    _status = make<TextField>(AppFontNames::ARIAL, 14, AppColors::SECONDARY_TEXT);
    _status->setTextAlign(TextAlign::CENTER);
    _status->setMouseEnabled(false);
    _newMark = make<IconImage>(IconAssets::THUMBNAILS_NEW_FILE_ICON);
    _commentMark = make<IconImage>(IconAssets::THUMBNAILS_NEW_COMMENT_ICON);
    _starMark = make<IconImage>(IconAssets::FLAG_MARKER_DOWN);
    _renamer = make<ThumbRenamer>();
    on(MouseEvent::MOUSE_DOWN, this, &ThumbButton::onPress);
    on(MouseEvent::MOUSE_UP, this, &ThumbButton::onRelease);
    setSize(_thumbWidth + 2 * PADDING, _thumbHeight + 2 * PADDING);
    showDefaultPicture();
}

void ThumbButton::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    _backdrop->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _height);
    // Centred across the full width but only within the picture area in height, so the name below
    // is left out: a picture 60 high in an area of 98 starts at 5 + 19 = 24. Rounding keeps it on
    // whole pixels.
    if (_picture)
        _picture->setPosition(std::round((_width - _picture->width()) / 2),
                              std::round(PADDING + (_thumbHeight - _picture->height()) / 2));
    placeMarks();
}

bool ThumbButton::isStub() const {
    return _data.is<StubTask>();
}

Ref<Task> ThumbButton::file() const {
    return _data ? _data.as<Task>() : nullptr;
}

void ThumbButton::setData(const Ref<Place>& item) {
    _data = item;
    if (!item)
        return updateMarks();
    item->addHandler(this, &ThumbButton::onProgress, "progress");
    item->addHandler(
        this, [this] { setLabel(_data->name()); }, "name");
    for (const char* field : {"hasActiveUpload", "hasUpload", "isNew", "isChanged", "changeStatus"})
        item->addHandler(
            this, [this] { updateMarks(); }, field);
    item->addHandler(this, &ThumbButton::reloadPicture, "isLogoChanged");
    // The picture is chosen before the marks, because updateMarks may replace it with an upload
    // icon.
    choosePicture();
    if (isStub())
        setAlpha(STUB_ALPHA);
    updateInput();
    updateDownloadProgress();
    updateMarks();
}

void ThumbButton::setLabel(const std::string& label) {
    _label = label;
    _name->setVisible(!label.empty());
    if (label.empty()) {
        // Without a name the height goes back to that of the picture and its padding, 98 + 10 =
        // 108. With one it ends 2 below the text: a text 17 high starts at 104, giving 123.
        setSize(_width, _thumbHeight + 2 * PADDING);
        return;
    }
    _name->setWidth(_width - 4);
    _name->setText(label);
    _name->setPosition(2, _thumbHeight + NAME_GAP);
    setSize(_width, _name->y() + _name->height() + 2);
}

// Pictures

void ThumbButton::choosePicture() {
    const Ref<Account> account = _data.is<Account>() ? _data.as<Account>() : nullptr;
    // A logo takes precedence over the preview and is not put into the cache.
    if (account && !account->accountLogo().empty())
        return loadPicture(Hosts::userpic() + "/accountlogo/" + account->accountLogo(), false);
    const Ref<Task> task = file();
    // Before conversion the default picture stands even if a preview address is already set.
    const bool awaitsConversion = task && task->realUploadStatus() == RealUploadStatus::AWAITING_CONVERSION;
    if (_data->preview.empty() || awaitsConversion)
        return showDefaultPicture();
    const Ref<DisplayObject> cached = ImagesCacher::getCopyImageByTag(_data->preview);
    if (!cached)
        return loadPicture(_data->preview, true);
    // What the cache has was shown before: a rebuilt page must not flicker.
    if (!cached.is<Loader>())
        return showPicture(cached, false);
    // The cache may hand out a loader that is still at work. The default picture covers the wait,
    // and the cached loader is watched instead of starting a second one.
    showDefaultPicture();
    _loader = cached.as<Loader>();
    _loader->on(Event::COMPLETE, this, [this] { showPicture(_loader->content(), false); });
}

void ThumbButton::loadPicture(const std::string& address, bool keep) {
    showDefaultPicture();
    if (_loader)
        _loader->close();
    _loader = make<Loader>();
    const std::string tag = keep ? address : std::string();
    _loader->on(Event::COMPLETE, this, [this, tag] { onPictureLoaded(tag); });
    _loader->on(Loader::IO_ERROR, this, &ThumbButton::showDefaultPicture);
    _loader->load(address);
}

void ThumbButton::onPictureLoaded(const std::string& tag) {
    const Ref<DisplayObject> picture = _loader->content();
    // A load can complete without content, which counts as a failure and does not reach the cache.
    if (!picture)
        return showDefaultPicture();
    if (!tag.empty())
        ImagesCacher::addImage(picture, tag);
    showPicture(picture);
}

void ThumbButton::reloadPicture() {
    if (_data)
        choosePicture();
}

void ThumbButton::showPicture(const Ref<DisplayObject>& picture, bool fade) {
    if (_picture)
        removeChild(_picture);
    _picture = picture;
    fitPicture(*picture);
    // Inserted directly above the name and not on top, so marks already shown stay in front of the
    // new picture.
    addChildAt(picture, getChildIndex(_name) + 1);
    draw();
    if (!fade)
        return;
    picture->setAlpha(0);
    Tween::to(picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
}

// A preview larger than the picture area shrinks into it, keeping its proportions.
void ThumbButton::fitPicture(DisplayObject& picture) const {
    // The scale is reset first, as the width and height read below would include an earlier one. A
    // picture of 254 by 98 in an area of 127 by 98 gets min(1, 0.5, 1) = 0.5 and becomes 127 by
    // 49; a smaller one is not enlarged. The floor of 1 avoids dividing by 0 for an empty picture.
    picture.setScaleX(1);
    picture.setScaleY(1);
    const double scale =
        std::min({1.0, _thumbWidth / std::max(1.0, picture.width()), _thumbHeight / std::max(1.0, picture.height())});
    picture.setScaleX(scale);
    picture.setScaleY(scale);
}

void ThumbButton::showDefaultPicture() {
    if (_picture != _defaultPicture)
        showPicture(_defaultPicture, false);
}

void ThumbButton::showIcon(const Icon& icon) {
    // Remembered so that updateMarks can tell a leftover upload icon from a real picture.
    _uploadIcon = make<IconImage>(icon);
    showPicture(_uploadIcon, false);
}

// Marks

const std::string& ThumbButton::statusText() const {
    static const std::string none;
    return contains(_status) ? _status->text() : none;
}

bool ThumbButton::showsNewMark() const {
    return contains(_newMark);
}

bool ThumbButton::showsCommentMark() const {
    return contains(_commentMark);
}

bool ThumbButton::showsStarMark() const {
    return contains(_starMark);
}

void ThumbButton::showStatus(const std::string& text) {
    _status->setText(text);
    addChild(_status);
    placeStatus();
}

void ThumbButton::updateMarks() {
    // Everything is taken off first and added again by state, so no mark outlives its reason.
    for (const Ref<DisplayObject>& mark : std::vector<Ref<DisplayObject>>{_newMark, _commentMark, _starMark, _status})
        removeChild(mark);
    if (!_data)
        return placeMarks();
    // In the star mode the mode icon takes the star's place, so the two must not be shown
    // together.
    const bool starVisible = _mode == GalleryMode::NORMAL || _mode == GalleryMode::DOWNLOAD_MODE;
    if (_data->isFlag() && starVisible)
        addChild(_starMark);
    if (isStub()) {
        showIcon(IconAssets::UPLOAD_QUEUE_TASK_ICON);
        return placeMarks();
    }
    if (const Ref<Task> task = file()) {
        switch (task->realUploadStatus()) {
        case RealUploadStatus::NONE:
            // An upload that was given up or refused leads to no later stage that would bring a picture.
            if (_picture && _picture == _uploadIcon)
                choosePicture();
            if (_data->preview == stockVideoPreview())
                showStatus("Receiving file");
            break;
        case RealUploadStatus::WAITING:
            showIcon(IconAssets::UPLOAD_QUEUE_TASK_ICON);
            break;
        case RealUploadStatus::UPLOADING:
            showIcon(IconAssets::UPLOAD_TASK_ICON);
            // The status was taken off above, so the percentage is put back at once and not with
            // the next progress notice.
            onProgress();
            break;
        case RealUploadStatus::AWAITING_CONVERSION:
            _statusIsState = true;
            if (_data->preview != stockImagePreview())
                showDefaultPicture();
            showStatus("In queue");
            break;
        case RealUploadStatus::CONVERTING:
            _statusIsState = true;
            showStatus("Encoding");
            break;
        }
    }
    if (_data->isNew())
        addChild(_newMark);
    if (_data->isChanged())
        addChild(_commentMark);
    placeMarks();
}

void ThumbButton::onProgress() {
    const Ref<Task> task = file();
    if (!task || task->realUploadStatus() != RealUploadStatus::UPLOADING)
        return;
    showStatus(std::to_string(task->progress()) + "%");
}

void ThumbButton::placeMarks() {
    if (!_newMark)
        return;
    const double left = _picture ? _picture->x() - MARK_BEFORE_PICTURE : MARK_LEFT;
    _newMark->setPosition(left, MARK_TOP);
    // The comment mark moves up into the place of the new mark when that one is not shown.
    _commentMark->setPosition(left, showsNewMark() ? MARK_TOP + _newMark->height() + MARK_GAP : MARK_TOP);
    _starMark->setPosition(_width - STAR_RIGHT - _starMark->width(), STAR_TOP);
    if (_modeIcon) {
        const bool atStar = _mode == GalleryMode::FLAG_MODE;
        _modeIcon->setPosition(atStar ? _starMark->x() : _width - _modeIcon->width(), atStar ? STAR_TOP : 0);
    }
    if (_downloadBar)
        _downloadBar->setPosition(std::round((_width - _downloadBar->width()) / 2), DOWNLOAD_BAR_TOP);
    placeStatus();
}

void ThumbButton::placeStatus() {
    if (!_status)
        return;
    if (_statusIsState) {
        _status->setDefaultTextFormat({.size = STATE_TEXT_SIZE, .color = STATE_TEXT_COLOR});
        // Set again because a new default format applies to text that is set afterwards, not to
        // what is already there.
        _status->setText(_status->text());
    }
    // Compares with the exact text that updateMarks sets, so the two must be changed together.
    const double top = _status->text() == "Receiving file" ? RECEIVING_TOP : STATUS_TOP;
    const Ref<Task> task = file();
    const bool aboveIcon = _modeIcon && task && task->realUploadStatus() == RealUploadStatus::UPLOADING;
    _status->setPosition(std::round((_width - _status->width()) / 2 + STATUS_SHIFT),
                         aboveIcon ? _modeIcon->y() - 5 - _status->height() : top);
}

// Modes

void ThumbButton::setSelected(bool selected) {
    _selected = selected;
    if (_modeIcon)
        _modeIcon->setToggled(selected);
}

void ThumbButton::setCurrentMode(GalleryMode mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    _selected = false;
    updateInput();
    // The marks come first: updateCurrentMode takes the status off an uploading file, and
    // updateMarks run later would bring it back.
    updateMarks();
    updateCurrentMode();
}

// A file still waiting for its creation has nothing to open, rename, copy or star on the service, but its owner may
// mark it for deletion, which withdraws it from the queue.
void ThumbButton::updateInput() {
    const bool takesInput = !isStub() || _mode == GalleryMode::DELETE_MODE;
    setMouseEnabled(takesInput);
    setMouseChildren(takesInput);
    setPressEnabled(takesInput);
}

void ThumbButton::updateCurrentMode() {
    if (_modeIcon)
        removeChild(std::exchange(_modeIcon, {}));
    const Ref<Task> task = file();
    const std::optional<ModeIcons> icons = modeIconsOf(_mode, task && task->hasActiveDownload());
    // The owner's own account gets no mark in the delete mode, matching tap(), which ignores it
    // there.
    if (!icons || !_data || (_mode == GalleryMode::DELETE_MODE && isOwnedAccount(_data)))
        return placeMarks();
    _modeIcon = add<ToggleIconButton>(*icons->idle, *icons->toggled);
    const Color glow = _mode == GalleryMode::DELETE_MODE ? AppColors::WARNING : AppColors::ACCENT;
    _modeIcon->customGlow = GlowFilter{.color = glow, .alpha = 0.9};
    _modeIcon->setToggled(_mode == GalleryMode::FLAG_MODE ? _data->isFlag() : _selected);
    // The thumbnail's own tap flips the mark, so the icon must not flip itself first.
    _modeIcon->setMouseEnabled(false);
    // A file still uploading can be marked for deletion but not for the rest, so its mark is
    // disabled in the other modes.
    if (task && task->hasActiveUpload() && _mode != GalleryMode::DELETE_MODE) {
        _modeIcon->setEnabled(false);
        removeChild(_status);
    }
    placeMarks();
}

void ThumbButton::updateDownloadProgress() {
    const Ref<Task> task = file();
    if (!task)
        return;
    if (task->hasActiveDownload()) {
        // The bar also records that a download was running: once the download has ended, its
        // presence triggers the clean-up below, which clears the selection and rebuilds the mode
        // icon.
        if (!_downloadBar)
            _downloadBar = add<DownloadBar>();
        _downloadBar->setDownloadProgress(task->activeDownloadProgress());
        return placeMarks();
    }
    if (!_downloadBar)
        return;
    removeChild(std::exchange(_downloadBar, {}));
    _selected = false;
    updateCurrentMode();
}

// Input

void ThumbButton::onPress(MouseEvent& press) {
    _pressAt = {press.stageX, press.stageY};
    // Decided at the press, not at the release; onRelease drops the tap when the pointer has moved
    // too far.
    _releaseOnModeIcon = _modeIcon && _modeIcon->hitTestPoint(_pressAt, false);
}

void ThumbButton::onNamePressed(MouseEvent&) {
    _namePressedAt = Clock::now();
}

void ThumbButton::onRelease(MouseEvent& release) {
    // Taking the time resets it to -1, which means that the name was not pressed, so one long
    // press cannot count for a later release.
    const double heldSince = std::exchange(_namePressedAt, -1);
    if (_renamer->isOpen())
        return;
    const bool moved =
        std::abs(release.stageX - _pressAt.x) >= TAP_DISTANCE || std::abs(release.stageY - _pressAt.y) >= TAP_DISTANCE;
    if (moved)
        return;
    // openRenamer comes last because it acts: it runs only after a long enough hold, and when it
    // refuses, the release counts as an ordinary tap.
    if (heldSince >= 0 && Clock::now() - heldSince >= RENAME_HOLD_MS && openRenamer())
        return;
    tap(_releaseOnModeIcon);
}

// The key is a tap on the mark where there is one, since there a tap on the picture may do nothing: a running
// download stops only from its mark.
void ThumbButton::activateByKey() {
    if (!_renamer->isOpen())
        tap(_modeIcon != nullptr);
}

void ThumbButton::tap(bool onModeIcon) {
    if (_mode == GalleryMode::DELETE_MODE && isOwnedAccount(_data))
        return;
    const Ref<Task> task = file();
    if (_mode == GalleryMode::DOWNLOAD_MODE && task && task->hasActiveDownload() && !onModeIcon)
        return;
    // The selection is not changed here; whoever listens decides what the tap means.
    dispatchEvent(THUMB_CLICK_EVENT);
}

Rect ThumbButton::focusRing() const {
    // Kept 1 inside the edges, because draw() clips at them: 137 by 108 gives a ring of 135 by
    // 106.
    return {1, 1, _width - 2, _height - 2};
}

bool ThumbButton::openRenamer() {
    if (!_data || isStub() || !ThumbRenamer::mayRename(*_data))
        return false;
    _renamer->open(_data, *this, {this, &ThumbButton::onRenameShown}, {this, &ThumbButton::onRenameAccepted},
                   {this, &ThumbButton::onRenameRefused});
    return true;
}

void ThumbButton::onRenameShown(const std::string& name) {
    // Changes the text alone; size and position follow from setLabel when the rename is accepted
    // or refused.
    _name->setText(name);
}

void ThumbButton::onRenameAccepted() {
    if (!_data)
        return;
    setLabel(_data->name());
    if (_data->itemType == DataType::TASK)
        dispatchEvent(THUMB_EDIT_NAME_EVENT);
}

void ThumbButton::onRenameRefused() {
    if (_data)
        setLabel(_data->name());
}

void ThumbButton::remove() {
    // The handlers go before the data is cleared, as the one for the name reads _data without a
    // test.
    if (_data)
        _data->removeHandlers(this);
    _data = nullptr;
    if (_loader) {
        // Unhooked before closing, so a late completion cannot act on a removed thumbnail.
        _loader->off(this);
        _loader->close();
        _loader = nullptr;
    }
    _renamer->close();
    // Replaced rather than emptied, since input methods use the renamer without a null test.
    _renamer = make<ThumbRenamer>();
    off(this);
    _name->off(this);
    removeChildren();
}

} // namespace qb
