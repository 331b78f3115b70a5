/*
 * Joins a TextBox, which holds the text, its layout and the editor, with a TextInteraction, which
 * supplies the input client and the marks to paint. Changes that can affect the size end in
 * changed(), which repaints, measures again and keeps the anchored edge in place. Those that also
 * concern the caret go through caretMoved(), while mere colours and shadows only repaint.
 */
#include "platform/text/plain_text_field.h"

#include "platform/text/markup.h"
#include "platform/text/text_box.h"
#include "platform/text/text_interaction.h"

namespace qb {
namespace {

// Slanted letters and shadows reach a little beyond the gutter.
constexpr double OVERHANG = 4;

} // namespace

// The interaction is built on the box, so the box has to exist first.
PlainTextField::PlainTextField(const TextFormat& format, AutoSize autoSize)
    : _box(std::make_unique<TextBox>()), _interaction(std::make_unique<TextInteraction>(*this, *_box)) {
    _box->defaultStyle = TextStyle().with(format);
    _box->autoSize = autoSize;
    setMouseEnabled(true);
}

// Defined here because the unique_ptr members need the complete types of the box and the
// interaction to delete them.
PlainTextField::~PlainTextField() = default;

const std::string& PlainTextField::text() const {
    return _box->text.text();
}

void PlainTextField::setText(const std::string& text) {
    if (_box->setText({text, _box->defaultStyle}))
        caretMoved();
}

// toMarkup escapes the text, so a "<" that was typed comes back as a character and not as a tag
// when this is parsed again.
RichText PlainTextField::htmlText() const {
    return RichText::fromTrustedMarkup(toMarkup(_box->text));
}

// The default style is the base of the markup, so whatever the tags leave open follows it.
void PlainTextField::setHtmlText(const RichText& text) {
    if (_box->setText(parseMarkup(text.markup(), _box->defaultStyle)))
        caretMoved();
}

void PlainTextField::appendText(const std::string& text) {
    replaceText(length(), length(), text);
}

void PlainTextField::appendHtmlText(const RichText& text) {
    _box->replace(length(), length(), parseMarkup(text.markup(), _box->defaultStyle));
    changed();
}

void PlainTextField::replaceText(int begin, int end, const std::string& text) {
    _box->replace(begin, end, {text, _box->defaultStyle});
    changed();
}

std::string PlainTextField::shownText() const {
    return displayAsPassword() ? join(std::vector<std::string_view>(characterCount(text()), "•"), "") : text();
}

const TextStyle& PlainTextField::defaultTextFormat() const {
    return _box->defaultStyle;
}

// Existing characters keep their styles; the new default serves text that is set or inserted
// later.
void PlainTextField::setDefaultTextFormat(const TextFormat& format) {
    _box->defaultStyle = _box->defaultStyle.with(format);
    if (length() > 0)
        return;
    // An empty field takes its line height from the default style, so its layout must be made
    // again although no text has changed.
    _box->layout.invalidateFrom(0);
    changed();
}

const TextStyle& PlainTextField::getTextFormat(int position) const {
    const TextStyle* style = _box->text.styleAt(position);
    // Where the text has no style for the position, the default stands in.
    return style ? *style : _box->defaultStyle;
}

void PlainTextField::setTextFormat(const TextFormat& format, int begin, int end) {
    if (_box->applyFormat(format, begin, end))
        changed();
}

// Covers later text through the default and present text through the second call; either one alone
// would leave the two looking different.
void PlainTextField::applyFormat(const TextFormat& format) {
    setDefaultTextFormat(format);
    setTextFormat(format);
}

void PlainTextField::setLinkColor(Color color) {
    _box->look.linkColor = color;
    invalidate();
}

void PlainTextField::setTextShadow(bool shadow) {
    _box->look.shadow = shadow;
    invalidate();
}

void PlainTextField::setBackgroundColor(std::optional<Color> color) {
    _box->background = color;
    invalidate();
}

void PlainTextField::setBorderColor(std::optional<Color> color) {
    _box->border = color;
    invalidate();
}

// NaN and infinite widths are ignored, and negative ones become 0. The height is passed on as it
// was given, not as it is shown, so that an automatic height does not become a fixed one.
void PlainTextField::setWidth(double width) {
    if (std::isfinite(width) && _box->resize({std::max(width, 0.0), _box->givenSize().height}))
        changed();
}

void PlainTextField::setHeight(double height) {
    if (std::isfinite(height) && _box->resize({_box->givenSize().width, std::max(height, 0.0)}))
        changed();
}

AutoSize PlainTextField::autoSize() const {
    return _box->autoSize;
}

void PlainTextField::setAutoSize(AutoSize autoSize) {
    if (autoSize == _box->autoSize)
        return;
    // Makes the size now shown the given one before the mode changes, so that a field with text
    // does not jump back to an older size. An empty field keeps the size it was given.
    if (length() > 0)
        _box->resize(_box->size());
    _box->autoSize = autoSize;
    changed();
}

bool PlainTextField::wordWrap() const {
    return _box->wraps();
}

void PlainTextField::setWordWrap(bool wrap) {
    _box->setWraps(wrap);
    changed();
}

double PlainTextField::textWidth() const {
    return _box->layout.width();
}
double PlainTextField::textHeight() const {
    return _box->layout.height();
}
int PlainTextField::numLines() const {
    return std::ssize(_box->layout.lines());
}

// Lines count from 0 here, unlike in scrollV, and at() throws for a line that does not exist.
TextLineMetrics PlainTextField::getLineMetrics(int line) const {
    const TextLine& measured = _box->layout.lines().at(line);
    return {_box->originOf(line).x, measured.width, measured.height, measured.ascent};
}

std::string PlainTextField::getLineText(int line) const {
    const TextLine& measured = _box->layout.lines().at(line);
    // The offsets of a line are bytes, as substr expects.
    return text().substr(measured.begin, measured.end - measured.begin);
}

int PlainTextField::getLineOffset(int line) const {
    return _box->layout.lines().at(line).begin;
}
int PlainTextField::getLineIndexOfChar(int position) const {
    return _box->layout.lineOf(position);
}
Rect PlainTextField::getRangeBounds(int begin, int end) const {
    return _box->rangeBounds(begin, end);
}

// Scroll positions count from 1 while the box counts from 0, so a first line of 2 is reported as
// 3.
int PlainTextField::scrollV() const {
    return _box->firstLine() + 1;
}

void PlainTextField::setScrollV(int line) {
    const int before = scrollV();
    _box->scrollToLine(line - 1);
    // Compares what the box made of the request rather than the request itself, so asking for a
    // line that leaves the position as it was sends no SCROLL event.
    if (scrollV() == before)
        return;
    invalidate();
    dispatchEvent(Event::SCROLL);
}

int PlainTextField::maxScrollV() const {
    return _box->maxFirstLine() + 1;
}
int PlainTextField::bottomScrollV() const {
    return _box->lastLine() + 1;
}
void PlainTextField::setMouseWheelEnabled(bool enabled) {
    _interaction->wheelEnabled = enabled;
}

TextFieldType PlainTextField::type() const {
    return _box->editable ? TextFieldType::INPUT : TextFieldType::DYNAMIC;
}

void PlainTextField::setType(TextFieldType type) {
    _box->editable = type == TextFieldType::INPUT;
    changed();
}

bool PlainTextField::multiline() const {
    return _box->editor.limits.multiline;
}
void PlainTextField::setMultiline(bool multiline) {
    _box->editor.limits.multiline = multiline;
}
int PlainTextField::maxChars() const {
    return _box->editor.limits.maxChars;
}
// Only stores the limit for the editor; text that is already in the field is not shortened here.
void PlainTextField::setMaxChars(int count) {
    _box->editor.limits.maxChars = count;
}
const std::string& PlainTextField::restrict() const {
    return _box->editor.limits.filter.pattern();
}
// Builds a new filter for the editor and leaves the present text as it is.
void PlainTextField::setRestrict(const std::string& pattern) {
    _box->editor.limits.filter = CharacterFilter(pattern);
}
bool PlainTextField::displayAsPassword() const {
    return _box->layout.masked();
}

// Bullets have other widths than the letters they replace, so the field is measured again.
void PlainTextField::setDisplayAsPassword(bool masked) {
    _box->layout.setMasked(masked);
    changed();
}

bool PlainTextField::selectable() const {
    // An editable field can be selected whatever setSelectable was told.
    return _interaction->selectable || _box->editable;
}
void PlainTextField::setSelectable(bool selectable) {
    _interaction->selectable = selectable;
}

void PlainTextField::setSelection(int anchor, int caret) {
    _box->editor.select(anchor, caret);
    caretMoved();
}

int PlainTextField::selectionBeginIndex() const {
    return _box->editor.begin();
}
int PlainTextField::selectionEndIndex() const {
    return _box->editor.end();
}
int PlainTextField::caretIndex() const {
    return _box->editor.caret();
}

InputClient* PlainTextField::inputClient() {
    return _interaction.get();
}

void PlainTextField::paint(QPainter& painter) const {
    _box->paint(painter, _interaction->marks());
}
Rect PlainTextField::contentBounds() const {
    return _box->bounds();
}
// Only the extent includes the overhang; contentBounds stays the plain box.
Extent PlainTextField::contentExtent() const {
    return {_box->bounds().inflated(OVERHANG, OVERHANG)};
}

// Fields that grow to the right need no more than a new measurement. Centred and right-aligned
// ones also move, so that their middle or right edge stays where it was.
void PlainTextField::changed() {
    invalidate();
    invalidateMeasure();
    if (_box->autoSize != AutoSize::CENTER && _box->autoSize != AutoSize::RIGHT)
        return;
    // Has to be read before the resize below makes both sizes equal. That resize also keeps the
    // next call from moving the field for the same growth again.
    const double growth = _box->size().width - _box->givenSize().width;
    _box->resize(_box->size());
    // Growth is in the field's own units and is scaled to those of x. From width 100 to 140 at
    // scale 1, a centred field moves left by 20 and a right-aligned one by 40.
    if (growth != 0)
        setX(x() - growth * scaleX() * (_box->autoSize == AutoSize::CENTER ? 0.5 : 1));
}

// The field is updated first, so that a right-aligned or centred one has its new place before the
// interaction shows the caret.
void PlainTextField::caretMoved() {
    changed();
    _interaction->showCaret();
}

} // namespace qb
