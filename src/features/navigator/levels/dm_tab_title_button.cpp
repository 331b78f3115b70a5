/*
 * Draws the right end of a level's title, where a strip of status marks and an add button share
 * the same place and are cross-faded. Both begin at alpha 0, so neither is seen until fade() has
 * run once. build() creates them and has to come before the setters, which dereference them.
 * Whether the button can be used depends on three separate states: its presence as a child, its
 * visibility and its fade.
 */
#include "features/navigator/levels/dm_tab_title_button.h"

#include "platform/tween/tween.h"
#include "ui/assets/cross_mc.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_times.h"
#include "ui/core/circle_shape.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double DOT_RADIUS = 2;
constexpr double MARKERS_MARGIN = 5;
constexpr double MARKER_GAP = 3;
constexpr double CROSS_SCALE = 2;
constexpr double CROSS_MARGIN = 10;

} // namespace

void DMTabTitleButton::build() {
    TabTitleButton::build();
    _markers = add<Sprite>();
    _markers->setMouseEnabled(false);
    _markers->setMouseChildren(false);
    _markers->setAlpha(0);
    _changesDot = _markers->add<CircleShape>(DOT_RADIUS, AppColors::ACCENT);
    _newDot = _markers->add<CircleShape>(DOT_RADIUS, AppColors::GREEN);
    _uploadArrow = _markers->add<IconImage>(IconAssets::ARROW_UP_ICON_BW);

    double right = 0;
    // Lays the marks out leftwards from the strip's origin, in the order they were added. With
    // dots 4 wide, the first goes to x -4 and the second, after the gap of 3, to -11. This runs
    // once, so a hidden mark keeps its place and the others do not move.
    for (const Ref<DisplayObject>& marker : _markers->children()) {
        marker->setPosition(right - marker->width(), -marker->height() / 2);
        right = marker->x() - MARKER_GAP;
    }
    setMarks({});
    makeButtonAdd();
}

/// Its origin is its middle. The margin around the cross takes the pointer too.
void DMTabTitleButton::makeButtonAdd() {
    _btnAdd = make<Sprite>();
    const auto cross = _btnAdd->add<CrossMc>();
    cross->scaleToWidth(CROSS_SCALE * cross->width());
    cross->setPosition(-cross->width() / 2, -cross->height() / 2);
    // For a cross 20 wide after scaling, the reach is 20 and the transparent square 40 on a side.
    const double reach = cross->width() / 2 + CROSS_MARGIN;
    _btnAdd->graphics().beginFill(AppColors::BLACK, 0).drawRect(-reach, -reach, 2 * reach, 2 * reach);
    _btnAdd->setMouseChildren(false);
    _btnAdd->setMouseEnabled(false);
    _btnAdd->setAlpha(0);
    _btnAdd->on(MouseEvent::ROLL_OVER, this, [cross] { cross->setHighlighted(true); });
    _btnAdd->on(MouseEvent::ROLL_OUT, this, [cross] { cross->setHighlighted(false); });
}

void DMTabTitleButton::draw() {
    TabTitleButton::draw();
    const double middle = std::round(_height / 2);
    _markers->setPosition(_width - MARKERS_MARGIN, middle);
    // Half the width back from the end puts the square's right edge on the title's.
    _btnAdd->setPosition(_width - _btnAdd->width() / 2, middle);
}

void DMTabTitleButton::setEnableAdd(bool enable) {
    // The child list itself holds this setting, and enableAdd() reads it back from there.
    setChildPresent(_btnAdd, enable);
}

void DMTabTitleButton::setAddToolTip(const std::string& text) {
    if (text.empty())
        ToolTipManager::removeToolTip(_btnAdd);
    else
        ToolTipManager::registerToolTip(_btnAdd, text);
}

void DMTabTitleButton::setEnabled(bool enabled) {
    TabTitleButton::setEnabled(enabled);
    _btnAdd->setVisible(enabled);
}

void DMTabTitleButton::setMarks(const LevelMarks& marks) {
    _marks = marks;
    _changesDot->setVisible(marks.hasChanges);
    _newDot->setVisible(marks.hasNew);
    _uploadArrow->setVisible(marks.hasUpload);
    _uploadArrow->setColorTransform(marks.hasActiveUpload ? ColorTransform::tint(AppColors::YELLOW, 1)
                                                          : ColorTransform());
}

void DMTabTitleButton::fade(bool toButton) {
    // The pointer state switches at once, not at the end of the tween, so a button that is fading
    // out takes no more clicks.
    _btnAdd->setMouseEnabled(toButton);
    Tween::to(_btnAdd, AppTimes::FADE_SECONDS).alpha(toButton ? 1 : 0).ease(Ease::LINEAR);
    Tween::to(_markers, AppTimes::FADE_SECONDS).alpha(toButton ? 0 : 1).ease(Ease::LINEAR);
}

} // namespace qb
