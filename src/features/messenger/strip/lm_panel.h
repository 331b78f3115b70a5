#pragma once

#include "base/value.h"
#include "ui/controls/tabs/tabs_panel.h"

namespace qb {

class LMPanelRenderer;

/// The strip that stands for the collapsed messenger: CONTACTS and CHAT, with the unread mark and the call icon on
/// CHAT. A click anywhere on it is the column's to answer.
class LMPanel : public TabsPanel {
public:
    LMPanel();

    /// A user, a chat group or the conference that has unread messages.
    void addMessage(const Value& source);
    void showCallIcon(bool shown);
    void close();
    const Ref<LMPanelRenderer>& chatHeader() const { return _chat; }

private:
    Ref<LMPanelRenderer> _contacts;
    Ref<LMPanelRenderer> _chat;
};

} // namespace qb
