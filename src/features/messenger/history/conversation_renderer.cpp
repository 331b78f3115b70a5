/*
 * Shows a conversation as a list row with a menu at its right edge, whose one icon calls the
 * members. The constructor makes the menu, build fills and hides it, draw places it, and
 * setSelected shows it only while the row is selected.
 */
#include "features/messenger/history/conversation_renderer.h"

#include "features/conference/conference_manager.h"
#include "model/messenger/conversation.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/menus/renderer_menu_button.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double MENU_WIDTH = 40;

} // namespace

ConversationRenderer::ConversationRenderer(const ItemLabel& label, Ref<Conversation> conversation)
    : ListRenderer({label}), _conversation(std::move(conversation)), _menu(add<RendererMenuButton>()) {}

void ConversationRenderer::build() {
    ListRenderer::build();
    _menu->setName("conversationMenu");
    _call = make<IconButton>(IconAssets::CONFERENCE_ICON_BW, IconAssets::CONFERENCE_ICON_COLOR);
    ToolTipManager::registerToolTip(_call, "Call");
    _call->on(MouseEvent::CLICK, this, &ConversationRenderer::call);
    _menu->addIcon(_call);
    _menu->setVisible(false);
}

void ConversationRenderer::draw() {
    ListRenderer::draw();
    _menu->setSize(MENU_WIDTH, _height);
    _menu->setX(_width - MENU_WIDTH);
    // The text ends where the menu begins: in a row 240 wide the menu starts at 200. The lower
    // bound keeps the width from going negative in a very narrow row.
    _text->setWidth(std::max(0.0, _menu->x() - _text->x()));
}

void ConversationRenderer::setSelected(bool selected) {
    ListRenderer::setSelected(selected);
    _menu->setVisible(selected);
    // The panel closes along with the button that opens it.
    if (!selected)
        _menu->setIsOpened(false);
}

// The menu button opens its panel; it does not change the row's selection.
void ConversationRenderer::clickHandler(MouseEvent& event) {
    const auto* target = event.target<DisplayObject>();
    if (target && _menu->contains(target))
        return;
    ListRenderer::clickHandler(event);
}

void ConversationRenderer::call() {
    // Passes the conversation's id along with its members.
    ConferenceManager::startConference(_conversation->members, _conversation->id);
}

void ConversationRenderer::remove() {
    ListRenderer::remove();
    _menu->setIsOpened(false);
    _call->off(this);
}

} // namespace qb
