#pragma once

#include "base/value.h"
#include "model/fwd.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

#include <functional>
#include <map>

namespace qb {

class Button;
class ComboBox;
class HBox;
class TextField;
class TextMessages;
struct AMFResult;

/// The stored chat with one other user, a hundred messages a page, and the chats of the conferences that both took
/// part in, chosen in a box above the transcript.
class HistoryUser : public Container, public IWindowContent {
public:
    static constexpr int PAGE_SIZE = 100;
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 645;

    explicit HistoryUser(Ref<User> user);

    const Ref<User>& user() const { return _user; }
    int page() const { return _page; }
    const Ref<TextMessages>& transcript() const { return _transcript; }
    const Ref<ComboBox>& choice() const { return _choice; }
    const Ref<Button>& earlierButton() const { return _earlier; }
    const Ref<Button>& laterButton() const { return _later; }
    bool showsNoMessages() const;
    /// Shows "All chats" at the top right, which calls this; without one the button is hidden.
    void setAllChatsHandler(std::function<void()> handler);

protected:
    void build() override;
    void draw() override;

private:
    void requestPage(int page);
    void onPage(const AMFResult& answer, const Value& page);
    void onConferences(const AMFResult& answer);
    void showPage(const Value& reply);
    void showMessages(const Value& entries);
    void updateButtons();
    void onEarlier();
    void onLater();
    void onChoice();
    void onAllChats();

    Ref<User> _user;
    int _page = 0;
    std::int64_t _total = 0;
    std::map<int, Value> _pages;
    Ref<TextField> _caption;
    Ref<HBox> _choiceRow;
    Ref<ComboBox> _choice;
    Ref<TextMessages> _transcript;
    Ref<TextField> _noMessages;
    Ref<Button> _earlier;
    Ref<Button> _later;
    Ref<HBox> _pageRow;
    Ref<Button> _allChats;
    std::function<void()> _allChatsHandler;
};

} // namespace qb
