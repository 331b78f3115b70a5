/*
 * Makes the lower panel's controls once and arranges them in one of four rows, by sound or video
 * and by normal or full-screen view. For a layout, fill first sets the transport up, then the zoom
 * list if there is video, and last hands the row to the panel. A row is made on its first use and
 * kept, so a later layout of the same kind gets the same controls and spacers.
 */
#include "features/viewers/controls/video_player_controls.h"

#include "features/viewers/controls/video_navigation_panel.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/sliders/volume_control.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double FPS_FONT_SIZE = 12;
constexpr double FPS_WIDTH = 80;
constexpr double FPS_HEIGHT = 20;
/// Fixed room in the full-screen rows: before the frame-rate label and Repeat, and at the right end clear of the
/// panel's fold button.
constexpr double ZOOM_TO_FPS = 45;
constexpr double AUDIO_FPS_INDENT = 10;
constexpr double BEFORE_REPEAT = 20;
constexpr double RIGHT_MARGIN = 50;
/// The captions are centred in the list's rows with blanks.
constexpr std::size_t SHORT_CAPTION_BLANKS = 14;
constexpr std::size_t LONG_CAPTION_BLANKS = 9;

// Puts the same number of blanks on either side: "Fit" with 14 comes to 31 characters, "Fit to
// width" with 9 to 30.
std::string padded(const char* caption, std::size_t blanks) {
    return std::string(blanks, ' ') + caption + std::string(blanks, ' ');
}

const std::vector<ZoomItem>& normalZoomItems() {
    // Built on the first call and kept from then on, so the reference handed out stays valid.
    static const std::vector<ZoomItem> items{
        {ZoomConstants::FIT_TO_ACTUAL_SIZE, padded("1:1", SHORT_CAPTION_BLANKS), &IconAssets::ZOOM_ICON_BW},
        {ZoomConstants::FIT_TO_SMART, padded("Fit", SHORT_CAPTION_BLANKS), &IconAssets::FIT_HEIGHT_ICON_BW}};
    return items;
}

const std::vector<ZoomItem>& fullScreenZoomItems() {
    static const std::vector<ZoomItem> items{
        {ZoomConstants::FIT_TO_ACTUAL_SIZE, padded("1:1", SHORT_CAPTION_BLANKS), &IconAssets::ZOOM_ICON_BW},
        {ZoomConstants::FIT_TO_HEIGHT, padded("Fit to height", LONG_CAPTION_BLANKS), &IconAssets::FIT_HEIGHT_ICON_BW},
        {ZoomConstants::FIT_TO_WIDTH, padded("Fit to width", LONG_CAPTION_BLANKS), &IconAssets::FIT_WIDTH_ICON_BW}};
    return items;
}

Ref<Spacer> room(double width) {
    return make<Spacer>(width);
}

// Each call makes a new spacer, as a full-screen row holds three of these at once.
Ref<Spacer> gap() {
    return make<Spacer>();
}

} // namespace

// The two screen buttons are handed in and only stored, so their names and tool tips are left to
// whoever made them; the other controls are made here.
VideoPlayerControls::VideoPlayerControls(Ref<IconButton> fullscreen, Ref<IconButton> back)
    : _zoomSelector(make<ZoomControl>()), _navigation(make<VideoNavigationPanel>()),
      _btnRepeat(make<ToggleIconButton>(IconAssets::REPEAT_ICON_BW, IconAssets::REPEAT_ICON_COLOR)),
      _btnVolume(make<VolumeControl>()), _btnFullscreen(std::move(fullscreen)), _btnBack(std::move(back)),
      _fpsLabel(make<TextField>("ArialE", FPS_FONT_SIZE, AppColors::BRIGHT_TEXT)) {
    _zoomSelector->setName("zoomSelector");
    _zoomSelector->setDropdownAlign(DropDownAlign::TOP_RIGHT);
    _navigation->gap = 0;
    _btnRepeat->setName("btnRepeat");
    ToolTipManager::registerToolTip(_btnRepeat, "Loop");
    _btnVolume->setName("btnVolume");
    ToolTipManager::registerToolTip(_btnVolume, "Volume");
    _btnVolume->enableForConference = true;
    _fpsLabel->setName("fps");
    // With automatic sizing off, the label keeps its 80 by 20 whatever the readout, so the row
    // does not shift as the digits change.
    _fpsLabel->setAutoSize(AutoSize::NONE);
    _fpsLabel->setWidth(FPS_WIDTH);
    _fpsLabel->setHeight(FPS_HEIGHT);
    _fpsLabel->setMouseEnabled(false);
    showFps({});
}

// Stands here because the header only forward-declares the controls that the members hold, while
// their full types are included in this file.
VideoPlayerControls::~VideoPlayerControls() = default;

void VideoPlayerControls::fill(VideoPlayerDownPanel& panel, const Layout& layout) {
    // The gap is set before setFullscreen, which lays the buttons out again and takes the
    // transport's width from them.
    _navigation->gap = layout.fullScreen ? FULL_SCREEN_TRANSPORT_GAP : 0;
    _navigation->setFullscreen(layout.fullScreen || layout.wideTransport);
    // The sound rows hold no zoom selector, so its list stays as it was until the next video
    // layout.
    if (!layout.audio)
        setZoomList(layout.fullScreen);
    panel.createElements(row(layout));
}

const Panel::Tools& VideoPlayerControls::row(const Layout& layout) {
    // The wide transport is not part of the key: it changes what stands inside the navigation
    // panel, not the row around it.
    const auto key = std::pair(layout.audio, layout.fullScreen);
    if (const auto made = _rows.find(key); made != _rows.end())
        return made->second;
    Panel::Tools tools = layout.audio ? audioRow(layout.fullScreen) : videoRow(layout.fullScreen);
    // Taken out once, as the row is made, and not on each layout. The normal video row then keeps
    // six of its seven tools.
    if (Platform::isIOS())
        std::erase(tools, Ref<DisplayObject>(_btnVolume));
    // A map's elements stay where they are as others are added, so references to earlier rows
    // remain valid.
    return _rows.emplace(key, std::move(tools)).first->second;
}

Panel::Tools VideoPlayerControls::videoRow(bool fullScreen) const {
    if (!fullScreen)
        return {_zoomSelector, gap(), _navigation, gap(), _btnRepeat, _btnVolume, _btnFullscreen};
    return {_zoomSelector, room(ZOOM_TO_FPS),   _fpsLabel,  gap(),      _navigation, gap(),
            gap(),         room(BEFORE_REPEAT), _btnRepeat, _btnVolume, _btnBack,    room(RIGHT_MARGIN)};
}

Panel::Tools VideoPlayerControls::audioRow(bool fullScreen) const {
    if (!fullScreen)
        return {_navigation, gap(), _btnRepeat, _btnVolume, _btnFullscreen};
    return {room(AUDIO_FPS_INDENT),
            _fpsLabel,
            gap(),
            _navigation,
            gap(),
            gap(),
            room(BEFORE_REPEAT),
            _btnRepeat,
            _btnVolume,
            _btnBack,
            room(RIGHT_MARGIN)};
}

// The list is only replaced when the view changes, since replacing it closes it.
void VideoPlayerControls::setZoomList(bool fullScreen) {
    // The optional is empty before the first video layout and so equals neither view, which lets
    // the first call through to set a list.
    if (_zoomListFullScreen == fullScreen)
        return;
    _zoomListFullScreen = fullScreen;
    _zoomSelector->setZoomValues(fullScreen ? fullScreenZoomItems() : normalZoomItems());
}

void VideoPlayerControls::showFps(const RichText& readout) {
    // A readout of 25 gives "FPS: 25", an empty one "FPS: 0".
    _fpsLabel->setHtmlText(readout.empty() ? rich("{}0", FPS_CAPTION) : rich("{}{}", FPS_CAPTION, readout));
}

} // namespace qb
