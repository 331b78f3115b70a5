/*
 * Draws one user's row and keeps it in step with the user: build subscribes to the user's fields,
 * and changes to them recolour the name, swap icon and picture, or rebuild the marks. Presses are
 * timed and counted into single, double and long clicks, with a delayed call deciding when a lone
 * click selects. The view mode chooses between call marks and a selection marker. remove takes
 * down the card, the timer, the picture and the subscriptions before it lets the user go.
 */
#include "features/messenger/rows/contact_list_renderer.h"

#include "ui/core/app_colors.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include "connections/hosts.h"
#include "features/messenger/rows/icon_message.h"
#include "features/messenger/rows/row_card.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/media/loader.h"
#include "platform/system/platform.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/lists/list_item.h"
#include "ui/core/app_times.h"
#include "ui/core/name_label.h"

namespace qb {
namespace {

constexpr double PICTURE_SIDE = 40;
constexpr double PICTURE_TOP = 5;
constexpr double PICTURE_CAPTION_GAP = 2;
constexpr double CALL_MARK_TOP = 5;
constexpr double LEADER_MARK_TOP = 25;
constexpr double MARK_RIGHT = 10;
constexpr double MARK_BESIDE_CALL = 10;
constexpr double MARK_BELOW_CALL = 10;
constexpr double CALL_MARK_WIDTH = 16;

Ref<IconButton> inertMark(const Icon& icon) {
    const auto mark = make<IconButton>(icon, icon);
    mark->useGlow = false;
    mark->setMouseEnabled(false);
    mark->setMouseChildren(false);
    return mark;
}

// One card maker serves all rows. As a function-local static it is constructed on first use, so it
// exists whenever setUserCard is called.
ContactListRenderer::UserCard& userCard() {
    static ContactListRenderer::UserCard card;
    return card;
}

} // namespace

void ContactListRenderer::setUserCard(UserCard card) {
    userCard() = std::move(card);
}

ContactListRenderer::ContactListRenderer(const ListItem& item)
    : LMRenderer(item), _user(item.data.as<User>()), _icon(IconAssets::USER_ICON_BW, IconAssets::USER_ICON_COLOR) {}

void ContactListRenderer::build() {
    LMRenderer::build();
    _icon.addTo(*this);
    if (!_user)
        return;
    // One method watches one field, so the second field of each pair goes through a function of its own.
    _user->addHandler(this, &ContactListRenderer::applyOnline, "online");
    _user->addHandler(
        this, [this] { applyOnline(); }, "color");
    _user->addHandler(this, &ContactListRenderer::applyMessage, "message");
    _user->addHandler(this, &ContactListRenderer::refreshCallMarks, "call");
    _user->addHandler(
        this, [this] { onLeaderChange(); }, "leader");
    _user->addHandler(this, &ContactListRenderer::applyName, "name");
    _user->addHandler(this, &ContactListRenderer::loadPicture, "userpic");
    // The handlers cover later changes; these calls show the state the user already has. The call
    // marks come along through applyOnline.
    applyOnline();
    applyMessage();
    loadPicture();
}

void ContactListRenderer::setSelected(bool selected) {
    LMRenderer::setSelected(selected);
    _marker.setSelected(selected);
    applyOnline();
    // Selecting the row counts as reading: it clears the user's unread flag. Deselecting leaves
    // the flag as it is.
    if (selected && _user)
        _user->setMessage(false);
}

void ContactListRenderer::setCurrentMode(ContactListViewMode mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // The flag is written directly, so none of the effects of setSelected run. _mode is already
    // the new one here, because switchConferenceBtn decides by it.
    _selected = false;
    _marker.remove();
    switchConferenceBtn();
    if (const auto kind = markerFor(mode))
        _marker.show(*this, *kind, false);
    draw();
}

void ContactListRenderer::switchConferenceBtn() {
    if (_mode == ContactListViewMode::NORMAL)
        refreshCallMarks();
    else
        removeCallMarks();
}

void ContactListRenderer::addWindow() {
    // A card that was closed elsewhere may still be held in _card, so removed() is asked as well.
    // Without a user or a card maker nothing opens.
    if ((_card && !_card->removed()) || !_user || !userCard())
        return;
    _card = openRowCard(userCard()(_user), *this, _baseHeight);
    _card->on(MouseEvent::CLICK, this, &ContactListRenderer::removeWindow);
}

void ContactListRenderer::removeWindow() {
    // _card is emptied first, so a nested call during the removal finds nothing to close.
    if (const Ref<Window> card = std::exchange(_card, nullptr)) {
        card->off(this);
        WindowManager::removeWindow(card);
    }
}

void ContactListRenderer::remove() {
    removeWindow();
    // A click still waiting for its window must not select a row that is gone.
    _clickWindow.cancel();
    LMRenderer::remove();
    stopPicture();
    if (_user)
        _user->removeHandlers(this);
    removeCallMarks();
    _user = nullptr;
}

void ContactListRenderer::applyName() {
    _txt->setText(_user->name());
    applyOnline();
}

void ContactListRenderer::applyOnline() {
    if (!_user)
        return;
    const bool online = _user->online();
    _txt->setTextColor(online ? _user->color() : AppColors::TEXT);
    // A picture replaces the icon and shows presence by turning grey when offline; without one the
    // icon is lit or unlit instead.
    if (_picture)
        _icon.hide();
    else
        _icon.setLit(online);
    if (_picture)
        _picture->setFilters(online ? Filters{} : Filters{ColorMatrixFilter::grey()});
    refreshCallMarks();
}

void ContactListRenderer::applyMessage() {
    if (_user->message() || showMessage())
        showMessageIcon();
    else
        hideMessageIcon();
}

void ContactListRenderer::loadPicture() {
    stopPicture();
    // Runs after the old picture is dropped, so presence goes back to the icon while a new one
    // loads, and stays there when userpic is empty.
    applyOnline();
    if (!_user || _user->userpic().empty())
        return;
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &ContactListRenderer::onPicture);
    _loader->load(Hosts::smallUserpicUrl(_user->userpic()));
}

void ContactListRenderer::stopPicture() {
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
    if (const auto picture = std::exchange(_picture, nullptr))
        removeChild(picture);
}

void ContactListRenderer::onPicture() {
    // If the load brought no content, the row simply keeps its icon.
    _picture = std::exchange(_loader, nullptr)->content();
    if (!_picture)
        return;
    addChildAt(_picture, getChildIndex(_icon.lowest()));
    _picture->setWidth(PICTURE_SIDE);
    _picture->setHeight(PICTURE_SIDE);
    _picture->setPosition(RowIcon::LEFT, PICTURE_TOP);
    _picture->setAlpha(0);
    Tween::to(_picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    // With _picture now set, this hides the icon and applies the grey filter; draw then moves the
    // caption to the picture's right.
    applyOnline();
    draw();
}

void ContactListRenderer::refreshCallMarks() {
    // Marks are rebuilt from nothing, so repeated calls never stack them. In a call, a user
    // without sync gets the call mark, plus the leader mark if conferens is set; one with sync
    // gets the leader mark alone.
    removeCallMarks();
    if (!_user || !_user->call() || _mode != ContactListViewMode::NORMAL)
        return;
    if (!_user->sync) {
        _callMark = inertMark(IconAssets::ACTION_VIDEOCHAT_WHITE_SM_ICON);
        addChild(_callMark);
        if (_user->conferens)
            addLeaderMark();
    } else {
        addLeaderMark();
    }
    draw();
}

void ContactListRenderer::addLeaderMark() {
    _leaderMark = inertMark(IconAssets::CONFERENCE_LEADER_BLUE_SM_ICON);
    addChild(_leaderMark);
    // The mark is added for non-leaders too, only invisible, which is why markPosition checks
    // visible() and not just the pointer.
    _leaderMark->setVisible(_user->isConferenceLeader());
}

void ContactListRenderer::rebuildLeaderMark() {
    if (const auto removed = std::exchange(_leaderMark, nullptr))
        removeChild(removed);
    if (_user && _user->call())
        addLeaderMark();
    draw();
}

void ContactListRenderer::removeCallMarks() {
    for (Ref<IconButton>* mark : {&_callMark, &_leaderMark})
        if (const auto removed = std::exchange(*mark, nullptr))
            removeChild(removed);
}

void ContactListRenderer::downHandler(MouseEvent& event) {
    _pressedAt = Clock::elapsed();
    // Kept from the press because a single click takes effect only later, when the keys may be up
    // again.
    _modifierAtPress = event.shiftKey || event.ctrlKey;
}

void ContactListRenderer::upHandler(MouseEvent&) {
    _clickWindow.cancel();
    // A release 450 ms after the press is long, one at exactly 400 ms still short. A long one also
    // drops an earlier click that was waiting. On mobile it toggles the selection at once;
    // elsewhere it only reports LONG_CLICK.
    if (Clock::elapsed() - _pressedAt > CLICK_WINDOW_MS) {
        _shortClicks = 0;
        if (!Platform::isMobile())
            return void(dispatchEvent(LONG_CLICK));
        setSelected(!_selected);
        _isLongTap = true;
        return void(dispatchEvent(Event::SELECT));
    }
    // Each short release restarts the window. The second reports a double click immediately; a
    // third in the same run raises the count to 3 and reports nothing.
    _clickWindow = delay(CLICK_WINDOW_MS, {this, &ContactListRenderer::onClickWindowEnd});
    if (++_shortClicks == 2)
        dispatchEvent(DOUBLE_CLICK);
}

void ContactListRenderer::finishClick() {
    if (!_clickWindow.pending())
        return;
    // Cancelled first, so the same click can't take effect twice.
    _clickWindow.cancel();
    onClickWindowEnd();
}

void ContactListRenderer::onClickWindowEnd() {
    // Only a lone click selects; after a double click the count is just reset.
    if (std::exchange(_shortClicks, 0) != 1)
        return;
    setSelected(!_selected);
    // A click with Shift or Ctrl is passed on as a long tap, set before SELECT so that listeners
    // can read it.
    _isLongTap = _modifierAtPress;
    dispatchEvent(Event::SELECT);
}

double ContactListRenderer::captionX() const {
    return _picture ? RowIcon::LEFT + PICTURE_SIDE + PICTURE_CAPTION_GAP : _icon.captionX();
}

double ContactListRenderer::captionEnd() const {
    // A shown marker takes precedence: it is placed here, and the result bounds the caption.
    // Otherwise the caption stops short of the message mark, if there is one.
    if (_marker.shown())
        return _marker.place(_width, _baseHeight);
    return iconMessage() ? markPosition().x - MARK_MARGIN : LMRenderer::captionEnd();
}

Point ContactListRenderer::markPosition() const {
    Point place = LMRenderer::markPosition();
    if (!_callMark)
        return place;
    // In a row 250 wide callX is 250 - 10 - 16 = 224. With a visible leader mark below the call
    // mark, the message mark goes to the left of both, ending at 214; otherwise it moves 10 down
    // from its usual place.
    const double callX = _width - MARK_RIGHT - CALL_MARK_WIDTH;
    if (_leaderMark && _leaderMark->visible())
        return {callX - MARK_BESIDE_CALL - IconMessage::WIDTH, place.y};
    return {place.x - MARK_MARGIN, place.y + MARK_BELOW_CALL};
}

void ContactListRenderer::draw() {
    _txt->setX(captionX());
    LMRenderer::draw();
    _icon.place(_baseHeight);
    // The marks are aligned to the right edge, the leader mark 20 below the call mark, and follow
    // the row's width at each draw.
    if (_callMark)
        _callMark->setPosition(_width - MARK_RIGHT - _callMark->width(), CALL_MARK_TOP);
    if (_leaderMark)
        _leaderMark->setPosition(_width - MARK_RIGHT - _leaderMark->width(), LEADER_MARK_TOP);
}

} // namespace qb
