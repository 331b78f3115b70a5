/*
 * Shows the stored messages between the signed-in user and one other, and in the same transcript
 * the conferences picked in the choice box. Building the window asks for page 0; its answer fills
 * the first entry of the box and then sends the request for the conferences, so entry 0 stands for
 * the direct chat. Page answers are kept by number, which lets the page buttons go back over them
 * without asking the server again. A higher page number means older messages.
 */
#include "features/messenger/history/history_user.h"

#include "base/rich_text.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/messenger/chat/text_messages.h"
#include "features/messenger/history/history_frame.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <algorithm>

namespace qb {
namespace {

using history_frame::CAPTION_Y;
using history_frame::MARGIN;

constexpr double CHOICE_Y = 28;
constexpr double CHOICE_WIDTH = 120;
constexpr double CHOICE_HEIGHT = 36;
constexpr double SEPARATOR_BELOW_CAPTION = 50;
constexpr double TRANSCRIPT_GAP = 5;
constexpr double TRANSCRIPT_WIDTH = 670;
constexpr double TRANSCRIPT_BOTTOM_SPACE = 50;
constexpr Size BUTTON_SIZE{55, DefaultSizes::FORM_BUTTON_HEIGHT};
constexpr double ALL_CHATS_WIDTH = 90;
constexpr double WIDTH_PER_MEMBER = 80;
constexpr std::size_t FEWEST_MEMBERS = 2;

RichText labelOf(const std::vector<Ref<User>>& users) {
    RichText label;
    for (const Ref<User>& user : users)
        label += colored(user->name(), user->color()) + " ";
    return label;
}

// Members come as users once the answer is converted; a bare record is made into one.
std::vector<Ref<User>> membersOf(const Value& record) {
    std::vector<Ref<User>> members;
    // An item that is neither a User nor a record with an id is passed over.
    for (const Value& item : record["members"].items())
        if (Ref<User> user = item.as<User>())
            members.push_back(std::move(user));
        else if (item.has("id"))
            members.push_back(make<User>(item));
    // Sorted by name, so the label in the choice box does not depend on the order in which the
    // answer lists the members.
    std::ranges::sort(members, [](const Ref<User>& a, const Ref<User>& b) { return a->name() < b->name(); });
    return members;
}

} // namespace

HistoryUser::HistoryUser(Ref<User> user) : _user(std::move(user)) {}

void HistoryUser::build() {
    Container::build();
    _caption = history_frame::addCaption(*this, "HISTORY " + toUpperCase(_user->name()));
    _caption->setName("historyCaption");
    _choice = make<ComboBox>();
    _choice->setName("historyChoice");
    _choice->setSize(CHOICE_WIDTH, CHOICE_HEIGHT);
    _choice->on(Event::CHANGE, this, &HistoryUser::onChoice);
    _allChats = make<Button>("All chats");
    _allChats->setSize(ALL_CHATS_WIDTH, CHOICE_HEIGHT);
    _allChats->setVisible(false);
    _allChats->on(MouseEvent::CLICK, this, &HistoryUser::onAllChats);
    // The choice of chat keeps to the left margin and "All chats" to the right one, however wide the choice grows.
    _choiceRow = add<HBox>();
    _choiceRow->setPadding(static_cast<int>(MARGIN), 0);
    _choiceRow->setElements({_choice, make<EmptySpace>(), _allChats});
    _transcript = add<TextMessages>();
    _transcript->setName("historyTranscript");
    _noMessages = history_frame::addNoMessages(*this);
    _earlier = history_frame::makePageButton("Earlier", BUTTON_SIZE);
    _later = history_frame::makePageButton("Later", BUTTON_SIZE);
    _pageRow = history_frame::addPageRow(*this, _earlier, _later);
    // Both stay disabled until an answer has told how many messages there are.
    for (const Ref<Button>& button : {_earlier, _later})
        button->setEnabled(false);
    _earlier->on(MouseEvent::CLICK, this, &HistoryUser::onEarlier);
    _later->on(MouseEvent::CLICK, this, &HistoryUser::onLater);
    setSize(WIDTH, HEIGHT);
    requestPage(0);
}

void HistoryUser::draw() {
    _caption->setPosition((_width - _caption->width()) / 2, CAPTION_Y);
    _choiceRow->setY(CHOICE_Y);
    _choiceRow->setSize(_width, CHOICE_HEIGHT);
    // With a caption 20 high the rule stands at 8 + 20 + 50 = 78 and the transcript starts at 83.
    // In a window 645 high it ends at 595, which leaves it 512.
    const double separator = CAPTION_Y + _caption->height() + SEPARATOR_BELOW_CAPTION;
    history_frame::drawFrame(*this, separator);
    const double top = separator + TRANSCRIPT_GAP;
    const double bottom = _height - TRANSCRIPT_BOTTOM_SPACE;
    _transcript->setPosition((_width - TRANSCRIPT_WIDTH) / 2, top);
    _transcript->setSize(TRANSCRIPT_WIDTH, bottom - top);
    _noMessages->setPosition(_transcript->x() + TextMessages::TEXT_X, top);
    _pageRow->setY(bottom + TRANSCRIPT_GAP);
    _pageRow->setSize(_width, BUTTON_SIZE.height);
}

// The button is made in build, so this may be called once build has run and not before.
void HistoryUser::setAllChatsHandler(std::function<void()> handler) {
    _allChatsHandler = std::move(handler);
    _allChats->setVisible(_allChatsHandler != nullptr);
}

// This window goes first: the other one takes its place.
void HistoryUser::onAllChats() {
    if (const Ref<Window> hosting = window())
        WindowManager::removeWindow(hosting);
    if (_allChatsHandler)
        _allChatsHandler();
}

bool HistoryUser::showsNoMessages() const {
    return _noMessages->visible();
}

void HistoryUser::requestPage(int page) {
    // The page number travels with the request and comes back to onPage as its second argument.
    // The server is asked by offset and count: page 2 asks for 100 messages from offset 200.
    amfService().addRequestWithCompleteParams(AMFServiceMethod::GET_USER_HISTORY, {this, &HistoryUser::onPage}, {},
                                              Value(page), _user->id, page * PAGE_SIZE, PAGE_SIZE);
}

void HistoryUser::onPage(const AMFResult& answer, const Value& pageValue) {
    // A failed answer leaves _page, the transcript and the buttons as they were, since _page moves
    // when a page arrives and not when it is asked for. If page 0 fails, the conferences are not
    // asked for either.
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    const int page = pageValue.toInt();
    _pages[page] = answer.data;
    _page = page;
    showPage(answer.data);
    // Page 0 is requested by build alone, so what follows runs once and the choice box gets a
    // single entry for the direct chat.
    if (page != 0)
        return;
    _choice->addItem(labelOf({_user}), answer.data);
    _choice->setSelectedIndex(0);
    amfService().addRequest(AMFServiceMethod::GET_USER_CONFERENCES_HISTORY, {this, &HistoryUser::onConferences}, {},
                            Value::list({Value(_user->id), Value(UserInfo::userId())}));
}

void HistoryUser::onConferences(const AMFResult& answer) {
    std::size_t largest = FEWEST_MEMBERS;
    if (answer.ok()) {
        for (const Value& record : answer.data.items()) {
            // A conference without stored messages gets no entry.
            if (record["messages"].size() == 0)
                continue;
            const std::vector<Ref<User>> members = membersOf(record);
            largest = std::max(largest, members.size());
            _choice->addItem(labelOf(members), record);
        }
    }
    // The box grows with the largest member list: 80 for each member, so 160 for two, 240 for
    // three, and from nine on the transcript's 670 as the limit. A failed or empty answer still
    // gives it the width for two.
    _choice->setSize(std::min(TRANSCRIPT_WIDTH, WIDTH_PER_MEMBER * static_cast<double>(largest)), CHOICE_HEIGHT);
}

void HistoryUser::showMessages(const Value& entries) {
    const Ref<User> me = UserInfo::user();
    Messages messages;
    // Entries come newest first and the transcript wants the oldest first, so the loop runs
    // backwards: 2, 1, 0 for three entries. The test comes before the decrement takes effect, so
    // an empty list does not enter the loop although the index is unsigned.
    for (std::size_t index = entries.size(); index-- > 0;) {
        const Value& entry = entries[index];
        const Id creator = entry["creator_id"].toId();
        // An entry whose creator is neither of the two users gets no author and is left out.
        const Ref<User> author = creator == me->id ? me : creator == _user->id ? _user : nullptr;
        if (author)
            messages.push_back(make<Message>(author, entry["name"].text(), Date::parseUTC(entry["created"].text())));
    }
    _transcript->replaceHistory(messages);
    // Judged by what the transcript holds and not by the answer, so the note also shows when each
    // entry was left out.
    _noMessages->setVisible(_transcript->items().empty());
}

void HistoryUser::showPage(const Value& reply) {
    const Value& messages = reply["messages"];
    showMessages(messages);
    const std::int64_t total = history_frame::totalOf(reply);
    // Without a total the messages at hand count as the whole chat: 100 of them on page 0 give 100
    // < 100, and "Earlier" stays disabled.
    _total = total != 0 ? total : static_cast<std::int64_t>(messages.size());
    updateButtons();
    _transcript->scrollToBottom();
}

void HistoryUser::updateButtons() {
    _earlier->setEnabled(history_frame::hasPageAfter(_page, PAGE_SIZE, _total));
    _later->setEnabled(_page > 0);
}

void HistoryUser::onEarlier() {
    if (!_earlier->enabled())
        return;
    const int earlier = _page + 1;
    // A page seen before is shown from _pages at once. Otherwise _page stays where it is until the
    // answer arrives.
    if (const auto kept = _pages.find(earlier); kept != _pages.end()) {
        _page = earlier;
        return showPage(kept->second);
    }
    requestPage(earlier);
}

void HistoryUser::onLater() {
    if (!_later->enabled())
        return;
    --_page;
    // The lookup finds its page because pages are reached one at a time from 0 upwards and each
    // answer is stored before it is shown.
    showPage(_pages.at(_page));
}

void HistoryUser::onChoice() {
    const std::any& data = _choice->provider().at(_choice->selectedIndex()).data;
    // The pointer form of any_cast gives null for an entry that carries something else, where the
    // reference form would throw.
    const Value* record = std::any_cast<Value>(&data);
    if (!record)
        return;
    _page = 0;
    // Entry 0 carries the whole answer for page 0, with its total, so paging starts over from the
    // newest messages.
    if (_choice->selectedIndex() == 0)
        return showPage(*record);
    showMessages((*record)["messages"]);
    // A conference record brings its messages in one piece. A total of 0 together with page 0
    // disables both page buttons.
    _total = 0;
    updateButtons();
    _transcript->scrollToBottom();
}

} // namespace qb
