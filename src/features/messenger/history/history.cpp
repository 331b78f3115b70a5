/*
 * Shows the chats of the merged history on the left and the chosen chat's messages, page by page,
 * on the right. build asks for the chats, and onMergedHistory fills the list and chooses the first
 * row. A choice or a page step goes through requestPage, whose answer comes to onPage. Both share
 * _asked, a number that grows with each request and on close, so that an answer that is no longer
 * wanted is recognised and dropped.
 */
#include "features/messenger/history/history.h"

#include "base/lists.h"
#include "base/rich_text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/messenger/history/conversation_renderer.h"
#include "features/messenger/history/history_frame.h"
#include "features/messenger/history/messages_list.h"
#include "model/data_base.h"
#include "model/messenger/conversation.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/display_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list_of.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

using history_frame::MARGIN;

constexpr double CONTENT_TOP = 45;
constexpr double CHATS_WIDTH = 240;
/// Between the list of chats and the messages, with the rule between them.
constexpr int CHATS_TO_MESSAGES = 3;
// Holds the page buttons: a gap of 15 and a height of 30 take 45 of it.
constexpr double BOTTOM_SPACE = 50;
constexpr double BUTTONS_GAP = 15;
constexpr Size BUTTON_SIZE{70, 30};
constexpr double TEXT_INSET = 8;
constexpr const char* USER_ITEM = "user";

RichText namesOf(const Users& members) {
    RichText names;
    for (const Ref<User>& member : members)
        names += (names.empty() ? RichText() : RichText(", ")) + escaped(member->name());
    // Each name is escaped before it joins the rich text, so markup characters in a name show as
    // text. The comma goes before every name but the first.
    return names;
}

} // namespace

History::History(Conversations conversations) : _conversations(std::move(conversations)) {}

void History::build() {
    Container::build();
    _caption = history_frame::addCaption(*this, "HISTORY");
    _chats = make<ListOf<ListRenderer, List>>();
    _chats->setName("historyChats");
    _chats->setFixedWidth(CHATS_WIDTH);
    _chats->setVAlign(LayoutTypes::JUSTIFY);
    _chats->on(Event::CHANGE, this, &History::onChoice);
    _messages = make<MessagesList>();
    _messages->setName("historyMessages");
    _messages->setUseDarkColors(true);
    _messages->setHAlign(LayoutTypes::JUSTIFY);
    _messages->setVAlign(LayoutTypes::JUSTIFY);
    // The chats and the messages share the band between the rules, from margin to margin.
    _content = add<HBox>();
    _content->setPadding(static_cast<int>(MARGIN), 0);
    _content->setGap(CHATS_TO_MESSAGES);
    _content->setElements({_chats, _messages});
    _noMessages = history_frame::addNoMessages(*this);
    _noMessages->setVisible(false);
    _next = history_frame::makePageButton("Next", BUTTON_SIZE);
    _previous = history_frame::makePageButton("Previous", BUTTON_SIZE);
    _pageRow = history_frame::addPageRow(*this, _previous, _next);
    for (const Ref<Button>& button : {_next, _previous})
        button->setVisible(false);
    _next->on(MouseEvent::CLICK, this, &History::onNext);
    _previous->on(MouseEvent::CLICK, this, &History::onPrevious);
    setSize(WIDTH, HEIGHT);
    // Leaving the stage by any route cleans up as closing does.
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &History::close);
    // Asked for last, when the controls that the answer fills exist.
    amfService().addRequest(AMFServiceMethod::GET_MERGED_HISTORY, {this, &History::onMergedHistory}, {});
}

void History::draw() {
    const double bottom = _height - BOTTOM_SPACE;
    // The upright rule falls inside the gap between the columns, which runs from 240 to 243 past
    // the margin; the rule stands at 241.
    history_frame::drawFrame(*this, CONTENT_TOP - 1)
        .moveTo(MARGIN + CHATS_WIDTH + 1, CONTENT_TOP)
        .lineTo(MARGIN + CHATS_WIDTH + 1, bottom);
    _caption->setPosition(MARGIN, history_frame::CAPTION_Y);
    _content->setY(CONTENT_TOP);
    _content->setSize(_width, bottom - CONTENT_TOP);
    _noMessages->setPosition(_messages->x() + TEXT_INSET, CONTENT_TOP);
    _pageRow->setY(bottom + BUTTONS_GAP);
    _pageRow->setSize(_width, BUTTON_SIZE.height);
}

void History::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    if (!window)
        return;
    // A closeHandler set by the host takes the place of close. It is read when the window closes,
    // so it may be set after the window is.
    window->closeHanlder = {this, [this] {
                                if (closeHandler)
                                    return closeHandler();
                                close();
                            }};
}

void History::close() {
    // Removing the window takes this off the stage, which would call close again if the listener
    // were still there.
    off(DisplayEvent::REMOVED_FROM_STAGE, this);
    // A page still under way no longer matches and is dropped when it arrives.
    ++_asked;
    if (const Ref<Window> hosting = std::exchange(_window, {}).lock())
        WindowManager::removeWindow(hosting);
    _chats->removeAll();
    _messages->removeAll();
    closeHandler = nullptr;
    _conversations.clear();
}

bool History::showsNoMessages() const {
    return _noMessages->visible();
}

void History::onMergedHistory(const AMFResult& answer) {
    // A refusal shows its message and leaves the list of chats empty.
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    for (const Value& item : answer.data.items()) {
        // A user item arrives converted into a user.
        const Ref<User> named = item.as<User>();
        const Id id = named ? named->id : item["id"].toId();
        if (named || item["itemType"].text() == USER_ITEM) {
            // Only users that DataBase lists get a row; likewise, a conversation below gets one
            // only if it was handed to the constructor.
            const Ref<User> user = findFirst(DataBase::users(), [&](const Ref<User>& one) { return one->id == id; });
            if (user)
                _chats->addItem(ListItem{escaped(user->name()), Value(user)});
        } else if (const Ref<Conversation> conversation = conversationOf(id)) {
            _chats->addItem<ConversationRenderer>(namesOf(conversation->members), conversation);
        }
    }
    // Without chats there is nothing to choose, and no page is asked for.
    if (_chats->length() == 0)
        return;
    _chats->setSelectedIndex(0);
    onChoice();
}

Ref<Conversation> History::conversationOf(Id id) const {
    return findFirst(_conversations, [&](const Ref<Conversation>& one) { return one->id == id; });
}

// Clears what belongs to the chat before, so that neither its messages nor its buttons show while
// the new answer is awaited.
void History::resetPage() {
    _total = 0;
    _next->setVisible(false);
    _previous->setVisible(false);
    _messages->removeAll();
    _noMessages->setVisible(false);
}

void History::onChoice() {
    // Set before requestPage, which works out the offset from it.
    _page = 0;
    resetPage();
    requestPage();
}

void History::requestPage() {
    const Ref<ListRenderer> row = _chats->selectedItem();
    // Raised even when no row is selected, so an answer still under way is not shown then either.
    ++_asked;
    if (!row)
        return;
    const AMFRequest::CompleteHandler onAnswer{this, &History::onPage};
    // The request's number travels with it and comes back to onPage as `asked`. The last argument
    // is the offset of the page's first message: 0 for page 0, twice PAGE_SIZE for page 2.
    if (const auto conversationRow = row.as<ConversationRenderer>())
        return amfService().addRequestWithCompleteParams(AMFServiceMethod::GET_CONFERENCE_HISTORY, onAnswer, {},
                                                         Value(_asked), conversationRow->conversation()->id,
                                                         _page * PAGE_SIZE);
    amfService().addRequestWithCompleteParams(AMFServiceMethod::GET_USER_HISTORY, onAnswer, {}, Value(_asked),
                                              row->data().as<User>()->id, _page * PAGE_SIZE);
}

// Finds the author among the chat's own people: the signed-in user, the conversation's members, or
// the one user of a user row. Null for anybody else, and onPage then leaves the message out.
Ref<User> History::authorOf(Id creator, const Ref<ListRenderer>& row) const {
    if (creator == UserInfo::userId())
        return UserInfo::user();
    if (const auto conversationRow = row.as<ConversationRenderer>())
        return findFirst(conversationRow->conversation()->members,
                         [&](const Ref<User>& member) { return member->id == creator; });
    const Ref<User> user = row->data().as<User>();
    return user && user->id == creator ? user : nullptr;
}

// The service stores its times in UTC; the rows show them in the device's zone.
void History::onPage(const AMFResult& answer, const Value& asked) {
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    const Ref<ListRenderer> row = _chats->selectedItem();
    // If request 5 follows request 4 before 4 is answered, the answer to 4 is dropped here, and
    // its messages do not land in the wrong chat.
    if (asked.toInt() != _asked || !row)
        return;
    for (const Value& entry : answer.data["messages"].items())
        if (const Ref<User> author = authorOf(entry["creator_id"].toId(), row))
            _messages->addMessage(make<Message>(author, entry["name"].text(), Date::parseUTC(entry["created"].text())));
    // Goes by the rows added, so a page whose authors are all unknown counts as empty too.
    _noMessages->setVisible(_messages->length() == 0);
    _total = history_frame::totalOf(answer.data);
    _next->setVisible(history_frame::hasPageAfter(_page, PAGE_SIZE, _total));
    _previous->setVisible(_page > 0);
}

void History::onNext() {
    ++_page;
    // onPage only appends, so the page before must be gone first.
    _messages->removeAll();
    requestPage();
}

void History::onPrevious() {
    // Keeps the page, and with it the offset, from going below 0.
    if (_page == 0)
        return;
    --_page;
    _messages->removeAll();
    requestPage();
}

} // namespace qb
