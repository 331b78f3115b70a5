/*
 * Shows one "name : value" row that can unfold into rows of the same kind. Only a row with data
 * gets the plus and minus buttons; opening it reads the object's fields through ObjectUtils and
 * creates a child row for each entry. Every opening or closing restacks the row and then sends
 * CHANGE, upon which the rows around it restack too.
 */
#include "features/diagnostics/profiler_item_renderer.h"

#include "base/numbers.h"
#include "features/diagnostics/object_utils.h"
#include "platform/display/icon_image.h"
#include "platform/display/shape.h"
#include "platform/input/mouse_event.h"
#include "platform/text/plain_text_field.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"

#include <cmath>

namespace qb {
namespace {

constexpr double TEXT_X = 12;
constexpr double TEXT_Y = -2;
constexpr double TEXT_SIZE = 10;
constexpr double GUIDE_X = 4;
constexpr double GUIDE_END_X = 8;
constexpr std::string_view SEPARATOR = " : ";

/// Null, booleans and numbers have a colour of their own; other texts another.
Color plainValueColor(const std::string& value) {
    // The row keeps only text for a plain value, so the colour is decided from how that text
    // reads.
    const bool literal = value == "null" || value == "true" || value == "false" || !std::isnan(toNumber(value));
    return literal ? ProfilerItemRenderer::PLAIN_VALUE_COLOR : ProfilerItemRenderer::TEXT_VALUE_COLOR;
}

} // namespace

ProfilerItemRenderer::ProfilerItemRenderer(std::string name, std::string value, Value data)
    : _name(std::move(name)), _value(std::move(value)), _data(std::move(data)) {}

Ref<ProfilerItemRenderer> ProfilerItemRenderer::forValue(std::string name, const Value& value) {
    if (ObjectUtils::isPlain(value))
        return make<ProfilerItemRenderer>(std::move(name), ObjectUtils::plainText(value), Value());
    // A null object is stored as an empty value, so its row shows "null" and gets no buttons.
    const bool isNull = value.isNothing() || (value.isObject() && !value.object());
    return make<ProfilerItemRenderer>(std::move(name), ObjectUtils::qualifiedClassName(value),
                                      isNull ? Value() : value);
}

void ProfilerItemRenderer::build() {
    Container::build();
    _guide = add<Shape>();
    _text = add<PlainTextField>(
        TextFormat{.font = AppFontNames::TAHOMA_BITMAP, .size = TEXT_SIZE, .color = AppColors::TEXT}, AutoSize::LEFT);
    _text->setSelectable(true);
    _text->setPosition(TEXT_X, TEXT_Y);
    showText();
    _childHolder = add<Sprite>();
    // The buttons stay unset on a plain row. open checks holdsObject before it touches them, and
    // close acts only on a row that was opened.
    if (holdsObject()) {
        _plus = add<IconImage>(IconAssets::PLUS_ICON);
        _minus = add<IconImage>(IconAssets::MINUS_ICON);
        for (const Ref<DisplayObject>& button : {_plus, _minus}) {
            button->setPosition(0, 2);
            button->setMouseEnabled(true);
            button->setButtonMode(true);
        }
        _minus->setVisible(false);
        _plus->on(MouseEvent::CLICK, this, &ProfilerItemRenderer::open);
        _minus->on(MouseEvent::CLICK, this, &ProfilerItemRenderer::close);
    }
    // CHANGE from nested rows arrives here as well as the row's own, and the handler tells them
    // apart.
    on(CHANGE, this, &ProfilerItemRenderer::onChildChange);
    setSize(TEXT_X + _text->width(), CLOSED_HEIGHT);
}

bool ProfilerItemRenderer::holdsObject() const {
    return !_data.isNothing();
}

void ProfilerItemRenderer::showText() {
    const std::string head = _name + std::string(SEPARATOR);
    _text->setText(head + _value);
    // For the name "fps" the head "fps : " is 6 long, so colouring starts at the value, at index
    // 6.
    const int begin = static_cast<int>(head.size());
    if (!holdsObject())
        return _text->setTextFormat({.color = plainValueColor(_value)}, begin, _text->length());
    const auto scope = _value.rfind("::");
    // Only the class name is coloured, not its namespace: in "a : qb::Button" the value begins at
    // 4 and "::" lies 2 into it, so the colour starts at 4 + 2 + 2 = 8.
    const int classBegin = scope == std::string::npos ? begin : begin + static_cast<int>(scope) + 2;
    _text->setTextFormat({.color = OBJECT_COLOR}, classBegin, _text->length());
}

void ProfilerItemRenderer::open() {
    if (_opened || !holdsObject())
        return;
    _opened = true;
    _plus->setVisible(false);
    _minus->setVisible(true);
    // Children are created only on opening, so objects that refer to each other do not unfold
    // without end, and each opening reads the fields afresh.
    for (const ObjectUtils::Entry& entry : ObjectUtils::getObjectTrace(_data))
        _childRows.push_back(_childHolder->addChild(make<ProfilerItemRenderer>(entry.field, entry.value, entry.data)));
    // The new height must be set before CHANGE goes out, because the enclosing row reads it when
    // it restacks.
    restack();
    dispatchEvent(CHANGE);
}

void ProfilerItemRenderer::close() {
    if (!_opened)
        return;
    _opened = false;
    // The rows are held both by the holder and by the list, so both are emptied; otherwise the
    // layout and getString would still count them.
    _childHolder->removeChildren();
    _childRows.clear();
    _plus->setVisible(true);
    _minus->setVisible(false);
    restack();
    dispatchEvent(CHANGE);
}

// Places each child below the one before and takes the final bottom as the height. With two closed
// children the row is three times CLOSED_HEIGHT tall.
void ProfilerItemRenderer::restack() {
    double bottom = CLOSED_HEIGHT;
    for (const Ref<ProfilerItemRenderer>& row : _childRows) {
        row->setPosition(CHILD_INDENT, bottom);
        bottom += row->height();
    }
    setSize(_width, bottom);
    // The guide is drawn from the row's height, so this has to follow setSize.
    drawGuide();
}

void ProfilerItemRenderer::drawGuide() {
    // Clearing before the early return is what erases the line when the row closes.
    Graphics& guide = _guide->graphics().clear();
    if (_childRows.empty() || _height <= CLOSED_HEIGHT)
        return;
    guide.lineStyle(1, AppColors::SECONDARY_TEXT)
        .moveTo(GUIDE_X, CLOSED_HEIGHT)
        .lineTo(GUIDE_X, _height - 2)
        .lineTo(GUIDE_END_X, _height - 2);
}

void ProfilerItemRenderer::onChildChange(Event& event) {
    // The row's own event is skipped, as open and close have already restacked. restack sends no
    // event itself, so handling a child's CHANGE does not start another.
    if (event.target() == this)
        return;
    restack();
}

std::string ProfilerItemRenderer::getString() const {
    std::string text = _name + std::string(SEPARATOR) + _value;
    // A closed row has no child rows, so the text covers just what is unfolded, one line per row
    // and without indentation.
    for (const Ref<ProfilerItemRenderer>& row : _childRows)
        text += "\n" + row->getString();
    return text;
}

} // namespace qb
