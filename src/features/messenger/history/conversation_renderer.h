#pragma once

#include "model/fwd.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class Conversation;
class IconButton;
class RendererMenuButton;

/// A conversation's row in the all-chats history. While it is selected, its menu offers a call to the
/// conversation's members.
class ConversationRenderer : public ListRenderer {
public:
    ConversationRenderer(const ItemLabel& label, Ref<Conversation> conversation);

    const Ref<Conversation>& conversation() const { return _conversation; }
    const Ref<RendererMenuButton>& menuButton() const { return _menu; }

    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void call();

    Ref<Conversation> _conversation;
    Ref<RendererMenuButton> _menu;
    Ref<IconButton> _call;
};

} // namespace qb
