/*
 * Shows the message that belongs to a state, or hides the panel if there is none. `setState`
 * drives it all: it clears the old children and timer, builds the new content, fits the panel to
 * it and announces the size. While buffering, a timer goes on changing the text and the size until
 * the next change of state drops it.
 */
#include "features/desktop/desktop_message_controller.h"

#include "base/numbers.h"
#include "base/rich_text.h"
#include "base/text.h"
#include "base/timer.h"
#include "platform/display/filters.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr Color NOTICE_COLOR = AppColors::GRAY_16;
constexpr Color ADVICE_COLOR = AppColors::GRAY_9;
constexpr Color CONFERENCE_COLOR = 0x21DF5E;
constexpr Color DRIVER_COLOR = 0x00B8E8;
constexpr double TEXT_SIZE = 24;
constexpr double NOTICE_SIZE = 18;
constexpr double SMALL_SIZE = 16;
constexpr double TICK_MS = 300;
constexpr int MOST_DOTS = 3;
// Both icon places are fixed and fit the present wording, sizes and line breaks in
// `showInstructions`, where nonbreaking spaces after "Driver" leave the room. A change to that
// text has to move them too.
constexpr Point CONFERENCE_ICON_PLACE{175, 29};
constexpr Point LEADER_ICON_PLACE{74, 59};
constexpr double GLOW_BLUR = 2;
// Font size of a line that holds only a space, which sets the gap above the advice.
constexpr double GAP_SIZE = 7;

Ref<TextField> messageField(Container& panel, double size, Color color) {
    const auto field = panel.add<TextField>(AppFontNames::ARIAL, size, color);
    field->setMouseEnabled(false);
    field->setFilters({GlowFilter{.color = AppColors::BLACK, .alpha = 1, .blurX = GLOW_BLUR, .blurY = GLOW_BLUR}});
    return field;
}

RichText sized(const RichText& text, double size, Color color, bool bold = false) {
    // Only the size and the color enter the raw markup. Six digits are asked for, since 0x00B8E8
    // would otherwise lose its leading zeros.
    const RichText look =
        RichText::fromTrustedMarkup(concat("<font size=\"", size, "\" color=\"#", hexText(color, 6), "\">"));
    const RichText inner = bold ? RichText("<b>") + text + RichText("</b>") : text;
    return look + inner + RichText("</font>");
}

} // namespace

void DesktopMessageController::setState(DesktopMessage state) {
    // Asking for the present state again changes nothing, so dots that are running do not start
    // over.
    if (state == _state)
        return;
    removeChildren();
    // Ends the buffering timer, which would otherwise go on refitting the panel under the next
    // message.
    _ticker = {};
    _state = state;
    if (state == DesktopMessage::NO_CONFERENCE)
        showInstructions();
    else if (state == DesktopMessage::CONFERENCE_LEADER_NOT_SHARE)
        showLine("Conference leader doesn't share his desktop.");
    else if (state == DesktopMessage::TABLET_DEVICE)
        showLine(std::string(BROADCAST_PLACES) + ".\n" + VIEWING + ".");
    else if (state == DesktopMessage::CAPTURE_FAILED)
        showLine(_reason);
    else if (state == DesktopMessage::BUFFERING)
        showBuffering();
    fitToContent();
    // A state without a branch above adds no children, so the panel is hidden.
    setVisible(numChildren() > 0);
    // Another message may be as high as the last, and then its new size alone would announce nothing.
    dispatchEvent(Event::RESIZE);
}

// Takes the furthest right and bottom edges, measured from 0. A child at x 175 that is 20 wide
// makes the panel at least 195 wide; without children it becomes 0 by 0.
void DesktopMessageController::fitToContent() {
    double right = 0;
    double bottom = 0;
    for (const Ref<DisplayObject>& child : children()) {
        right = std::max(right, child->x() + child->width());
        bottom = std::max(bottom, child->y() + child->height());
    }
    setSize(right, bottom);
}

void DesktopMessageController::showInstructions() {
    const auto text = messageField(*this, TEXT_SIZE, AppColors::TEXT);
    const RichText lines =
        sized("To share your desktop, you and another user must be <br>in a ", TEXT_SIZE, AppColors::TEXT) +
        sized("conference", TEXT_SIZE, CONFERENCE_COLOR) + "<br>" + sized("Driver", TEXT_SIZE, DRIVER_COLOR) +
        sized("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;must be activated for the user wishing to"
              "<br>share their desktop<br>",
              TEXT_SIZE, AppColors::TEXT) +
        sized("&nbsp;<br>", GAP_SIZE, NOTICE_COLOR, true) +
        sized("We recommend minimizing Quillbrook when sharing the desktop", SMALL_SIZE, ADVICE_COLOR, true) + "<br>" +
        sized(escaped(BROADCAST_PLACES), SMALL_SIZE, NOTICE_COLOR) + "<br>" +
        sized(escaped(VIEWING), SMALL_SIZE, NOTICE_COLOR);
    text->setHtmlText(lines);
    add<IconImage>(IconAssets::ACTION_VIDEOCHAT_GREEN_ICON)
        ->setPosition(CONFERENCE_ICON_PLACE.x, CONFERENCE_ICON_PLACE.y);
    add<IconImage>(IconAssets::CONFERENCE_LEADER_BLUE_ICON)->setPosition(LEADER_ICON_PLACE.x, LEADER_ICON_PLACE.y);
}

void DesktopMessageController::showLine(const std::string& text) {
    // Set as plain text, not as HTML, so lines are broken by "\n" here and not by a tag.
    messageField(*this, NOTICE_SIZE, NOTICE_COLOR)->setText(text);
}

void DesktopMessageController::showBuffering() {
    const auto field = messageField(*this, NOTICE_SIZE, NOTICE_COLOR);
    _dots = 1;
    field->setText("Buffering.");
    // The callback holds the field weakly, so the timer does not keep a removed field alive.
    _ticker = Timer::every(TICK_MS, {this, [this, field = Weak<TextField>(field)] {
                                         // Counts 1, 2, 3 and back to 1, as 3 % 3 + 1 = 1, so at
                                         // least one dot is shown.
                                         _dots = _dots % MOST_DOTS + 1;
                                         if (field)
                                             field->setText("Buffering" + std::string(_dots, '.'));
                                         // The text's width changes with its dots, so the panel is
                                         // measured again at each tick.
                                         fitToContent();
                                     }});
}

// Joins the text fields in child order; icons fail the cast and are passed over, and an empty
// panel gives an empty string.
std::string DesktopMessageController::shownText() const {
    std::string text;
    for (const Ref<DisplayObject>& child : children())
        if (const auto field = child.as<TextField>())
            text += field->text();
    return text;
}

} // namespace qb
