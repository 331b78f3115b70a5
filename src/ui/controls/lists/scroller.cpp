/*
 * Builds a scroll bar from four replaceable pictures and puts it on its owner only while the
 * content overflows. The exact position and size are kept here, apart from the rounded or turned
 * values handed to `BaseScroller`. `fit` keeps neither height, so it has to be called again after
 * one changes.
 */
#include "ui/controls/lists/scroller.h"

#include "base/numbers.h"
#include "ui/assets/scroller_skins.h"

namespace qb {

namespace {

template <class Picture> Ref<DisplayObject> create() {
    return make<Picture>();
}

} // namespace

const Scroller::Skin Scroller::SKINS[] = {
    {"trackSkin", "assets.movieclips.ScrollerTrack_skin", &Scroller::_trackBtn, create<ScrollerTrackSkin>},
    {"upButtonSkin", "assets.movieclips.ScrollerButtonUp_skin", &Scroller::_upBtn, create<ScrollerButtonUpSkin>},
    {"downButtonSkin", "assets.movieclips.ScrollerButtonDown_skin", &Scroller::_downBtn,
     create<ScrollerButtonDownSkin>},
    {"barSkin", "assets.movieclips.ScrollerBar_skin", &Scroller::_barBtn, create<ScrollerBarSkin>},
};

Scroller::Scroller() {
    for (const Skin& skin : SKINS)
        setPart(skin.part, skin.create());
    _size = _startSize = {SCROLLER_THICKNESS, _trackBtn->height()};
    layOut();
}

bool Scroller::fit(Sprite& owner, const Ref<DisplayObject>& content, double contentHeight, double viewHeight,
                   double top) {
    const bool needed = contentHeight > viewHeight;
    // The range of the content's y: 300 of content in a view of 100 at top 0 goes from -200 to 0.
    // It is renewed even when the bar is already shown, as the heights may differ.
    if (needed)
        setScrollProperties(top + viewHeight - contentHeight, top);
    if (needed == (parent() == &owner))
        return needed;
    setScrollTarget(needed ? content : nullptr);
    setTouchTarget(needed ? &owner : nullptr);
    owner.setChildPresent(this, needed);
    if (!needed)
        content->setY(top);
    return needed;
}

void Scroller::setX(double x) {
    _position.x = x;
    BaseScroller::setX(roundHalfUp(x));
}

void Scroller::setY(double y) {
    _position.y = y;
    BaseScroller::setY(roundHalfUp(y));
}

void Scroller::setSize(double width, double height) {
    _size = {width, height};
    layOut();
}

void Scroller::setDirection(Direction direction) {
    if (std::exchange(_direction, direction) == direction)
        return;
    // Turn and mirror together swap the axes. The sizes swap as well, 15 by 100 becoming 100 by
    // 15, so the length stays 100 and the parts need no new layout.
    const bool horizontal = direction == Direction::HORIZONTAL;
    setRotation(horizontal ? -90 : 0);
    BaseScroller::setScaleX(horizontal ? -1 : 1);
    std::swap(_size.width, _size.height);
    std::swap(_startSize.width, _startSize.height);
}

void Scroller::layOut() {
    const double length = _direction == Direction::VERTICAL ? _size.height : _size.width;
    // Worked from the lower end up: with a length of 200 and arrows 15 high, they sit at 185 and
    // 170, and the track gets 170. A bar shorter than its arrows gets a track of 0.
    _downBtn->setY(length - _downBtn->height());
    _upBtn->setY(_downBtn->y() - _upBtn->height());
    _trackBtn->setHeight(std::max(0.0, _upBtn->y()));
    update();
}

void Scroller::setStyle(const std::string& style, const Ref<DisplayObject>& skin) {
    for (const Skin& known : SKINS)
        if (skin && known.style == style)
            setPart(known.part, skin);
    layOut();
}

void Scroller::setStyle(const std::string& style, const std::string& className) {
    for (const Skin& known : SKINS)
        if (known.className == className)
            setStyle(style, known.create());
}

Scroller::Styles Scroller::getStyleDefinition() {
    Styles styles;
    for (const Skin& skin : SKINS)
        styles[skin.style] = skin.className;
    return styles;
}

// An empty class name does not count, so a later table can still fill that style; if none does,
// the style stays in the result with an empty name.
Scroller::Styles Scroller::mergeStyles(const std::vector<Styles>& tables) {
    Styles merged;
    for (const Styles& table : tables)
        for (const auto& [style, className] : table)
            if (merged[style].empty())
                merged[style] = className;
    return merged;
}

} // namespace qb
