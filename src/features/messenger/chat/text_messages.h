#pragma once

#include "model/fwd.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"

namespace qb {

class QbVerticalScrollBar;
class RectangleShape;
class TextField;

/// A run of chat messages as one rich text, each behind a band with a bar in its author's colour. Adding a message
/// appends its block and draws its band alone; a new width wraps the text anew and moves every band to its block.
class TextMessages : public Container {
public:
    static constexpr double TEXT_X = 7;

    TextMessages();

    void addItem(const Ref<Message>& message);
    void addHistory(const Messages& messages);
    /// Shows these messages in place of the present ones, announcing the new height once.
    void replaceHistory(const Messages& messages);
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

    Color _bandColor = AppColors::GRAY_5;
    /// Set before `build`.
    bool _withScrollBar = true;
    Ref<Sprite> _content;
    Ref<TextField> _text;
    Ref<QbVerticalScrollBar> _scrollBar;

private:
    /// Forgets every message without announcing it.
    void empty();
    /// A message's band and bar, and where its block begins in the text.
    struct Block {
        int start;
        Ref<RectangleShape> band;
        Ref<RectangleShape> bar;
    };

    void append(const Ref<Message>& message);
    void place(const Block& block, double top, double height) const;
    void placeBands() const;
    double lineHeight() const;
    double lastLineTop() const;

    Ref<Sprite> _bands;
    std::vector<Block> _blocks;
    Messages _items;
};

} // namespace qb
