/*
 * Lays an invisible strip along one edge of a bar and changes the cursor while the pointer is over
 * it. The two cursors are registered together at first use and shared by the zones. A zone notes
 * that it set the cursor, so that leaving it or removing it resets the cursor only in that case.
 */
#include "widgets/calendar/common/resize_zone.h"

#include "platform/display/bitmap_data.h"
#include "platform/display/icon_image.h"
#include "platform/input/cursors.h"
#include "ui/assets/skin_assets.h"

namespace qb {

namespace {

constexpr double THICKNESS = 15;

void registerCursors() {
    if (Cursors::find(ResizeZone::CURSOR_TYPE_LEFT_RIGHT))
        return;
    const auto level = IconImage::toCursorBitmap(SkinAssets::CURSOR_RESIZE_LEFT_RIGHT_CLASS);
    const auto upright = make<BitmapData>(level->height(), level->width(), BitmapData::TRANSPARENT, level->density());
    // Turning by 90 degrees about the corner moves the picture left of x = 0, and the shift by its
    // old height brings it back: 24 by 10 becomes 10 by 24.
    upright->draw(*level, Matrix::rotation(90).then(Matrix::translation(level->height(), 0)));
    Cursors::registerCursor(ResizeZone::CURSOR_TYPE_LEFT_RIGHT, level, level->rect().center());
    Cursors::registerCursor(ResizeZone::CURSOR_TYPE_TOP_BOT, upright, upright->rect().center());
}

} // namespace

void ResizeZone::build() {
    Sprite::build();
    on(MouseEvent::ROLL_OVER, this, &ResizeZone::showCursor);
    on(MouseEvent::ROLL_OUT, this, &ResizeZone::restoreCursor);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ResizeZone::restoreCursor);
}

void ResizeZone::fitTo(Size bar) {
    const Size size = _upright ? Size{bar.width, THICKNESS} : Size{THICKNESS, bar.height};
    graphics().clear().beginFill(0, 0).drawRect(0, 0, size.width, size.height);
    // For an upright bar of 80 by 40 the end zone sits at (0, 25). A start zone is left where it
    // is.
    if (_edge == ItemEdge::END)
        setPosition(bar.width - size.width, bar.height - size.height);
}

void ResizeZone::showCursor() {
    if (!_showsCursor)
        return;
    registerCursors();
    Cursors::setCursor(_upright ? CURSOR_TYPE_TOP_BOT : CURSOR_TYPE_LEFT_RIGHT);
    _holdsCursor = true;
}

void ResizeZone::restoreCursor() {
    if (std::exchange(_holdsCursor, false))
        Cursors::setCursor(Cursors::AUTO);
}

} // namespace qb
