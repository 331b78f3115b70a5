/*
 * Places the module tabs between the navigation on the left and the messenger on the right. A
 * column's node announces a new view, changeView() records it and lets the node jump or slide to
 * restingX(), and both ways end in arrive(), which announces SETTLED. During a slide the tabs
 * follow through placeTabs(), and draw() leaves the sliding node's x alone.
 */
#include "app/workplace/column_layout.h"

#include "model/events/event_type.h"
#include "model/settings/stage_settings.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"

namespace qb {
namespace {

constexpr double GAP = 5;
constexpr double COLUMN_WIDTH = 210;
constexpr double COLLAPSED_WIDTH = 40;
constexpr double SLIDE_SECONDS = 0.4;
constexpr double COLLAPSE_DELAY = 500;
constexpr ListenOptions FIRST{.priority = 1000};

void holdOrientation(Event& turning) {
    if (!StageSettings::isAutoOrientsEnabled())
        turning.preventDefault();
}

} // namespace

ColumnLayout::ColumnLayout(Ref<Container> tabs) : _tabs(std::move(tabs)) {
    _navigation.clip = add<Sprite>();
    addChild(_tabs);
    _messenger.clip = add<Sprite>();
    _tabs->setY(GAP);
    Stage::instance().on(Stage::ORIENTATION_CHANGING, this, &holdOrientation, FIRST);
    Stage::instance().on(Stage::ORIENTATION_CHANGE, this, &ColumnLayout::collapseSoon);
}

void ColumnLayout::adopt(Side& side, SideColumn column) {
    // Replaces only the SideColumn part, so the clip made in the constructor stays and takes the
    // node in.
    static_cast<SideColumn&>(side) = std::move(column);
    side.clip->addChild(side.node)->setY(HEADER_HEIGHT + GAP);
    side.node->on(EventType::CHANGE_VIEW, this,
                  [this, &side](const ColumnViewChange& change) { changeView(side, change); });
}

void ColumnLayout::close() {
    _collapse.cancel();
    Stage::instance().off(this);
    for (Side* side : {&_navigation, &_messenger}) {
        // A slide left running would still end in arrive() and announce SETTLED after the close.
        side->slide.kill();
        if (side->node)
            side->node->off(this);
    }
}

void ColumnLayout::collapseSoon() {
    _collapse.cancel();
    // Cleared before the delay begins, so that only a view chosen while it runs keeps its column
    // open.
    _navigation.chosen = _messenger.chosen = false;
    if (Platform::isIOS())
        collapse();
    else
        _collapse = delay(COLLAPSE_DELAY, {this, &ColumnLayout::collapse});
}

void ColumnLayout::collapse() {
    for (const Side* side : {&_navigation, &_messenger})
        if (side->view == ColumnView::NORMAL && !side->chosen)
            side->collapse();
}

void ColumnLayout::changeView(Side& side, const ColumnViewChange& change) {
    side.chosen = change.animate;
    side.view = change.targetView;
    side.slide.kill();
    if (!change.animate)
        return arrive(side);
    side.slide = Tween::to(side.node, SLIDE_SECONDS)
                     .x(restingX(side))
                     .ease(Ease::SINE_IN_OUT)
                     .onUpdate({this, &ColumnLayout::placeTabs})
                     .onComplete({this, [this, &side] { arrive(side); }});
}

void ColumnLayout::arrive(Side& side) {
    side.slide = {};
    side.node->setX(restingX(side));
    if (side.view == ColumnView::WINDOW)
        side.showWindow();
    dispatchEvent(SETTLED);
}

// A collapsed column keeps its width and is pushed out of its clip: the navigation goes to 5 + 40
// - 210 = -165 and shows its last 40. At a width of 1000 the messenger rests at 785 when open, at
// 955 when collapsed, and at 1000, wholly outside its clip, as a window.
double ColumnLayout::restingX(const Side& side) const {
    const double shown = side.view == ColumnView::NORMAL ? COLUMN_WIDTH : COLLAPSED_WIDTH;
    if (&side == &_navigation)
        return GAP + shown - COLUMN_WIDTH;
    return side.view == ColumnView::WINDOW ? _width : _width - GAP - shown;
}

void ColumnLayout::draw() {
    _navigation.clip->setClipRect(Rect{GAP, 0, COLUMN_WIDTH, _height});
    _messenger.clip->setClipRect(Rect{_width - GAP - COLUMN_WIDTH, 0, COLUMN_WIDTH, _height});
    for (const Side* side : {&_navigation, &_messenger}) {
        if (!side->node)
            continue;
        side->node->setSize(COLUMN_WIDTH, _height - HEADER_HEIGHT - 2 * GAP);
        if (!side->slide.running())
            side->node->setX(restingX(*side));
    }
    placeTabs();
}

// Needs the navigation's node; a missing messenger counts as the right edge. With both columns
// open at a width of 1080, the tabs reach from 220 to 860.
void ColumnLayout::placeTabs() {
    const double left = _navigation.node->x() + COLUMN_WIDTH + GAP;
    const double right = (_messenger.node ? _messenger.node->x() : _width) - GAP;
    _tabs->setX(left);
    _tabs->setSize(std::max(0.0, right - left), _height - 2 * GAP);
}

} // namespace qb
