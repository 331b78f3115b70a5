/*
 * Lays a line of elements over a background, which the constructor adds first so that it lies
 * beneath. `setElements` creates the line that `draw` resizes, so a subclass has to call it before
 * the row is drawn.
 */
#include "features/transfers/pickers/file_row.h"

#include "features/transfers/pickers/form_parts.h"
#include "ui/core/canvas.h"
#include "ui/core/h_box.h"

namespace qb {

namespace {
constexpr int PADDING = 10;
constexpr double DEFAULT_WIDTH = 100;
} // namespace

FileRow::FileRow() : _background(add<Canvas>(DEFAULT_WIDTH, FILE_ROW_HEIGHT, AppColors::GRAY_1)) {
    _background->radius = 0;
}

void FileRow::setElements(std::vector<Ref<DisplayObject>> elements) {
    _line = makeFormRow(FILE_ROW_HEIGHT, std::move(elements));
    _line->setPadding(PADDING);
    addChild(_line);
    // Only a starting size; `draw` fits both parts to the row's current one.
    setSize(DEFAULT_WIDTH, FILE_ROW_HEIGHT);
}

void FileRow::draw() {
    _background->setSize(_width, _height);
    _line->setSize(_width, _height);
}

} // namespace qb
