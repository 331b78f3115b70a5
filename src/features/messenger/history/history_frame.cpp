/*
 * Builds the parts that the history windows share and does the arithmetic of their paging. The add
 * functions put their part into the window passed in, while makePageButton leaves its button
 * without a parent until addPageRow takes it into a row. Placing the parts is left to the caller's
 * own draw.
 */
#include "features/messenger/history/history_frame.h"

#include "base/value.h"
#include "platform/display/graphics.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

namespace qb::history_frame {
namespace {

constexpr double TEXT_SIZE = 14;
constexpr Color SEPARATOR_COLOR = 0x5A5C60;

} // namespace

Ref<TextField> addCaption(Container& window, const std::string& text) {
    const auto caption = window.add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::CAPTION, true);
    caption->setText(text);
    return caption;
}

Ref<TextField> addNoMessages(Container& window) {
    const auto note = window.add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT);
    note->setText("NO MESSAGES");
    note->setMouseEnabled(false);
    return note;
}

Ref<Button> makePageButton(const std::string& label, Size size) {
    const auto button = make<Button>(label);
    button->setSize(size.width, size.height);
    return button;
}

Ref<HBox> addPageRow(Container& window, const Ref<Button>& left, const Ref<Button>& right) {
    const auto row = window.add<HBox>();
    row->setPadding(static_cast<int>(MARGIN), 0);
    row->setGap(static_cast<int>(BUTTON_GAP));
    row->setKeepsHiddenRoom(true);
    // The empty space stands first and takes the width left over, which pushes both buttons to the
    // right margin.
    row->setElements({make<EmptySpace>(), left, right});
    return row;
}

Graphics& drawFrame(Container& window, double ruleY) {
    return window.graphics()
        .clear()
        .beginFill(AppColors::FORM)
        .drawRect(0, 0, window.width(), window.height())
        .endFill()
        .lineStyle(1, SEPARATOR_COLOR)
        .moveTo(MARGIN, ruleY)
        .lineTo(window.width() - MARGIN, ruleY);
}

std::int64_t totalOf(const Value& reply) {
    return reply["total"].isNothing() ? 0 : reply["total"].toInt64();
}

bool hasPageAfter(int page, int pageSize, std::int64_t total) {
    // Pages count from 0, so page + 1 pages lie behind. With 100 a page and 250 messages, page 1
    // gives 200 < 250 and another page follows, while page 2 gives 300 and ends the chat. An exact
    // 200 ends at page 1. The cast makes the product 64 bits wide, like the total.
    return static_cast<std::int64_t>(page + 1) * pageSize < total;
}

} // namespace qb::history_frame
