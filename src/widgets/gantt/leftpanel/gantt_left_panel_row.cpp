/*
 * Draws one row of the task table as five text labels, an expand arrow for an item with children
 * and a delete icon in delete mode. The constructor only stores its input; build() turns the task
 * into strings through text(), places them by the layout and keeps the labels in _labels. Hovering
 * and selection then recolour those labels instead of building the row anew. Before build(),
 * setSelected() just keeps its flag for build() to read, while setHovered() does nothing.
 */
#include "widgets/gantt/leftpanel/gantt_left_panel_row.h"

#include "base/date.h"
#include "platform/display/icon_image.h"
#include "platform/text/plain_text_field.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_fit.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double ROW = GanttStyleItemVO::CELL_HEIGHT;
constexpr Color ARROW = AppColors::GRAY_9;
constexpr Color LIT = AppColors::WHITE;
constexpr double MARK_HEIGHT = 24;
/// The name's press area runs from the arrow of a top-level row to this far past the name.
constexpr double NAME_AREA_LEFT = 20;
constexpr double NAME_AREA_MARGIN = 60;
/// A name stops this far before the name column's right edge.
constexpr double NAME_END_GAP = 2;
/// Below this contrast a name cannot be read on the highlight: the least that is asked of large text.
constexpr double LEAST_CONTRAST = 3;

// Shift 16, 8 or 0 picks the red, green or blue byte; 0xFF becomes 1.
double channel(Color color, int shift) {
    return ((color >> shift) & 0xFF) / 255.0;
}

// The relative luminance of WCAG: gamma is undone before the weights apply. They add up to 1, so
// black gives 0 and white 1.
double luminance(Color color) {
    const auto linear = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(channel(color, 16)) + 0.7152 * linear(channel(color, 8)) +
           0.0722 * linear(channel(color, 0));
}

// Runs from 1 for equal colours to 21 for black and white, (1 + 0.05) / (0 + 0.05); the order of
// the two does not matter.
double contrast(Color one, Color other) {
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Mixes each channel by itself: at alpha 0.6, 255 over 0 gives 153. An alpha from 0 to 1 keeps a
// channel within its byte, so none spills into the next.
Color blend(Color over, double alpha, Color under) {
    Color mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const double value = alpha * channel(over, shift) + (1 - alpha) * channel(under, shift);
        mixed |= static_cast<Color>(std::lround(value * 255)) << shift;
    }
    return mixed;
}

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// An invalid date leaves the cell empty. Months count from 0, hence the + 1: 5 March 2024 reads
// "05.03.2024" with the day first, else "03.05.2024".
std::string dateText(double time, unsigned dateFormat) {
    const Date date(time);
    if (!date.valid())
        return {};
    const std::string year = std::to_string(date.fullYear() % 10000);
    const std::string day = twoDigits(date.date());
    const std::string month = twoDigits(date.month() + 1);
    return dateFormat == GanttStyleItemVO::DAY_FIRST_24_HOURS ? day + "." + month + "." + year
                                                              : month + "." + day + "." + year;
}

// A task without both dates counts as one day, as its bar does.
std::string days(const GanttTaskItemVO& task) {
    // When a missing date makes the difference NaN, fmax returns its other argument, 1. Part days
    // are dropped: 2.5 days read "2 days", while 0.25 is raised to "1 day".
    const double count =
        task.isMileStone ? 0 : std::floor(std::fmax((task.endDate() - task.startDate()) / MS_PER_DAY, 1.0));
    return std::to_string(static_cast<long long>(count)) + (count > 1 ? " days" : " day");
}

} // namespace

GanttLeftPanelRow::GanttLeftPanelRow(Ref<GanttTaskItemVO> task, int depth, bool opened, bool deleteMode,
                                     const Layout& layout, Ref<GanttStyleItemVO> style)
    : NoScaleSprite(layout.x[PERCENT] + layout.width[PERCENT], ROW), _task(std::move(task)), _depth(depth),
      _opened(opened), _deleteMode(deleteMode), _layout(layout), _style(std::move(style)) {
    // Makes the row itself, not a label in it, the target of mouse events.
    setMouseChildren(false);
}

// Needs no built row. For NAME it gives the whole title, where shownText() gives the name as
// fitName() left it.
std::string GanttLeftPanelRow::text(const GanttTaskItemVO& task, Column column, unsigned dateFormat) {
    switch (column) {
    case NAME:
        return task.title;
    case DURATION:
        return days(task);
    case START:
        return dateText(task.startDate(), dateFormat);
    case FINISH:
        return dateText(task.endDate(), dateFormat);
    case PERCENT:
        return std::to_string(task.progress()) + "%";
    default:
        return {};
    }
}

// Only for a built row: the label references are null before build().
const std::string& GanttLeftPanelRow::shownText(Column column) const {
    return _labels[column]->text();
}

// Before build() every x counts as on the text. A name 100 wide takes presses from 20 up to, but
// not including, 20 + 100 + 60 = 180.
bool GanttLeftPanelRow::onText(Column column, double x) const {
    const Ref<PlainTextField>& label = _labels.at(column);
    if (!label)
        return true;
    if (column == NAME)
        return x >= NAME_AREA_LEFT && x < NAME_AREA_LEFT + label->textWidth() + NAME_AREA_MARGIN;
    return x >= label->x() && x < label->x() + label->width();
}

// The name is treated as no column, since its colour belongs to nameColor(). PERCENT is the last
// label that build() stores, so its presence shows that the others exist too.
void GanttLeftPanelRow::setHovered(Column column) {
    if (column == NAME)
        column = COLUMNS;
    if (column == _hovered || !_labels[PERCENT])
        return;
    if (_hovered != COLUMNS)
        _labels[_hovered]->setTextColor(_letters);
    _hovered = column;
    if (_hovered != COLUMNS)
        _labels[_hovered]->setTextColor(LIT);
}

void GanttLeftPanelRow::setSelected(bool selected) {
    _selected = selected;
    if (_labels[NAME])
        _labels[NAME]->setTextColor(nameColor());
}

Color GanttLeftPanelRow::nameColor() const {
    // A task colour of 0 counts as unset and gives way to the title colour.
    const Color own = _task->color ? _task->color : AppColors::TITLE_TEXT;
    // The highlight as it shows over the darker of the row stripes.
    static const Color highlight = blend(SELECTION, SELECTION_ALPHA, AppColors::GANTT_EVEN_ROW);
    return _selected && contrast(own, highlight) < LEAST_CONTRAST ? AppColors::WHITE : own;
}

// A name wider than its column ends in "..." at the column's edge, rather than being cut inside a letter.
void GanttLeftPanelRow::fitName(PlainTextField& label) const {
    // The indent comes off the column's width: 150 wide at depth 2 leaves 150 - 45 - 2 = 103. Deep
    // nesting in a narrow column stops at 0.
    const double room = std::max(0.0, _layout.width[NAME] - nameX(_depth) - NAME_END_GAP);
    // A copy is needed, because each trial below overwrites the label's text. The outer setText()
    // then puts in the chosen text, which need not be the last one tried.
    const std::string whole = label.text();
    label.setText(fittedText(whole, KeptEnd::BEGINNING, [&](const std::string& name) {
        label.setText(name);
        return label.width() <= room;
    }));
}

void GanttLeftPanelRow::build() {
    NoScaleSprite::build();
    const TextStyle look = TextStyle{.size = 12, .color = AppColors::TITLE_TEXT}.with(_style->leftPanelTextFormat);
    // Remembered so that setHovered() can give a cell its colour back.
    _letters = look.color;
    for (int column = NAME; column < COLUMNS; ++column) {
        TextStyle format = look;
        if (column == NAME)
            format.color = nameColor();
        // Names come from other users: they are shown as plain text, never as markup.
        const auto label = add<PlainTextField>(format, AutoSize::LEFT);
        // The text goes in before any measuring, as the centring below works from the label's
        // size: a label 30 wide in a column at 200, 80 wide, lands at 225.
        label->setText(text(*_task, Column(column), _style->dateFormat));
        if (column == NAME)
            fitName(*label);
        const double y = std::round((ROW - label->height()) / 2);
        if (column == NAME)
            label->setPosition(nameX(_depth), y);
        else
            label->setPosition(_layout.x[column] + std::round((_layout.width[column] - label->width()) / 2), y);
        _labels[column] = label;
    }
    // The same limit as in fitName(), for the case that even the shortened name is wider than the
    // room.
    _labels[NAME]->setClipRect(Rect{0, 0, std::max(0.0, _layout.width[NAME] - nameX(_depth) - NAME_END_GAP), ROW});
    if (_task->hasChildren()) {
        const double middle = arrowX(_depth);
        auto& pen = graphics();
        // A transparent square around the small triangle widens the area to press. It ends exactly
        // where the name begins, since arrowX() lies 10 before nameX().
        pen.beginFill(0, 0).drawRect(middle - 10, 5, 20, 20).endFill();
        pen.beginFill(ARROW);
        if (_opened)
            pen.drawPolygon({{middle - 5, 12}, {middle + 5, 12}, {middle, 18}});
        else
            pen.drawPolygon({{middle - 2, 10}, {middle + 4, 15}, {middle - 2, 20}});
        pen.endFill();
    }
    // Added after the labels, so the icon lies over the start of the name. Its height of 24 from y
    // 3 leaves 3 pixels free below in a row of 30.
    if (_deleteMode) {
        const auto mark =
            add<IconImage>(_task->selected() ? SkinAssets::ICON_DELETE_SELECTED : SkinAssets::ICON_DELETE);
        mark->scaleToWidth(MARK_HEIGHT * SkinAssets::ICON_DELETE.width / SkinAssets::ICON_DELETE.height);
        mark->setPosition(nameX(_depth), 3);
        mark->setFilters({GlowFilter{.color = AppColors::WARNING, .alpha = 0.9}});
    }
}

} // namespace qb
