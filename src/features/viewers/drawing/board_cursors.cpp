#include "features/viewers/drawing/board_cursors.h"

#include "platform/display/bitmap.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/system/platform.h"
#include "ui/controls/mouse_controller.h"
#include "ui/core/app_colors.h"

namespace qb {
namespace {

constexpr double SIDE = 24;
constexpr Color PENCIL_WOOD = 0xF2C94C;
constexpr Color MARKER_BODY = 0xFFE14D;
constexpr Color LASER_RED = 0xFF2020;
/// A finger hides the point that it touches, so the drawn cursor stands off from it.
constexpr int TOUCH_CURSOR_OFFSET = -20;
constexpr const char* NAMES[] = {BoardCursors::PENCIL, BoardCursors::MARKER, BoardCursors::LASER};

// The tip of every picture is its top-left corner, where the pointer is.
void pencil(Graphics& graphics) {
    graphics.lineStyle(1, AppColors::GRAY_14)
        .beginFill(PENCIL_WOOD)
        .drawPolygon({{0, 0}, {6, 2}, {22, 18}, {18, 22}, {2, 6}});
    graphics.beginFill(AppColors::GRAY_14).drawPolygon({{0, 0}, {4, 1.5}, {1.5, 4}});
}

void marker(Graphics& graphics) {
    graphics.lineStyle(1, AppColors::GRAY_14)
        .beginFill(MARKER_BODY)
        .drawPolygon({{0, 0}, {8, 2}, {22, 16}, {16, 22}, {2, 8}});
    graphics.beginFill(AppColors::GRAY_14).drawPolygon({{16, 10}, {22, 16}, {16, 22}, {10, 16}});
}

void laser(Graphics& graphics) {
    graphics.beginFill(LASER_RED, 0.35).drawCircle(5, 5, 5).beginFill(LASER_RED).drawCircle(3, 3, 3);
    graphics.lineStyle(2, AppColors::GRAY_14).moveTo(8, 8).lineTo(20, 20);
}

/// Drawn with as many pixels as the screen has, so that the window does not blow up a picture of fewer.
void registerPicture(const char* name, void (*paint)(Graphics&), double pixelRatio) {
    const auto shape = make<Shape>();
    paint(shape->graphics());
    Cursors::registerCursor(name,
                            BitmapData::snapshot(*shape, {0, 0, SIDE, SIDE}, BitmapData::TRANSPARENT, pixelRatio));
}

} // namespace

void BoardCursors::registerAll() {
    const double pixelRatio = Stage::instance().screenPixelRatio();
    if (const Cursors::Picture* drawn = Cursors::find(PENCIL); !drawn || drawn->bitmap->density() != pixelRatio) {
        registerPicture(PENCIL, &pencil, pixelRatio);
        registerPicture(MARKER, &marker, pixelRatio);
        registerPicture(LASER, &laser, pixelRatio);
    }
    if (!Platform::isMobile())
        return;
    MouseController::init(Stage::instance());
    for (const char* name : NAMES)
        MouseController::addCoursorType(name, make<Bitmap>(Cursors::find(name)->bitmap), TOUCH_CURSOR_OFFSET,
                                        TOUCH_CURSOR_OFFSET);
}

void BoardCursors::show(const char* name) {
    Cursors::setCursor(name);
    MouseController::setType(name == std::string_view(Cursors::AUTO) ? MouseController::TYPE_NONE : name);
}

} // namespace qb
