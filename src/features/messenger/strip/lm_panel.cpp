/*
 * Creates the two tabs and passes calls on to them; unread sources and the call icon go to the
 * chat tab, while close clears the marks of both.
 */
#include "features/messenger/strip/lm_panel.h"

#include "features/messenger/strip/lm_panel_renderer.h"

namespace qb {

LMPanel::LMPanel() : _contacts(addTab<LMPanelRenderer>("CONTACTS")), _chat(addTab<LMPanelRenderer>("CHAT")) {}

void LMPanel::addMessage(const Value& source) {
    for (const LMPanelRenderer::Record& record : _chat->messages())
        if (record.source == source)
            return;
    _chat->addMessage(source);
}

void LMPanel::showCallIcon(bool shown) {
    _chat->showCallIcon(shown);
}

void LMPanel::close() {
    _contacts->close();
    _chat->close();
}

} // namespace qb
