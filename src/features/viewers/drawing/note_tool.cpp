/*
 * Shows one note as a box that can be typed into, resized, dragged and folded, and keeps its text
 * and size in the note object. The note's width and height are unscaled; layout() multiplies them
 * by the scale into _width and _height, and sizes found here are divided by it again. Typing runs
 * through onTextChange() to grow(), which measures with a field outside the display list, then
 * sets the box and the font. Listeners hear of a typed text, a resize or a move when it ends, not
 * during it.
 */
#include "features/viewers/drawing/note_tool.h"

#include "base/timer.h"
#include "features/viewers/drawing/note_tool_event.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr Color NOTE_COLOR = AppColors::YELLOW;
constexpr Color HANDLE_COLOR = AppColors::GRAY_3;
constexpr Color BAR_MARK_COLOR = AppColors::GRAY_8;
constexpr Color DOT_OUTLINE = AppColors::GRAY_5;
constexpr double ICON_PLACE = 6;
constexpr double TAB_WIDTH = 30;
constexpr double TAB_HEIGHT = 20;
constexpr double FONT_STEP = 0.5;
/// A font that differs by less than this is not worth a new box.
constexpr double FONT_TOLERANCE = 0.3;
constexpr double FOLD_SECONDS = 0.3;
constexpr double SMALLEST_AREA = 5;
constexpr double KEY_POLL_MS = 100;
/// Room kept right of the widest line for the caret.
constexpr double CARET_ROOM = 6;
const DropShadowFilter SHADOW{.distance = 1, .angle = 135, .alpha = 0.7, .blurX = 6, .blurY = 6};

Ref<Sprite> makeHandle(const Icon* icon) {
    auto handle = make<Sprite>();
    handle->add<Shape>()
        ->graphics()
        .beginFill(HANDLE_COLOR)
        .drawRect(0, 0, NoteTool::TOOL_BORDER, NoteTool::TOOL_BORDER);
    if (icon) {
        const auto picture = handle->add<IconImage>(*icon);
        picture->setPosition(ICON_PLACE, ICON_PLACE);
    }
    handle->setMouseEnabled(true);
    handle->setMouseChildren(false);
    handle->setButtonMode(true);
    return handle;
}

bool finiteNumber(double value) {
    return std::isfinite(value);
}

// The first character of a text seen for the first time, else the one at the last place where it differs from the
// text before; a place past the end of the one before counts as different.
std::optional<char> changedCharacter(const std::optional<std::string>& before, const std::string& now) {
    if (!before)
        return now.empty() ? std::nullopt : std::optional<char>(now.front());
    // Runs from the end backwards: "ab" to "ab\r" differs at place 2 and gives '\r'; "abc" to "ab"
    // also differs at place 2, which the new text does not have, and gives nothing.
    for (std::size_t i = std::max(before->size(), now.size()); i-- > 0;) {
        const bool differs = i >= before->size() || i >= now.size() || (*before)[i] != now[i];
        if (differs)
            return i < now.size() ? std::optional<char>(now[i]) : std::nullopt;
    }
    return std::nullopt;
}

bool isReturn(char character) {
    return character == '\r' || character == '\n';
}

// While it is typed into on iOS, a note is wider than its text by one wide letter of a plain field and the caret.
double iosTypingRoom() {
    const auto probe = make<TextField>();
    probe->setText("W");
    return probe->textWidth() + CARET_ROOM;
}

} // namespace

NoteTool::NoteTool(Ref<Note> note) : _note(std::move(note)) {
    writableInConference = true;
}

void NoteTool::build() {
    _cont = add<Sprite>();
    _bg = _cont->add<Shape>();
    _bg->setFilters({SHADOW});
    _topLine = _cont->add<Shape>();
    _textfield = _cont->add<TextField>(AppFontNames::ARIAL, _note->fontSize, _note->color, false, AutoSize::NONE);
    _textfield->setType(TextFieldType::INPUT);
    _textfield->setMultiline(true);
    _textfield->setWordWrap(true);
    _textfield->setMaxChars(MAX_CHARS);
    _textfield->setText(_note->name);
    _fictiveTextfield = make<TextField>(AppFontNames::ARIAL, _note->fontSize, _note->color, false, AutoSize::LEFT);
    _fictiveTextfield->setMultiline(true);
    _fictiveTextfield->setWordWrap(true);

    _hideMarker = _cont->addChild(makeHandle(nullptr));
    _hideMarker->add<Shape>()->graphics().beginFill(BAR_MARK_COLOR).drawRect(9, 14, 12, 2);
    _hideMarker->setPosition(-TOOL_BORDER, -TOOL_BORDER);
    _resizeMarker = _cont->addChild(makeHandle(&IconAssets::RESIZE_ICON));
    // These two hang on the tool, not in _cont, so the clip that folds the note does not cut them;
    // showHandles() hides them instead.
    _removeMarker = addChild(makeHandle(&IconAssets::CLOSE_NOTE_ICON));
    _moveMarker = addChild(makeHandle(&IconAssets::DRAG_ICON));

    _closedView = add<Sprite>();
    Graphics& tab = _closedView->add<Shape>()->graphics();
    tab.beginFill(NOTE_COLOR).drawRect(0, 0, TAB_WIDTH, TAB_HEIGHT);
    tab.lineStyle(1, DOT_OUTLINE).beginFill(_note->creator ? _note->creator->color() : 0).drawCircle(15, 7, 3);
    _closedView->setFilters({SHADOW});
    _closedView->setAlpha(0);
    _closedView->setVisible(false);
    _closedView->setButtonMode(true);

    validate();
    _hideMarker->on(MouseEvent::CLICK, this, [this] { close(); });
    _closedView->on(MouseEvent::CLICK, this, [this] { open(); });
    _removeMarker->on(MouseEvent::CLICK, this, [this] { dispatchEvent(NoteToolEvent::REMOVE); });
    _resizeMarker->on(MouseEvent::MOUSE_DOWN, this, &NoteTool::onResizePress);
    _moveMarker->on(MouseEvent::MOUSE_DOWN, this, &NoteTool::onMovePress);
    _textfield->on(FocusEvent::FOCUS_IN, this, &NoteTool::onFocusIn);
    _textfield->on(Event::CHANGE, this, &NoteTool::onTextChange);
    on(KeyboardEvent::KEY_DOWN, this, &NoteTool::onKey);
    on(MouseEvent::MOUSE_DOWN, this, &NoteTool::onSelfPress);
}

// Brings the stored font and box into range, writing to the note itself. The finiteness test is
// needed besides the comparison, since NaN is not less than anything. The font comes first because
// the smallest box is measured with it: one line of "Wj" plus padding and bar.
void NoteTool::validate() {
    if (!finiteNumber(_note->fontSize) || _note->fontSize < MIN_FONT_SIZE)
        _note->fontSize = MIN_FONT_SIZE;
    _note->fontSize = std::min(_note->fontSize, MAX_FONT_SIZE);
    _fontSize = _note->fontSize;
    measure(_fontSize, 0, "Wj");
    _minWidth = _fictiveTextfield->textWidth() + 2 * TEXT_PADDING;
    _minHeight = _fictiveTextfield->textHeight() + 2 * TEXT_PADDING + BAR_SIZE;
    if (!finiteNumber(_note->width) || _note->width < _minWidth)
        _note->width = _minWidth;
    if (!finiteNumber(_note->height) || _note->height < _minHeight)
        _note->height = _minHeight;
}

// The result stays in the measuring field, where callers read textWidth() and textHeight(), so
// each reading belongs to the latest call. A wrap width of 0 measures without wrapping, where
// lines end only at the text's own breaks.
void NoteTool::measure(double size, double wrapWidth, const std::string& text) {
    _fictiveTextfield->setWordWrap(wrapWidth > 0);
    _fictiveTextfield->setDefaultTextFormat({.size = size});
    _fictiveTextfield->setText(text);
    _fictiveTextfield->applyFormat({.size = size});
    if (wrapWidth > 0)
        _fictiveTextfield->setWidth(wrapWidth);
}

const std::string& NoteTool::text() const {
    return _textfield->text();
}

// The box is laid out from the note's own size, which a change made elsewhere brings with the text: growing it from
// the text here would undo the size that the other user gave it.
void NoteTool::setText(const std::string& text) {
    _textfield->setText(text);
    if (_note)
        _note->name = text;
    layout();
}

Color NoteTool::color() const {
    return _textfield->color();
}

void NoteTool::setColor(Color color) {
    _textfield->setColor(color);
    if (_note)
        _note->color = color;
}

// The width is cut to a whole number, the height is not: 100.5 by 100.5 at scale 1.5 gives 150 by
// 150.75. The font is left alone.
void NoteTool::layout() {
    if (!_note)
        return;
    const double w = std::trunc(_note->width * _scale);
    const double h = _note->height * _scale;
    _bg->graphics().clear().beginFill(NOTE_COLOR).drawRect(0, 0, w, h);
    _topLine->graphics().clear().beginFill(_note->creator ? _note->creator->color() : 0).drawRect(0, 0, w, BAR_SIZE);
    _textfield->setPosition(textPadding(), textPadding() + BAR_SIZE);
    _textfield->setWidth(std::max(1.0, w - 2 * textPadding() + 1));
    // As high as the whole box: the text is fitted to the room inside the padding, which leaves no room for the
    // field's gutters, and a field only that high would cut off the descenders.
    _textfield->setHeight(std::max(1.0, h));
    _removeMarker->setPosition(w, -TOOL_BORDER);
    _resizeMarker->setPosition(w, h);
    _moveMarker->setPosition(-TOOL_BORDER, h);
    _width = w;
    _height = h;
    // A folded note keeps its empty clip, so laying it out does not unfold it.
    if (_opened)
        _cont->setClipRect(Rect{-TOOL_BORDER, -TOOL_BORDER, w + 2 * TOOL_BORDER, h + 2 * TOOL_BORDER});
    showHandles();
}

void NoteTool::setBare(bool bare) {
    _bare = bare;
    showHandles();
}

void NoteTool::showHandles() {
    _hideMarker->setVisible(!_bare);
    _resizeMarker->setVisible(_enabled && !_bare);
    _removeMarker->setVisible(_enabled && _opened && !_bare);
    _moveMarker->setVisible(_enabled && _opened && !_bare);
    _textfield->setMouseEnabled(_enabled && _editable);
    _textfield->setType(_enabled && _editable ? TextFieldType::INPUT : TextFieldType::DYNAMIC);
}

// Strictly smaller, while fitFont() shrinks only what is larger: a text exactly as high as the
// room keeps its font, neither grown nor shrunk.
bool NoteTool::fits(double size, double width, double height) {
    measure(size, width, _note->name.empty() ? "Wj" : _note->name);
    return _fictiveTextfield->textHeight() < height && _fictiveTextfield->textWidth() < width;
}

// Searches from the present font in steps of 0.5, so the result depends on where it starts: from
// 12, if 12.5 and 13 fit and 13.5 does not, it is 13. The arguments are the scaled outer box;
// padding and bar are taken off first, and a remainder under 5 either way gives font 1.
double NoteTool::fitFont(double width, double height) {
    const double a = width - 2 * textPadding();
    const double b = height - 2 * textPadding() - BAR_SIZE;
    if (a < SMALLEST_AREA || b < SMALLEST_AREA)
        return 1;
    const double largest = MAX_FONT_SIZE * _scale;
    const double smallest = MIN_FONT_SIZE * _scale;
    double size = _fontSize;
    if (fits(size, a, b) && size < largest) {
        while (size < largest && fits(size + FONT_STEP, a, b))
            size += FONT_STEP;
        return size;
    }
    measure(size, a, _note->name.empty() ? "Wj" : _note->name);
    const bool over = _fictiveTextfield->textHeight() > b || _fictiveTextfield->textWidth() > a;
    if (!over)
        return size;
    while (size > smallest) {
        size -= FONT_STEP;
        measure(size, a, _note->name.empty() ? "Wj" : _note->name);
        if (_fictiveTextfield->textHeight() <= b && _fictiveTextfield->textWidth() <= a)
            break;
    }
    return size;
}

// Closes a box around the text at a given font and outer width. The wrap is cut to a whole number,
// so with a padding of 4 a width of 100.6 comes back as 100; the height is whatever the text
// needs, with no limit applied.
NoteTool::Box NoteTool::boxFor(double fontSize, double width) {
    double wrap = std::trunc(width - 2 * textPadding());
    if (wrap < 0)
        wrap = SMALLEST_AREA;
    measure(fontSize, wrap, _note->name);
    return {wrap + 2 * textPadding(), _fictiveTextfield->textHeight() + 2 * textPadding() + BAR_SIZE};
}

// The size is kept in _fontSize, where the next fitFont() starts, and is not written to the note.
void NoteTool::applyFont(double size) {
    _fontSize = size;
    _textfield->setDefaultTextFormat({.size = size});
    _textfield->applyFormat({.size = size});
}

// Width and height are the space from the tool's corner to the viewport's edges less one handle.
// They can be negative, so callers raise them to the smallest box.
Rect NoteTool::room() const {
    return {x(), y(), _viewport.right() - x() - TOOL_BORDER, _viewport.bottom() - y() - TOOL_BORDER};
}

void NoteTool::setViewport(const Rect& viewport) {
    _viewport = viewport;
}

void NoteTool::move(double x, double y) {
    setPosition(x, y);
}

void NoteTool::setScale(double scale) {
    // Note sizes are divided by the scale elsewhere, so zero must not get in.
    if (!finiteNumber(scale) || scale <= 0)
        return;
    _scale = scale;
    update();
}

void NoteTool::update() {
    if (!_note)
        return;
    // Comes first, as it sets the _width and _height that fitFont() is given.
    layout();
    applyFont(fitFont(_width, _height));
}

void NoteTool::onTextChange() {
    // grow() measures the note's name, not the field, so the name must be current before it.
    _note->name = _textfield->text();
    grow();
}

// The box grows with the text to the right and down, wraps within the room left on the board, and only then does the
// font shrink.
void NoteTool::grow() {
    if (!_note)
        return;
    const Rect space = room();
    const double padding = 2 * textPadding();
    // On iOS a typed text takes twice the height that it measures.
    const bool ios = Platform::isIOS();
    // Reads the latest measure(), so each use must follow one for the width in question.
    const auto neededHeight = [&](bool doubled) {
        return _fictiveTextfield->textHeight() * (doubled ? 2 : 1) + padding + BAR_SIZE;
    };
    // First try: no wrapping, so the box is as wide as the longest line plus caret and padding,
    // capped at the room or the smallest width, whichever is larger.
    measure(_fontSize, 0, _note->name.empty() ? "Wj" : _note->name);
    double m = _fictiveTextfield->textWidth() + CARET_ROOM + padding;
    const double widest = std::max(_minWidth * _scale, space.width - padding);
    if (m > widest) {
        m = widest;
    }
    measure(_fontSize, m - padding, _note->name.empty() ? "Wj" : _note->name);
    double n = neededHeight(ios);
    if (n > _height && _fictiveTextfield->numLines() > 1) {
        // The narrowest wrap that keeps the present height, if the room allows one; at the edge of the room the
        // text is measured as it is, without the doubling.
        double low = m;
        double high = widest;
        measure(_fontSize, high - padding, _note->name);
        const bool capped = neededHeight(ios) > _height;
        if (!capped) {
            // low is too narrow to keep the height and high is wide enough. With 100 and 300, if
            // 200 fits and 150 does not, the pair becomes 150 and 200, and so on until they are at
            // most 1 apart; high is then the answer.
            while (high - low > 1) {
                const double middle = std::floor((low + high) / 2);
                measure(_fontSize, middle - padding, _note->name);
                (neededHeight(ios) > _height ? low : high) = middle;
            }
        }
        m = high;
        // The last width tried may have been one that failed, so the field is measured again for
        // the chosen one.
        measure(_fontSize, m - padding, _note->name);
        n = neededHeight(ios && !capped);
    }
    const double limited = std::trunc(std::max(std::min(n, space.height), _minHeight * _scale));
    double font = _fontSize;
    // Equal when the height lies within the limits: 120.4 gives 120 on both sides and the font
    // stays. With 230.4 in a room of 180 it is 230 against 180, and a font for height 180 is
    // sought.
    if (std::trunc(n) != limited) {
        font = fitFont(m, limited);
        // At another font the text wraps differently, so the box is closed around it anew. A
        // single step of 0.5 already exceeds the tolerance.
        if (std::abs(font - _fontSize) > FONT_TOLERANCE && !ios) {
            const Box box = boxFor(font, m);
            m = box.width;
            n = std::min(box.height, std::max(limited, _minHeight * _scale));
        } else {
            n = limited;
        }
    }
    if (m != _width || n != _height) {
        // On iOS the note is stored wider while it is typed into; endEdit() takes the same room
        // off a changed text.
        _note->width = (m + (ios ? iosTypingRoom() : 0)) / _scale;
        _note->height = n / _scale;
        layout();
        applyFont(font);
    }
}

// A running drag or edit is finished first, so its change is still announced and none of its stage
// listeners stays behind.
void NoteTool::setEnabled(bool enabled) {
    if (!enabled) {
        stopDragging();
        endEdit();
    }
    _enabled = enabled;
    showHandles();
}

void NoteTool::setEditable(bool editable) {
    _editable = editable;
    showHandles();
}

void NoteTool::close(bool animation) {
    if (!_opened || _removed)
        return;
    _opened = false;
    _cont->setClipRect(Rect{-TOOL_BORDER, -TOOL_BORDER, 0, 0});
    _closedView->setVisible(true);
    _closedView->setMouseEnabled(true);
    if (animation)
        Tween::to(_closedView, FOLD_SECONDS).alpha(1).ease(Ease::LINEAR);
    else
        _closedView->setAlpha(1);
    showHandles();
}

void NoteTool::open(bool animation) {
    if (_opened || _removed)
        return;
    // Set before layout(), which restores the full clip only for an open note.
    _opened = true;
    _closedView->setMouseEnabled(false);
    if (animation)
        Tween::to(_closedView, FOLD_SECONDS).alpha(0).ease(Ease::LINEAR);
    else
        _closedView->setAlpha(0);
    _closedView->setVisible(false);
    layout();
}

void NoteTool::setFocus() {
    if (_enabled && stage())
        Stage::instance().setFocus(_textfield);
}

void NoteTool::onFocusIn() {
    // Focus returning during an edit must not replace _textOnActive, against which endEdit()
    // decides whether the text changed.
    if (_isActive)
        return;
    if (Platform::isIOS()) {
        _keyPoll = Timer::every(KEY_POLL_MS, {this, &NoteTool::pollKeys});
        Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &NoteTool::onShiftKey);
        Stage::instance().on(KeyboardEvent::KEY_UP, this, &NoteTool::onShiftKey);
    }
    _isActive = true;
    _textOnActive = _textfield->text();
    Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &NoteTool::onStagePress, CAPTURE);
}

// A return from the tablet's own keyboard ends the note as Enter does elsewhere; the line break of Shift and Enter
// is the tool's own, and is no such return.
void NoteTool::pollKeys() {
    const std::string now = _textfield->text();
    const std::optional<char> changed = changedCharacter(_storedValueOfText, now);
    _storedValueOfText = now;
    if (!changed || !isReturn(*changed) || _shiftHeld)
        return;
    _textfield->setText(now.substr(0, now.size() - 1));
    onTextChange();
    Stage::instance().setFocus(nullptr);
    endEdit();
    close();
}

// Ends the edit on a press outside the listed parts. The coloured bar and the hide handle are not
// among them, so pressing the hide handle ends the edit before its click folds the note.
void NoteTool::onStagePress(MouseEvent& event) {
    const auto* target = event.target<DisplayObject>();
    for (const DisplayObject* part :
         std::initializer_list<const DisplayObject*>{_textfield.get(), _bg.get(), _resizeMarker.get(),
                                                     _closedView.get(), _removeMarker.get(), _moveMarker.get()})
        if (target && part->contains(target))
            return;
    endEdit();
}

void NoteTool::onShiftKey(KeyboardEvent& event) {
    if (event.keyCode == Keyboard::SHIFT)
        _shiftHeld = event.shiftKey;
}

void NoteTool::stopKeyPoll() {
    _keyPoll = nullptr;
    _shiftHeld = false;
    Stage::instance().off(KeyboardEvent::KEY_DOWN, this, &NoteTool::onShiftKey);
    Stage::instance().off(KeyboardEvent::KEY_UP, this, &NoteTool::onShiftKey);
}

// Sends at most one event: TEXT_EMPTY for an empty text, TEXT_CHANGE for one that differs from the
// text at the start. May be called when no edit runs; _isActive is cleared before the events, so a
// nested call returns early.
void NoteTool::endEdit() {
    stopKeyPoll();
    if (!_isActive)
        return;
    _isActive = false;
    Stage::instance().off(MouseEvent::MOUSE_DOWN, this, &NoteTool::onStagePress, CAPTURE);
    if (Stage::instance().focus() == _textfield)
        Stage::instance().setFocus(nullptr);
    const std::string text = _textfield->text();
    if (text.empty())
        return void(dispatchEvent(NoteToolEvent::TEXT_EMPTY));
    if (text == _textOnActive)
        return;
    if (Platform::isIOS()) {
        _note->width -= iosTypingRoom() / _scale;
        layout();
    }
    _note->name = text;
    dispatchEvent(NoteToolEvent::TEXT_CHANGE);
}

void NoteTool::onKey(KeyboardEvent& event) {
    // Empties the whole note. During an edit endEdit() sends TEXT_EMPTY; otherwise it is sent
    // here, so listeners get it once.
    if (event.keyCode == Keyboard::DELETE && _enabled) {
        event.preventDefault();
        _textfield->setText("");
        onTextChange();
        if (_isActive)
            return endEdit();
        Stage::instance().setFocus(nullptr);
        return void(dispatchEvent(NoteToolEvent::TEXT_EMPTY));
    }
    if (event.keyCode != Keyboard::ENTER)
        return;
    event.preventDefault();
    const bool inText = event.target<DisplayObject>() == _textfield.get();
    if (inText && _enabled && (event.ctrlKey || event.shiftKey)) {
        _textfield->replaceText(_textfield->length(), _textfield->length(), "\r");
        _textfield->setSelection(_textfield->length(), _textfield->length());
        // Otherwise pollKeys() would find this "\r" as a new character and could close the note.
        if (_keyPoll)
            _storedValueOfText = _textfield->text();
        return onTextChange();
    }
    if (inText && _enabled) {
        // With the focus on the tool itself, the next Enter has the tool as its target and folds
        // or unfolds the note. endEdit() then finds the field without focus and leaves the focus
        // alone.
        Stage::instance().setFocus(Ref<DisplayObject>(this));
        endEdit();
        return close();
    }
    _opened ? close() : open();
}

// Lets keys reach onKey() after a press beside the text. The resize and move handles stop their
// presses while enabled, so those do not come here.
void NoteTool::onSelfPress(MouseEvent& event) {
    const auto* target = event.target<DisplayObject>();
    if (_enabled && target != _textfield.get() && Stage::instance().focus().get() != this)
        Stage::instance().setFocus(Ref<DisplayObject>(this));
}

// Keeps the mouse and the box as they are at the press; onResizeMove() computes from these, not
// from the previous move.
void NoteTool::onResizePress(MouseEvent& event) {
    if (!_enabled)
        return;
    event.stopPropagation();
    _isResize = true;
    _press = {mouseX(), mouseY()};
    _pressBox = {_width, _height};
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &NoteTool::onResizeMove);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &NoteTool::onResizeRelease);
}

void NoteTool::onResizeMove() {
    if (_viewport.width <= 0)
        return;
    const Rect space = room();
    const double width =
        std::max(std::min(std::trunc(_pressBox.width + mouseX() - _press.x), space.width), _minWidth * _scale);
    const double height =
        std::max(std::min(std::trunc(_pressBox.height + mouseY() - _press.y), space.height), _minHeight * _scale);
    // The dragged box only chooses the font and the wrap; the stored height is what the text needs
    // at that font, or the smallest height if that is more. A box dragged to 300 whose text takes
    // 120 becomes 120 high.
    const double font = fitFont(width, height);
    const Box box = boxFor(font, width);
    _note->width = box.width / _scale;
    _note->height = std::max(box.height, _minHeight * _scale) / _scale;
    layout();
    applyFont(font);
}

void NoteTool::onResizeRelease() {
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this, &NoteTool::onResizeMove);
    Stage::instance().off(MouseEvent::MOUSE_UP, this, &NoteTool::onResizeRelease);
    _isResize = false;
    layout();
    if (_width != _pressBox.width || _height != _pressBox.height) {
        // The current text counts as announced with this event, so an endEdit() that follows sends
        // no TEXT_CHANGE for it.
        _textOnActive = _textfield->text();
        dispatchEvent(NoteToolEvent::RESIZE);
    }
}

void NoteTool::onMovePress(MouseEvent& event) {
    if (!_enabled)
        return;
    event.stopPropagation();
    _isDrag = true;
    _press = {x(), y()};
    // In a viewport 800 wide, a note 200 wide can go right up to 600 less one handle. A note too
    // wide gets a range of zero width, not a negative one.
    const double right = std::max(TOOL_BORDER, _viewport.width - _width - TOOL_BORDER);
    const double bottom = std::max(TOOL_BORDER, _viewport.height - _height - TOOL_BORDER);
    startDrag(false, Rect{TOOL_BORDER, TOOL_BORDER, right - TOOL_BORDER, bottom - TOOL_BORDER});
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &NoteTool::onMoveRelease);
}

void NoteTool::onMoveRelease() {
    Stage::instance().off(MouseEvent::MOUSE_UP, this, &NoteTool::onMoveRelease);
    stopDrag();
    _isDrag = false;
    if (x() != _press.x || y() != _press.y) {
        _textOnActive = _textfield->text();
        dispatchEvent(NoteToolEvent::REPLACE);
    }
}

void NoteTool::stopDragging() {
    if (_isResize)
        onResizeRelease();
    if (_isDrag)
        onMoveRelease();
}

// The drag ends first, while its layout and listeners still have the note. A running edit is
// dropped without an event, since endEdit() is not called. The stage listener is taken off by
// itself, as off(this) on the parts does not reach the stage. _removed then keeps open() and
// close() from acting.
void NoteTool::remove() {
    stopDragging();
    stopKeyPoll();
    Stage::instance().off(MouseEvent::MOUSE_DOWN, this, &NoteTool::onStagePress, CAPTURE);
    _isActive = false;
    for (const auto& part : std::initializer_list<Ref<DisplayObject>>{_textfield, _hideMarker, _removeMarker,
                                                                      _resizeMarker, _moveMarker, _closedView})
        part->off(this);
    off(this);
    removeChildren();
    _note = nullptr;
    _removed = true;
}

} // namespace qb
