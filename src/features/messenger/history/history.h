#pragma once

#include "base/value.h"
#include "model/fwd.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

#include <functional>

namespace qb {

class Button;
class Conversation;
class HBox;
class ListRenderer;
class MessagesList;
class TextField;
struct AMFResult;

template <class Renderer, class Base> class ListOf;
class List;

using Conversations = std::vector<Ref<Conversation>>;

/// Every chat of the signed-in user that has stored messages, one-to-one chats and conversations alike, and the
/// messages of the chosen one, five hundred a page.
class History : public Container, public IWindowContent {
public:
    static constexpr int PAGE_SIZE = 500;
    static constexpr double WIDTH = 700;
    static constexpr double HEIGHT = 600;

    /// Only these conversations can have rows.
    explicit History(Conversations conversations);

    /// What the window's close button calls; without one it closes the window.
    std::function<void()> closeHandler;
    void setWindow(const Ref<Window>& window) override;
    void close();

    int page() const { return _page; }
    const Ref<ListOf<ListRenderer, List>>& chats() const { return _chats; }
    const Ref<MessagesList>& messages() const { return _messages; }
    const Ref<Button>& nextButton() const { return _next; }
    const Ref<Button>& previousButton() const { return _previous; }
    bool showsNoMessages() const;

protected:
    void build() override;
    void draw() override;

private:
    void onMergedHistory(const AMFResult& answer);
    Ref<Conversation> conversationOf(Id id) const;
    void onChoice();
    void requestPage();
    void onPage(const AMFResult& answer, const Value& asked);
    Ref<User> authorOf(Id creator, const Ref<ListRenderer>& row) const;
    void onNext();
    void onPrevious();
    void resetPage();

    Conversations _conversations;
    int _page = 0;
    std::int64_t _total = 0;
    /// Counts the pages asked for, so that an answer for an earlier choice is known.
    int _asked = 0;
    Ref<TextField> _caption;
    Ref<HBox> _content;
    Ref<ListOf<ListRenderer, List>> _chats;
    Ref<MessagesList> _messages;
    Ref<TextField> _noMessages;
    Ref<Button> _next;
    Ref<Button> _previous;
    Ref<HBox> _pageRow;
};

} // namespace qb
