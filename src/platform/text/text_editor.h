#pragma once

#include "platform/text/character_filter.h"
#include "platform/text/text_layout.h"

namespace qb {

/// The caret, the selection and the changes that a user makes to a text, with their limits and their undo history.
class TextEditor {
public:
    enum class Motion { LEFT, RIGHT, WORD_LEFT, WORD_RIGHT, UP, DOWN, LINE_START, LINE_END, START, END };

    struct Limits {
        CharacterFilter filter;
        int maxChars = 0; // 0: none
        bool multiline = false;
    };

    TextEditor(StyledText& text, TextLayout& layout, const TextStyle& defaultStyle);

    Limits limits;

    int caret() const { return _caret; }
    int begin() const { return std::min(_anchor, _caret); }
    int end() const { return std::max(_anchor, _caret); }
    bool hasSelection() const { return _anchor != _caret; }
    void select(int anchor, int caret);
    void moveTo(int position, bool extend) { select(extend ? _anchor : position, position); }
    void move(Motion motion, bool extend);
    void selectWordAt(int position);
    void selectParagraphAt(int position);

    TextStyle typingStyle() const;

    /// Each of these tells whether the text changed.
    bool type(std::string_view text);
    bool erase(Motion towards);
    bool cut();
    bool paste();
    bool undo() { return travel(_undo, _redo); }
    bool redo() { return travel(_redo, _undo); }
    /// Masked text never reaches the clipboard.
    void copy() const;

    /// Shows at the caret what an input method is composing, in place of what it showed before.
    void compose(std::string_view text);
    bool composing() const { return _composedLength > 0; }

    /// The program changed the text: the history no longer fits it.
    void reset();

private:
    struct State {
        StyledText text;
        int anchor;
        int caret;
    };

    int target(Motion motion);
    int lineStep(int lines);
    std::string admit(std::string_view text) const;
    void replace(int begin, int end, const StyledText& replacement);
    void remember();
    bool travel(std::vector<State>& from, std::vector<State>& to);

    StyledText& _text;
    TextLayout& _layout;
    const TextStyle& _defaultStyle;
    int _anchor = 0;
    int _caret = 0;
    int _composedLength = 0;       // the composition ends at the caret
    bool _typingWord = false;      // the next letter joins the last step of the history
    std::optional<double> _column; // kept while the caret moves up and down
    std::vector<State> _undo;
    std::vector<State> _redo;
};

} // namespace qb
