/*
 * Makes a foldable heading for one group of files and keeps its mark in step with the file rows
 * under it. Marks travel down through toggleByIcon, when the mode icon is clicked, and up through
 * onFileSelected, when a file row sends SELECT; both end by sending the heading's own SELECT. The
 * mode icon is made in setCurrentMode and is missing until the mode first changes, so the code
 * tests for it before use.
 */
#include "features/files/browser/date_complex_list_check_renderer.h"

#include "base/text.h"
#include "features/files/browser/file_list_renderer.h"
#include "features/files/browser/file_period.h"
#include "features/files/browser/row_mode_icon.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/lists/list.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double ICON_EDGE = 8;
constexpr double LABEL_HEIGHT = 18;

} // namespace

DateComplexListCheckRenderer::DateComplexListCheckRenderer(const CheckItem& item) : ComplexListCheckRenderer(item) {}

Ref<DateComplexListCheckRenderer> DateComplexListCheckRenderer::ofGroup(const FileGroup& group) {
    CheckItem item{group.label, group.date.time(), {}, List::rowsOf<FileListRenderer>(), ""};
    // FileListRenderer reads its file back from this record through StoredFile::from, so the five
    // keys must match the ones read there.
    for (const StoredFile& file : group.files)
        item.list.push_back({file.name, Value::record({{"created", file.created},
                                                       {"name", file.name},
                                                       {"size", file.size},
                                                       {"taskId", file.taskId},
                                                       {"sourceUrl", file.sourceUrl}})});
    const auto row = make<DateComplexListCheckRenderer>(item);
    row->setSelectItemsOnSelect(true);
    row->setAnimation(false);
    row->open();
    row->setAnimation(true);
    return row;
}

// Counts on file rows of FileListRenderer::DEFAULT_HEIGHT; if they took another height, this
// figure would no longer match the row that ofGroup makes.
double DateComplexListCheckRenderer::groupHeight(int files) {
    return DEFAULT_HEIGHT + openPartHeight(List::heightOfRows(files, FileListRenderer::DEFAULT_HEIGHT));
}

// The heading takes its own look before the first layout, so that its text is measured once.
void DateComplexListCheckRenderer::build() {
    _text->setDefaultTextFormat({.font = AppFontNames::FREESET, .size = 13, .color = AppColors::TEXT, .bold = true});
    _text->setAutoSize(AutoSize::NONE);
    _text->setTextAlign(TextAlign::CENTER);
    _text->setText(toUpperCase(_text->text()));
    ComplexListCheckRenderer::build();
    _check->setVisible(false);
    // With its check box hidden, the heading is a stop itself: a key on it folds it, or opens the place of a
    // workspace's row, as a click on it does.
    setTabEnabled(true);
    _bar->setVisible(false);
    // The rows present at build time are the ones heard; a row added later would need its own
    // handler to mark the heading.
    for (const auto& row : items())
        row->on(Event::SELECT, this, &DateComplexListCheckRenderer::onFileSelected);
}

// Each file row keeps its own height.
Ref<List> DateComplexListCheckRenderer::createList() {
    const auto list = make<List>();
    list->setAllowMultipleSelection(true);
    return list;
}

void DateComplexListCheckRenderer::draw() {
    ComplexListCheckRenderer::draw();
    _text->setX(0);
    _text->setWidth(_width);
    _text->setY(std::round((_origHeight - LABEL_HEIGHT) / 2));
    if (_modeIcon)
        _modeIcon->setPosition(ICON_EDGE, ICON_EDGE);
}

bool DateComplexListCheckRenderer::onModeIcon(const MouseEvent& event) const {
    return _modeIcon && _modeIcon->hitTestPoint({event.stageX, event.stageY}, false);
}

void DateComplexListCheckRenderer::clickHandler(MouseEvent& event) {
    // The icon is tested first, so that a click on it changes the mark without reaching the base
    // handler, which folds the row.
    if (onModeIcon(event))
        return toggleByIcon();
    ComplexListCheckRenderer::clickHandler(event);
}

void DateComplexListCheckRenderer::toggleByIcon() {
    setSelected(!_selected);
    // FileListRenderer::setSelected sends no event, so onFileSelected does not run for every row,
    // and the one SELECT at the end reports the whole change.
    if (_selected && selectItemsOnSelect()) {
        for (const auto& row : items())
            row->setSelected(true);
        open();
    }
    dispatchEvent(Event::SELECT);
}

// A marked file marks its heading, and leaves the other files as they are.
void DateComplexListCheckRenderer::onFileSelected() {
    const bool anyMarked = std::ranges::any_of(items(), [](const auto& row) { return row->selected(); });
    if (anyMarked && !_selected)
        setSelected(true);
    if (_modeIcon)
        _modeIcon->setToggled(_selected);
    // Sent even when the heading's own mark stays as it was, since the set of marked files has
    // changed.
    dispatchEvent(Event::SELECT);
}

void DateComplexListCheckRenderer::setSelected(bool selected) {
    ComplexListCheckRenderer::setSelected(selected);
    _bar->setVisible(false);
    if (_modeIcon)
        _modeIcon->setToggled(selected);
}

void DateComplexListCheckRenderer::setCurrentMode(GalleryMode mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // Goes past this class's own override, which would set the old icon just before it is
    // replaced. With the mode unchanged the method has already returned, so the mark survives.
    ListRenderer::setSelected(false);
    if (_modeIcon)
        removeChild(std::exchange(_modeIcon, {}));
    _modeIcon = makeRowModeIcon(*this, mode, false);
    draw();
}

} // namespace qb
