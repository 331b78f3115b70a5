/*
 * Lays out a player's controls and a tools menu that slides up above them. The build makes the
 * parts, draw places them for the present size, and switchView places again what depends on full
 * screen. The menu lies in a clipped sprite just above the panel's top edge and moves by its y
 * alone: 0 when shown, 40 when hidden. While it is shown, listeners on the stage watch for a press
 * elsewhere that closes it.
 */
#include "features/viewers/controls/video_player_panel.h"

#include "features/navigator/data_menu.h"
#include "features/viewers/controls/vp_bar.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/vp_icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/sliders/volume_control.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/h_box.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double START_WIDTH = 300;
constexpr double TRANSPORT_GAP = 2;
constexpr double TOOL_GAP = 30;
constexpr double ROW_Y = 40;
constexpr double QUALITY_WIDTH = 70;
constexpr double QUALITY_HEIGHT = 40;
constexpr double QUALITY_RIGHT = 30;
constexpr double FPS_LEFT = 61;
constexpr double FPS_UP = 15;
constexpr double TOOLS_BELOW_MIDDLE = 3;
constexpr double TOOLS_RIGHT_SHIFT = 5;
constexpr double TOOLS_SHIFT_WITHOUT_DRAG = 30;
constexpr double MENU_BUTTON_WIDTH = 40;
constexpr double MENU_BUTTON_HEIGHT = 30;
constexpr double MENU_BUTTON_RIGHT = 10;
constexpr double MENU_BUTTON_BOTTOM = 21;
constexpr double MENU_ALPHA = 0.7;
constexpr double SLIDE_SECONDS = 0.3;
constexpr double BAR_X = 40;
constexpr double BAR_Y = 2;
constexpr double BAR_X_NORMAL = 45;
constexpr double BAR_X_FULL_SCREEN = 65;
constexpr int FPS_SIZE = 10;
/// Small enough for the bold word to fit the button.
constexpr int MENU_BUTTON_FONT_SIZE = 10;

Ref<IconButton> iconButton(const Icon& idle, const Icon& active) {
    return make<IconButton>(idle, active);
}

} // namespace

VideoPlayerPanel::VideoPlayerPanel(bool allowSave) : _allowSave(allowSave) {}

void VideoPlayerPanel::build() {
    _bg = add<RectangleShape>(AppColors::TOOLBAR);
    _menuMask = add<Sprite>();
    // The menu is a child of the clipped sprite, not of the panel, so the clip that draw sets cuts
    // off whatever part has not slid up yet.
    _menu = _menuMask->add<Sprite>();
    _menuBg = _menu->add<RectangleShape>(AppColors::BLACK);
    _menuBg->setAlpha(MENU_ALPHA);
    _controlPanel = add<Sprite>();
    buildTransport();
    buildTools();
    // This button and the volume are only made, not added as children; they are reached through
    // their getters, and no layout here moves them.
    _fullScreenButton = iconButton(IconAssets::FULLSCREEN_ICON_BW, IconAssets::FULLSCREEN_ICON_COLOR);
    _volume = make<VolumeControl>();
    // Made after the other parts, because draw takes this member as the sign that everything it
    // places exists.
    _menuButton = add<Button>("Tools", MENU_BUTTON_FONT_SIZE);
    _menuButton->setBold();
    _menuButton->setSize(MENU_BUTTON_WIDTH, MENU_BUTTON_HEIGHT);
    _menuButton->on(MouseEvent::CLICK, this, &VideoPlayerPanel::toggleMenu);
    setSize(START_WIDTH, HEIGHT);
    // Comes last, since it places the tools and the menu button by the size just set.
    switchView(false);
}

void VideoPlayerPanel::buildTransport() {
    _controls = _controlPanel->add<Sprite>();
    _prevFrame = _controls->addChild(iconButton(VPIconAssets::PREVFRAME_ICON_BW, VPIconAssets::PREVFRAME_ICON_COLOR));
    _play = _controls->addChild(iconButton(VPIconAssets::PLAY_ICON_BW, VPIconAssets::PLAY_ICON_COLOR));
    _pause = _controls->addChild(iconButton(VPIconAssets::PAUSE_ICON_BW, VPIconAssets::PAUSE_ICON_COLOR));
    _nextFrame = _controls->addChild(iconButton(VPIconAssets::NEXTFRAME_ICON_BW, VPIconAssets::NEXTFRAME_ICON_COLOR));
    // The first-frame and last-frame buttons stay out of the row, so they do not count in the
    // width by which it is centred.
    _firstFrame = iconButton(VPIconAssets::FIRSTFRAME_ICON_BW, VPIconAssets::FIRSTFRAME_ICON_COLOR);
    _lastFrame = iconButton(VPIconAssets::LASTFRAME_ICON_BW, VPIconAssets::LASTFRAME_ICON_COLOR);
    // The buttons are placed by their top left corner, so the play button keeps its place in the row rather than
    // moving over the previous-frame button.
    _prevFrame->setX(0);
    // With buttons 30 wide, play stands at 32 and next-frame at 64.
    _play->setX(_prevFrame->width() + TRANSPORT_GAP);
    _nextFrame->setX(_play->x() + _play->width() + TRANSPORT_GAP);
    // Pause shares the place of play; showPlayButton and showPauseButton keep just one of the two
    // visible.
    _pause->setX(_play->x());
    _pause->setVisible(false);
    _repeat = _controlPanel->add<ToggleIconButton>(IconAssets::REPEAT_ICON_BW, IconAssets::REPEAT_ICON_COLOR);
    _quality = _controlPanel->add<ComboBox>();
    _quality->setSize(QUALITY_WIDTH, QUALITY_HEIGHT);
    _fps = add<TextField>(AppFontNames::ARIAL, FPS_SIZE, AppColors::TEXT);
    _fps->setMouseEnabled(false);
}

void VideoPlayerPanel::buildTools() {
    _tools = _menu->add<HBox>();
    _tools->setGap(TOOL_GAP);
    _tools->setAlign(LayoutTypes::CENTER);
    _tools->setKeepsHiddenRoom(true);
    _zoom = _tools->addChild(iconButton(IconAssets::ZOOM_ICON_BW, IconAssets::ZOOM_ICON_COLOR));
    // The row has three tools with saving and two without; placeTools measures it, so it is
    // centred either way.
    if (_allowSave)
        _save = _tools->addChild(iconButton(IconAssets::DOWNLOAD_ICON_BW, IconAssets::DOWNLOAD_ICON_COLOR));
    _info = _tools->addChild(iconButton(IconAssets::INFO_ICON_BW_LARGE, IconAssets::INFO_ICON_COLOR_LARGE));
    // The hand is not added to the row, yet its visibility matters here: placeTools reads it to
    // choose the shift.
    _drag = make<ToggleIconButton>(IconAssets::HAND_ICON_BW, IconAssets::HAND_ICON_COLOR);
}

void VideoPlayerPanel::showPlayButton() {
    _play->setVisible(true);
    _pause->setVisible(false);
}

void VideoPlayerPanel::showPauseButton() {
    _play->setVisible(false);
    _pause->setVisible(true);
}

void VideoPlayerPanel::addBar(const Ref<VPBar>& bar) {
    // The local Ref keeps the old bar alive until it has been taken off the panel.
    if (const Ref<VPBar> old = std::exchange(_bar, bar); old && old->parent() == this)
        removeChild(old);
    if (!_bar)
        return;
    addChild(_bar);
    _bar->setPosition(BAR_X, BAR_Y);
    // A panel 300 wide leaves the bar 220; one narrower than 80 would give a negative width, which
    // is held at 0. These margins of 40 last until switchView sets its own.
    _bar->setWidth(std::max(0.0, _width - 2 * BAR_X));
}

void VideoPlayerPanel::switchView(bool fullScreen) {
    _isFullScreen = fullScreen;
    // Visibility is set before the placing, because placeTools reads that of the hand.
    _drag->setVisible(fullScreen);
    _zoom->setVisible(fullScreen);
    placeBar();
    placeTools();
    placeMenuButton();
}

// Fades only the background; the controls on it keep their own alpha.
void VideoPlayerPanel::setAlpha(bool dimmed) {
    _bg->setAlpha(dimmed ? DIMMED_ALPHA : 1);
}

void VideoPlayerPanel::toggleMenu() {
    // The flag flips as the slide starts, not when it ends, so menuShown tells where the menu is
    // heading.
    _menuShown = !_menuShown;
    Tween::to(_menu, SLIDE_SECONDS).y(_menuShown ? 0 : MENU_HEIGHT).ease(Ease::SINE_IN_OUT);
    // Both phases: a press on the bare stage reaches only the listeners of its target.
    Stage& stage = Stage::instance();
    // Adding and removing run over the same two phases, so closing takes away both listeners that
    // opening added.
    for (const ListenOptions& phase : {CAPTURE, ListenOptions{}}) {
        if (_menuShown)
            stage.on(MouseEvent::MOUSE_DOWN, this, &VideoPlayerPanel::onStagePress, phase);
        else
            stage.off(MouseEvent::MOUSE_DOWN, this, &VideoPlayerPanel::onStagePress, phase);
    }
}

// The info button closes the menu as it opens its window; the menu's own parts and the quality choice keep it.
void VideoPlayerPanel::onStagePress(MouseEvent& event) {
    // For a press below the stage the capturing listener has already run; answering again as the
    // event bubbles would toggle the menu a second time.
    if (event.eventPhase() == EventPhase::BUBBLING)
        return;
    const auto* target = event.target<DisplayObject>();
    // The info button lies inside the menu, so keepsMenuOpen alone would hold the menu open for
    // it.
    const bool onInfo = target && _info->contains(target);
    if (onInfo || !keepsMenuOpen(target))
        toggleMenu();
}

bool VideoPlayerPanel::keepsMenuOpen(const DisplayObject* target) const {
    if (!target)
        return false;
    // The menu button is listed because its own click toggles the menu: if the press closed it,
    // the click that follows would open it again.
    return _menuButton->contains(target) || _quality->contains(target) || _menu->contains(target);
}

void VideoPlayerPanel::placeTransport() {
    const Ref<DataMenu> navigator = DataMenu::current();
    // With a data menu present, the row is centred on that menu's width instead of the panel's.
    const double span = navigator ? navigator->width() : _width;
    // For a span of 450 and controls 96 wide, the controls stand at x = 177, the quality choice at
    // 350 and the frame rate at 116.
    _controls->setPosition(std::round((span - _controls->width()) / 2), ROW_Y);
    _quality->setPosition(span - QUALITY_RIGHT - QUALITY_WIDTH, ROW_Y);
    _fps->setPosition(_controls->x() - FPS_LEFT, _controls->y() - FPS_UP);
}

// The tools are a row whose icons centre on a line a little below the strip's middle. The zoom keeps its room while
// it is hidden. The row stands centred on the panel to whole pixels, shifted right, and further left without the hand.
void VideoPlayerPanel::placeTools() {
    const Size group = _tools->preferredSize();
    _tools->setSize(group.width, group.height);
    // The shift is 5 with the hand visible and -25 without it. On a panel 450 wide, a group 150
    // wide stands at 155 or at 125.
    const double shift = TOOLS_RIGHT_SHIFT - (_drag->visible() ? 0 : TOOLS_SHIFT_WITHOUT_DRAG);
    _tools->setPosition(std::round((_width - group.width) / 2 + shift),
                        MENU_HEIGHT / 2 + TOOLS_BELOW_MIDDLE - group.height / 2);
}

void VideoPlayerPanel::placeBar() {
    if (!_bar)
        return;
    // The labels of the period's ends give way in full screen, where the bar also gets the wider
    // margins.
    for (const Ref<TextInput>& label : {_bar->getLabelFirstFrame(), _bar->getLabelLastFrame()})
        if (label)
            label->setVisible(!_isFullScreen);
    const double x = _isFullScreen ? BAR_X_FULL_SCREEN : BAR_X_NORMAL;
    _bar->setX(x);
    // A panel 800 wide gives the bar 710 in the normal view and 670 in full screen.
    _bar->setWidth(std::max(0.0, _width - 2 * x));
}

void VideoPlayerPanel::placeMenuButton() {
    _menuButton->setX(_width - MENU_BUTTON_RIGHT - MENU_BUTTON_WIDTH);
    // In full screen the button follows only the width and keeps the y it had. In the normal view,
    // a height of 165 puts it at 114.
    if (!_isFullScreen)
        _menuButton->setY(_height - MENU_BUTTON_BOTTOM - MENU_BUTTON_HEIGHT);
}

void VideoPlayerPanel::draw() {
    // Setting a size may ask for a draw before the parts are made.
    if (!_menuButton)
        return;
    _bg->setWidth(_width);
    _bg->setHeight(_height);
    _menuBg->setWidth(_width);
    _menuBg->setHeight(MENU_HEIGHT);
    // The strip shows only above the panel's top edge, from where it slides up.
    _menuMask->setPosition(0, -MENU_HEIGHT);
    _menuMask->setClipRect(Rect{0, 0, _width, MENU_HEIGHT});
    // A shown menu is left alone, as its slide may still be running; a hidden one is put straight
    // to its resting place under the clip.
    if (!_menuShown)
        _menu->setY(MENU_HEIGHT);
    placeTransport();
    placeTools();
    // The bar keeps the x that addBar or placeBar gave it, and its width leaves the same margin on
    // the right.
    if (_bar)
        _bar->setWidth(std::max(0.0, _width - 2 * _bar->x()));
    placeMenuButton();
}

} // namespace qb
