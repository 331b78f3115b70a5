/*
 * Builds a help picture as one sprite, with a bubble for each callout whose audience fits the
 * user. For each bubble the words are laid out first, the body is sized round them, and the tail
 * is then placed from the body's edges. All positions are in the picture's own coordinates.
 */
#include "features/workplace/help/help_picture.h"

#include "platform/display/icon_image.h"
#include "platform/display/sprite.h"
#include "ui/assets/icon_style.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

#include <algorithm>

namespace qb {
namespace {

using Tail = Callout::Tail;

constexpr double WIDTH = 270;
constexpr double PADDING = 12;
constexpr double GLYPH_SIZE = 36;
constexpr double CORNER = 16;
constexpr double TAIL_LENGTH = 22;
constexpr double TAIL_HALF_WIDTH = 10;
constexpr double TAIL_INSET = 32;
constexpr Color PAPER = AppColors::GRAY_10;
constexpr Color INK = AppColors::GRAY_1;
constexpr Color ACCENT = 0x1478B0;

bool pointsUp(Tail tail) {
    return tail == Tail::UP || tail == Tail::UP_RIGHT || tail == Tail::UP_CORNER;
}

// The base of a tail reaches 1 into the body so that no seam shows. An UP tail on a body at 0, 22
// runs from 22 to 42 along y = 23, with its tip at 32, 0.
std::vector<Point> tailOutline(Tail tail, const Rect& body) {
    // Its outer side goes on down the body's right edge, over the rounded corner.
    if (tail == Tail::UP_CORNER)
        return {{body.right() - 2 * TAIL_HALF_WIDTH, body.y + 1},
                {body.right(), body.y - TAIL_LENGTH},
                {body.right(), body.y + CORNER / 2}};
    if (pointsUp(tail)) {
        const double x = tail == Tail::UP ? body.x + TAIL_INSET : body.right() - TAIL_INSET;
        return {{x - TAIL_HALF_WIDTH, body.y + 1}, {x, body.y - TAIL_LENGTH}, {x + TAIL_HALF_WIDTH, body.y + 1}};
    }
    // Measured from the top, so a side tail stays put however tall the text makes the body. NONE
    // must not get here, as it would come out like RIGHT.
    const double y = body.y + TAIL_INSET;
    const double base = tail == Tail::LEFT ? body.x + 1 : body.right() - 1;
    const double tip = tail == Tail::LEFT ? body.x - TAIL_LENGTH : body.right() + TAIL_LENGTH;
    return {{base, y - TAIL_HALF_WIDTH}, {tip, y}, {base, y + TAIL_HALF_WIDTH}};
}

void drawCallout(Sprite& picture, const Callout& callout) {
    // A left or upward tail takes its room before the body, so its tip keeps to the callout's
    // position; a right one only widens the picture.
    const double left = callout.position.x + (callout.tail == Tail::LEFT ? TAIL_LENGTH : 0);
    const double top = callout.position.y + (pointsUp(callout.tail) ? TAIL_LENGTH : 0);

    const auto words = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, INK);
    words->setTextShadow(false);
    words->setWordWrap(true);
    // Leaves 270 - 36 - 36 = 198: the three paddings are the left one, the gap after the glyph and
    // the right one.
    words->setWidth(WIDTH - GLYPH_SIZE - 3 * PADDING);
    words->setHtmlText(rich("<b>{}</b>\n{}", colored(callout.heading, ACCENT), callout.text));

    // The glyph and the words stand side by side at the top of the body, inside its padding.
    const auto row = picture.add<HBox>();
    row->setPadding(PADDING);
    row->setGap(PADDING);
    row->setElements({make<IconImage>(icon_style::glyph(callout.glyph, GLYPH_SIZE, ACCENT)), words});
    const Size measure = row->preferredSize();
    row->setSize(measure.width, measure.height);
    row->setPosition(left, top);

    // The glyph sets the least height, 36 + 24 = 60; words 50 high give 74.
    const Rect body{left, top, WIDTH, std::max(words->height(), GLYPH_SIZE) + 2 * PADDING};
    picture.graphics().beginFill(PAPER).drawRoundRect(body.x, body.y, body.width, body.height, CORNER);
    if (callout.tail != Tail::NONE)
        picture.graphics().beginFill(PAPER).drawPolygon(tailOutline(callout.tail, body));
}

} // namespace

// Counts callouts for every audience, including those that draw() leaves out for the present user.
bool HelpPicture::pointsAtATool() const {
    return std::ranges::any_of(callouts, [](const Callout& callout) { return pointsUp(callout.tail); });
}

bool HelpPicture::pointsAtAColumn() const {
    return std::ranges::any_of(
        callouts, [](const Callout& callout) { return callout.tail == Tail::LEFT || callout.tail == Tail::RIGHT; });
}

Ref<Sprite> HelpPicture::draw(bool editor) const {
    const auto picture = make<Sprite>();
    picture->setName(std::string(name));
    for (const Callout& callout : callouts)
        if (reaches(callout.audience, editor))
            drawCallout(*picture, callout);
    return picture;
}

} // namespace qb
