#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class QbVerticalScrollBar;
class TextField;

/// A run of chat messages as one rich text, each behind a band with a bar in its author's colour. Adding a message
/// appends its block and draws its band alone.
class TextMessages : public Container {
public:
    static constexpr double TEXT_X = 7;

    TextMessages();

    void addItem(const Ref<Message>& message);
    void addHistory(const Messages& messages);
    void clear();
    void scrollToBottom();
    const Messages& items() const { return _items; }
    const Ref<TextField>& text() const { return _text; }
    /// How many bands are drawn.
    int bandCount() const;

protected:
    void build() override;
    void draw() override;
    /// After messages were added or removed.
    virtual void contentChanged();
    virtual double textWidth() const;

    Color _bandColor = 0x3D3F43;
    /// Set before `build`.
    bool _withScrollBar = true;
    Ref<Sprite> _content;
    Ref<TextField> _text;
    Ref<QbVerticalScrollBar> _scrollBar;

private:
    void append(const Ref<Message>& message);
    double lineHeight() const;
    double lastLineTop() const;

    Ref<Sprite> _bands;
    Messages _items;
};

} // namespace qb
