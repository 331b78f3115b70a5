#pragma once

#include "base/clock.h"
#include "features/messenger/rows/lm_renderer.h"
#include "features/messenger/rows/row_icon.h"
#include "features/messenger/rows/row_marker.h"
#include "model/fwd.h"
#include "model/view_modes.h"

#include <functional>

namespace qb {

class IconButton;
class Loader;
class Window;

/// The row of one user: presence, picture, unread mark, call marks, and the press gestures that select, long-click and
/// double-click.
class ContactListRenderer : public LMRenderer {
public:
    /// Bubbling mouse events, so that a tab listens once for all its rows. Their target is the row.
    static constexpr EventName<> LONG_CLICK{"longClick", Bubbles::YES};
    static constexpr EventName<> DOUBLE_CLICK{"dobleClick", Bubbles::YES};
    /// Releases at most this long after the press are clicks, and clicks this far apart make a double click.
    static constexpr double CLICK_WINDOW_MS = 400;

    /// Makes the card of a user; the settings plug theirs in.
    using UserCard = std::function<Ref<DisplayObject>(const Ref<User>&)>;
    static void setUserCard(UserCard card);

    explicit ContactListRenderer(const ListItem& item);

    const Ref<User>& user() const { return _user; }
    void setSelected(bool selected) override;
    /// The contact list's selection mode. A new one clears the selection flag and rebuilds the marker.
    ContactListViewMode currentMode() const { return _mode; }
    void setCurrentMode(ContactListViewMode mode);
    /// Outside "normal" the call marks give way to the marker.
    void switchConferenceBtn();
    void remove() override;
    /// Opens the user's card to the left of the row, unless it is open; a click on it closes it.
    void addWindow();
    void removeWindow();
    const Ref<Window>& card() const { return _card; }
    /// Lets a click that still waits to see whether a second one follows take effect now.
    void finishClick();

protected:
    void build() override;
    void draw() override;
    void downHandler(MouseEvent& event) override;
    void upHandler(MouseEvent& event) override;
    double captionEnd() const override;
    Point markPosition() const override;

    /// The call and leader marks; a row without them overrides this with nothing.
    virtual void refreshCallMarks();
    void removeCallMarks();
    /// What a change of "leader" does: here the whole call-mark refresh.
    virtual void onLeaderChange() { refreshCallMarks(); }
    /// Takes the leader mark away and adds it again while the user is in the call.
    void rebuildLeaderMark();

    /// The marker of a mode, if the row shows one in it.
    virtual std::optional<RowMarker::Kind> markerFor(ContactListViewMode) const { return std::nullopt; }

    Ref<User> _user;

private:
    void applyOnline();
    void applyMessage();
    void applyName();
    void loadPicture();
    void stopPicture();
    void onPicture();
    void addLeaderMark();
    void onClickWindowEnd();
    double captionX() const;

    RowIcon _icon;
    Ref<Loader> _loader;
    Ref<DisplayObject> _picture;
    Ref<IconButton> _callMark;
    Ref<IconButton> _leaderMark;
    RowMarker _marker;
    ContactListViewMode _mode = ContactListViewMode::NORMAL;
    double _pressedAt = 0;
    bool _modifierAtPress = false;
    int _shortClicks = 0;
    DelayedCall _clickWindow;
    Ref<Window> _card;
};

} // namespace qb
