/*
 * Draws a chat group's row and runs its hover card and its delete marker. Rolling over starts a
 * delay that ends in showCard, and rolling out or removing the row goes through removeCard, which
 * undoes either stage. The mode decides what a click means and whether the marker is there, and
 * the marker in turn shortens the caption.
 */
#include "features/messenger/rows/group_chat_renderer.h"

#include "features/messenger/cards/chat_room_details.h"
#include "features/messenger/rows/row_card.h"
#include "model/messenger/abstract_group.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/lists/list_item.h"
#include "ui/core/name_label.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {

GroupChatRenderer::GroupChatRenderer(const ListItem& item)
    : LMRenderer(item), _group(item.data.as<AbstractGroup>()),
      _icon(IconAssets::GROUP_ICON_CLASS, IconAssets::GROUP_BLUE_ICON_CLASS) {}

void GroupChatRenderer::build() {
    LMRenderer::build();
    _icon.addTo(*this);
    on(MouseEvent::ROLL_OVER, this, &GroupChatRenderer::onRollOver);
    on(MouseEvent::ROLL_OUT, this, &GroupChatRenderer::removeCard);
}

// A dialog's mode ticks rows; the card would stand over the dialog's window.
void GroupChatRenderer::onRollOver() {
    if (_mode == ContactListViewMode::NORMAL && !_card)
        _cardDelay = delay(CARD_DELAY_MS, {this, &GroupChatRenderer::showCard});
}

// The details are made first because the window is built around them, and they get the window
// afterwards through setWindow.
void GroupChatRenderer::showCard() {
    const auto details = make<ChatRoomDetails>(_group);
    _card = openRowCard(details, *this, _baseHeight);
    details->setWindow(_card);
}

// Covers both stages of the hover: a pointer that leaves after 300 ms cancels the pending call,
// one that leaves after 700 ms closes the open card. _card is emptied before the window goes, so a
// repeated call finds nothing to remove.
void GroupChatRenderer::removeCard() {
    _cardDelay.cancel();
    if (const Ref<Window> card = std::exchange(_card, nullptr))
        WindowManager::removeWindow(card);
}

void GroupChatRenderer::remove() {
    removeCard();
    LMRenderer::remove();
}

void GroupChatRenderer::setHasUnreadMessage(bool unread) {
    _hasUnreadMessage = unread;
    if (unread)
        showMessageIcon();
}

void GroupChatRenderer::setCurrentMode(ContactListViewMode mode) {
    if (mode == _mode)
        return;
    // A tick does not carry over from one mode to the next, so the selection is cleared and the
    // old marker dropped before a new one is shown unselected.
    _mode = mode;
    _selected = false;
    _marker.remove();
    if (mode == ContactListViewMode::DELETE_USER)
        _marker.show(*this, RowMarker::Kind{{&IconAssets::DELETE_MARKER_UP, &IconAssets::DELETE_MARKER_DOWN}}, false);
    draw();
}

void GroupChatRenderer::setSelected(bool selected) {
    LMRenderer::setSelected(selected);
    _marker.setSelected(selected);
    _icon.setLit(selected);
}

// In "normal" a click chooses the group's chat and so keeps it chosen; in a dialog's mode it toggles a tick.
void GroupChatRenderer::clickHandler() {
    setSelected(_mode == ContactListViewMode::NORMAL || !_selected);
    // Sent after the state has changed, so a listener that reads the selection gets the new value.
    dispatchEvent(Event::SELECT);
}

double GroupChatRenderer::captionEnd() const {
    // Asking for the caption's end also moves the marker into place, so each draw realigns it.
    return _marker.shown() ? _marker.place(_width, _baseHeight) : LMRenderer::captionEnd();
}

void GroupChatRenderer::draw() {
    // Must come before the base draw, which takes the caption's width from its x.
    _txt->setX(_icon.captionX());
    LMRenderer::draw();
    _icon.place(_baseHeight);
}

} // namespace qb
