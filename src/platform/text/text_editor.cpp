/*
 * Turns the user's actions into changes of a text, its caret and its undo history. An edit first
 * withdraws any text still being composed, then saves the state with remember() unless it
 * continues a word, and then calls replace(), which updates layout, text and caret together. Undo
 * and redo exchange whole copies of the text through travel(). Positions are byte offsets, which
 * select() snaps so that they split no character.
 */
#include "platform/text/text_editor.h"

#include "base/text.h"
#include "platform/input/clipboard.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace qb {
namespace {

constexpr std::size_t HISTORY_STEPS = 100;

// Entered line breaks are carriage returns; in a single line they are blanks, and none at the end.
std::string withoutControls(std::string_view text, bool multiline) {
    // For a text of breaks alone the search gives npos, and npos + 1 is 0, so nothing is left.
    if (!multiline)
        text = text.substr(0, text.find_last_not_of("\r\n") + 1);
    std::string result;
    char last = 0;
    for (const char byte : text) {
        // The "\n" of a "\r\n" matches neither branch and is dropped: "a\r\nb" becomes "a\rb", or
        // "a b" in a single line.
        if (byte == '\r' || (byte == '\n' && last != '\r'))
            result += multiline ? '\r' : ' ';
        else if (byte == '\t' || !std::iscntrl(static_cast<unsigned char>(byte)))
            result += byte;
        last = byte;
    }
    return result;
}

} // namespace

TextEditor::TextEditor(StyledText& text, TextLayout& layout, const TextStyle& defaultStyle)
    : _text(text), _layout(layout), _defaultStyle(defaultStyle) {}

void TextEditor::select(int anchor, int caret) {
    // Comes before the snapping, because withdrawing composed text shortens the text.
    compose({});
    _anchor = _text.snap(anchor);
    _caret = _text.snap(caret);
    _typingWord = false;
    _column.reset();
}

void TextEditor::move(Motion motion, bool extend) {
    if (hasSelection() && !extend && (motion == Motion::LEFT || motion == Motion::RIGHT))
        return moveTo(motion == Motion::LEFT ? begin() : end(), false);
    const int position = target(motion);
    // Carried over moveTo(), so that a series of steps up or down keeps its column; other motions
    // forget it.
    const auto column = motion == Motion::UP || motion == Motion::DOWN ? _column : std::nullopt;
    moveTo(position, extend);
    _column = column;
}

int TextEditor::target(Motion motion) {
    const int line = _layout.lineOf(_caret);
    switch (motion) {
    case Motion::LEFT:
        return _layout.previous(_caret, TextStep::CHARACTER);
    case Motion::RIGHT:
        return _layout.next(_caret, TextStep::CHARACTER);
    case Motion::WORD_LEFT:
        return _layout.previous(_caret, TextStep::WORD);
    case Motion::WORD_RIGHT:
        return _layout.next(_caret, TextStep::WORD);
    case Motion::UP:
        return lineStep(-1);
    case Motion::DOWN:
        return lineStep(1);
    case Motion::LINE_START:
        return _layout.lines()[line].begin;
    case Motion::LINE_END: {
        const int end = _layout.lines()[line].end;
        // The end of a wrapped line is also the beginning of the next. With "ab " wrapped before
        // "cd", position 3 belongs to the second line, so the caret stops at 2.
        return _layout.lineOf(end) > line ? _layout.previous(end, TextStep::CHARACTER) : end;
    }
    case Motion::START:
        return 0;
    case Motion::END:
        break;
    }
    return _text.length();
}

int TextEditor::lineStep(int lines) {
    const int line = _layout.lineOf(_caret) + lines;
    if (line < 0 || line >= std::ssize(_layout.lines()))
        return line < 0 ? 0 : _text.length();
    // Taken at the first step only, so that passing through a short line does not pull the caret
    // to the left for good.
    if (!_column)
        _column = _layout.xOf(_caret);
    return _layout.positionAt(line, *_column);
}

void TextEditor::selectWordAt(int position) {
    if (_layout.masked())
        return select(0, _text.length());
    const QString text = QString::fromStdString(_text.text());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    // QString counts UTF-16 units, positions count bytes. Staying below the size lets a position
    // at the very end find the last word.
    words.setPosition(std::min(QString::fromUtf8(_text.text().data(), position).size(), text.size() - 1));
    const auto offsetOf = [&](qsizetype index) { return text.first(std::max<qsizetype>(index, 0)).toUtf8().size(); };
    // Has to come first: the search backwards starts from the end found here.
    const int wordEnd = offsetOf(words.toNextBoundary());
    select(offsetOf(words.toPreviousBoundary()), wordEnd);
}

void TextEditor::selectParagraphAt(int position) {
    const std::string_view text = _text.text();
    select(text.substr(0, position).find_last_of("\r\n") + 1,
           std::min(text.find_first_of("\r\n", position), text.size()));
}

bool TextEditor::type(std::string_view text) {
    compose({});
    const std::string admitted = admit(text);
    if (admitted.empty())
        return false;
    const bool isLetter = characterCount(admitted) == 1 && admitted != " " && admitted != "\r";
    // A letter joins the undo step of a single character typed just before it. Typing "ab cd"
    // makes two steps, "ab" and " cd".
    if (!_typingWord || !isLetter)
        remember();
    replace(begin(), end(), {admitted, typingStyle()});
    // Set after replace(), which clears it.
    _typingWord = characterCount(admitted) == 1;
    return true;
}

std::string TextEditor::admit(std::string_view text) const {
    std::string admitted = limits.filter.apply(withoutControls(text, limits.multiline));
    if (limits.maxChars <= 0)
        return admitted;
    const std::string_view present = _text.text();
    // The selection is about to be replaced, so its characters do not count: with a limit of 10, 8
    // present and 3 selected, 5 may be entered. Anything beyond that is cut off.
    const int kept = characterCount(present) - characterCount(present.substr(begin(), end() - begin()));
    return characters(admitted, 0, std::max(limits.maxChars - kept, 0));
}

bool TextEditor::erase(Motion towards) {
    compose({});
    const int other = hasSelection() ? _anchor : target(towards);
    // At the edge of the text nothing is erased, and no undo step is made.
    if (other == _caret)
        return false;
    remember();
    replace(std::min(other, _caret), std::max(other, _caret), {});
    return true;
}

bool TextEditor::cut() {
    if (!hasSelection() || _layout.masked())
        return false;
    copy();
    return erase(Motion::LEFT);
}

void TextEditor::copy() const {
    // "\r\n" is replaced first; the other way round it would become two breaks.
    if (hasSelection() && !_layout.masked())
        Clipboard::setText(replaceAll(replaceAll(_text.slice(begin(), end()).text(), "\r\n", "\n"), "\r", "\n"));
}

bool TextEditor::paste() {
    _typingWord = false;
    return type(Clipboard::text());
}

void TextEditor::compose(std::string_view text) {
    if (!composing() && (text.empty() || hasSelection()))
        return;
    // Made before the length changes, since typingStyle() uses the old one to look past the
    // composed text. No step is remembered for composing.
    const StyledText composed(text, typingStyle().with({.underline = true}));
    const int start = _caret - std::exchange(_composedLength, composed.length());
    replace(start, _caret, composed);
}

void TextEditor::reset() {
    // Cleared before select(), whose call of compose() would otherwise count back over text that
    // may be gone.
    _composedLength = 0;
    _undo.clear();
    _redo.clear();
    select(_anchor, _caret);
}

TextStyle TextEditor::typingStyle() const {
    // With the caret at the beginning this is -1, which styleAt() takes as the first character.
    const TextStyle* neighbour = _text.styleAt(hasSelection() ? begin() : _caret - _composedLength - 1);
    return neighbour ? *neighbour : _defaultStyle;
}

void TextEditor::replace(int begin, int end, const StyledText& replacement) {
    _layout.invalidateFrom(begin);
    _text.replace(begin, end, replacement);
    _anchor = _caret = begin + replacement.length();
    _typingWord = false;
    _column.reset();
}

void TextEditor::remember() {
    if (_undo.size() == HISTORY_STEPS)
        _undo.erase(_undo.begin());
    _undo.push_back({_text, _anchor, _caret});
    _redo.clear();
}

bool TextEditor::travel(std::vector<State>& from, std::vector<State>& to) {
    compose({});
    if (from.empty())
        return false;
    to.push_back({_text, _anchor, _caret});
    replace(0, _text.length(), from.back().text);
    // Follows replace(), since the positions are snapped to the text that is there and replace()
    // moves the caret.
    select(from.back().anchor, from.back().caret);
    from.pop_back();
    return true;
}

} // namespace qb
