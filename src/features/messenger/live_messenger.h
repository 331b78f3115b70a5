#pragma once

#include "model/fwd.h"
#include "model/view_modes.h"
#include "platform/tween/tween.h"
#include "ui/core/container.h"

namespace qb {

class ArrowButton;
class CallBar;
class ChatRouter;
class ConferenceColumn;
class ContactList;
class ContentTab;
class FriendPick;
class GroupPick;
class MemberPick;
class WorkerPick;
class GestureEvent;
class HBox;
class History;
class IconButton;
class LMChatForm;
class LMPanel;
class LMWindow;
class MessagesBoardList;
class UnreadSignals;
struct AMFResult;

/// The messenger column at the right edge of the workplace: the contact list with the Chat tab, the chat form, the
/// call bar and the collapsed strip. It lives from the loading of the user's data to the sign-out; without a
/// notification channel, or with one that failed to open at sign-in, it is built but never shown. Tab reads it
/// whole, as a column of its own (`Sprite::tabColumn`).
class LiveMessenger : public Container {
public:
    static constexpr ColumnView VIEW_NORMAL = ColumnView::NORMAL;
    static constexpr ColumnView VIEW_PANEL = ColumnView::PANEL;
    static constexpr ColumnView VIEW_WINDOW = ColumnView::WINDOW;
    static constexpr double PANEL_WIDTH = 40;
    static constexpr double CONTACTS_TOP = 25;
    static constexpr double FORM_HEIGHT = 50;

    LiveMessenger();

    ColumnView view() const { return _view; }
    const Ref<ContactList>& contactList() const { return _contactList; }
    const Ref<MessagesBoardList>& board() const { return _board; }
    const Ref<LMChatForm>& chatForm() const { return _chatForm; }
    const Ref<ContentTab>& chatTab() const { return _chatTab; }
    const Ref<LMPanel>& strip() const { return _strip; }
    const Ref<CallBar>& callBar() const { return _callBar; }
    /// In the Chat tab's header while a user is selected.
    const Ref<IconButton>& historyButton() const { return _historyButton; }
    ChatRouter& router() const { return *_router; }
    UnreadSignals& signals() const { return *_signals; }

    /// Toggles between the full column and the strip; any other view goes to the full column.
    void switchView(bool useEffect = true);
    /// Refreshes the account groups of the users.
    void updateGroups();
    void close();
    void setSize(double width, double height) override;

    void setChatCaption(const std::string& caption);
    void setChatCaptionColor(Color color);
    /// Opens the stored chat with the selected user, whose window leads on to every stored chat.
    void openHistory();
    /// Every stored chat: the one-to-one chats, the chat groups and the conversations of this session's calls.
    void openAllChats();
    void closeAllChats();

    /// Asks the workplace to move the column out of sight, which then calls `showWindow`.
    void requestWindow();
    /// Lends the contact list, the board, the chat form and Start Conference to the expanded window.
    void showWindow();
    /// Takes the lent parts back into the column.
    void closeWindow();

protected:
    void build() override;
    void draw() override;

private:
    void buildChat();
    void buildControls();
    void listen();
    void onGroups(const AMFResult& answer);
    void onSwipe(const GestureEvent& swipe);
    void finishSwitch();
    void onChangeUser();
    void onChangeUsersList();
    void onAddedToStage();
    void showConferenceInWindow();

    ColumnView _view = VIEW_NORMAL;
    Ref<Account> _groupsAccount;
    Ref<Sprite> _background;
    Ref<Container> _content;
    Ref<DisplayObject> _caption;
    Ref<ContactList> _contactList;
    Ref<ContentTab> _chatTab;
    Ref<IconButton> _historyButton;
    Ref<MessagesBoardList> _board;
    Ref<LMChatForm> _chatForm;
    Ref<CallBar> _callBar;
    Ref<LMPanel> _strip;
    Ref<ArrowButton> _bottomArrow;
    Ref<HBox> _collapseBox;
    Ref<ArrowButton> _topArrow;
    Ref<ChatRouter> _router;
    Ref<UnreadSignals> _signals;
    Ref<ConferenceColumn> _conferenceColumn;
    Ref<FriendPick> _friendPick;
    Ref<GroupPick> _groupPick;
    Ref<LMWindow> _expanded;
    Ref<History> _allChats;
    Ref<IconButton> _expandButton;
    Ref<MemberPick> _memberPick;
    Ref<WorkerPick> _workerPick;
    Tween _fade;
    bool _closed = false;
};

} // namespace qb
