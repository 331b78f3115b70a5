#pragma once

#include "model/fwd.h"
#include "ui/controls/lists/i_list_renderer.h"

namespace qb {

class RectangleShape;
class TextField;

/// One stored message in the all-chats history: a bar in the author's colour, the author, the time and the text.
/// It is never selected.
class MessageRenderer : public IListRenderer {
public:
    MessageRenderer(Ref<Message> message, bool useDarkColors);

    const Ref<Message>& message() const { return _message; }
    bool selected() const override { return false; }
    void setSelected(bool) override {}

protected:
    void build() override;
    void draw() override;

private:
    Ref<Message> _message;
    bool _useDarkColors;
    Ref<RectangleShape> _bg;
    Ref<RectangleShape> _bar;
    Ref<TextField> _text;
};

} // namespace qb
