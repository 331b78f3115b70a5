#pragma once

#include "base/clock.h"
#include "features/messenger/rows/lm_renderer.h"
#include "features/messenger/rows/row_icon.h"
#include "features/messenger/rows/row_marker.h"
#include "model/fwd.h"
#include "model/view_modes.h"

namespace qb {

class Window;

/// A chat group's row in the USERS tab. A click selects it and never deselects it. Half a second under the pointer
/// opens the group's card beside it, until the pointer leaves.
class GroupChatRenderer : public LMRenderer {
public:
    explicit GroupChatRenderer(const ListItem& item);

    const Ref<AbstractGroup>& groupChat() const { return _group; }
    /// Setting it shows the mark, as the unread rules allow; clearing it leaves a shown mark until the row is selected.
    bool hasUnreadMessage() const { return _hasUnreadMessage; }
    void setHasUnreadMessage(bool unread);
    ContactListViewMode currentMode() const { return _mode; }
    void setCurrentMode(ContactListViewMode mode);
    void setSelected(bool selected) override;
    void remove() override;
    static constexpr double CARD_DELAY_MS = 500;

protected:
    void build() override;
    void draw() override;
    void clickHandler() override;
    double captionEnd() const override;

private:
    void onRollOver();
    void showCard();
    void removeCard();

    Ref<AbstractGroup> _group;
    RowIcon _icon;
    RowMarker _marker;
    ContactListViewMode _mode = ContactListViewMode::NORMAL;
    bool _hasUnreadMessage = false;
    DelayedCall _cardDelay;
    Ref<Window> _card;
};

} // namespace qb
