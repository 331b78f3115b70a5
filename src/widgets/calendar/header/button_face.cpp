/*
 * Draws one fixed picture of a button, so another state needs another face. Both constructors make
 * the content, a label or a coloured arrow, and hand it to drawAround, which paints the plate and
 * centres the content. The face is taller than its plate, and a transparent fill over the full
 * height lets the spare strips take the pointer too.
 */
#include "widgets/calendar/header/button_face.h"

#include "platform/display/icon_image.h"
#include "ui/assets/icon_style.h"
#include "ui/core/app_colors.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

QB_ICON(ButtonFace, CALENDAR_PREVIOUS, icon_style::glyph("chevron-left", 24, AppColors::GRAY_8));
QB_ICON(ButtonFace, CALENDAR_NEXT, icon_style::glyph("chevron-right", 24, AppColors::GRAY_8));

namespace {

constexpr double HEIGHT = 44;
constexpr double PLATE_HEIGHT = 32;
constexpr double RADIUS = 5;
constexpr double CAPTION_SIZE = 14;

Color inkFor(bool pressed) {
    return pressed ? AppColors::ACCENT : AppColors::TEXT;
}

} // namespace

ButtonFace::ButtonFace(const Plate& plate, bool pressed, const std::string& caption) {
    const auto label = makeCalendarLabel(caption, {.size = CAPTION_SIZE, .color = inkFor(pressed)});
    label->setTextShadow(true);
    drawAround(label, plate, pressed);
}

ButtonFace::ButtonFace(const Plate& plate, bool pressed, const Icon& arrow) {
    drawAround(make<IconImage>(arrow.colored(inkFor(pressed))), plate, pressed);
}

void ButtonFace::drawAround(const Ref<DisplayObject>& content, const Plate& plate, bool pressed) {
    // (44 - 32) / 2 leaves 6 free above and below the plate.
    const Rect rim{0, (HEIGHT - PLATE_HEIGHT) / 2, plate.width, PLATE_HEIGHT};
    const auto drawPlate = [&](const Rect& box, double radius) {
        const double left = plate.roundLeft ? radius : 0;
        const double right = plate.roundRight ? radius : 0;
        // The radii go top left, top right, bottom left, bottom right, hence the alternation.
        graphics().drawRoundRectComplex(box.x, box.y, box.width, box.height, left, right, left, right);
    };
    graphics().beginFill(0, 0).drawRect(0, 0, plate.width, HEIGHT).beginFill(AppColors::NIGHT_2);
    drawPlate(rim, RADIUS);
    const Color top = pressed ? AppColors::GRAY_1 : AppColors::GRAY_6;
    const Color bottom = pressed ? AppColors::GRAY_2 : AppColors::GRAY_3;
    graphics().beginGradientFill(Gradient::vertical(rim, {{top, 1, 0}, {bottom, 1, 255}}));
    // One pixel less on each side leaves the first fill visible as a border. The radius shrinks by
    // 1 as well, so that the border keeps its width around the corners.
    drawPlate(rim.inflated(-1, -1), RADIUS - 1);
    addChild(content)->setPosition((plate.width - content->width()) / 2, (HEIGHT - content->height()) / 2);
}

} // namespace qb
