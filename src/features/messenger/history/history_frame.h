#pragma once

#include "base/geometry.h"
#include "ui/core/container.h"

#include <cstdint>
#include <string>

namespace qb {

class Button;
class HBox;
class TextField;
class Value;

/// What both history windows are made of: the dark frame with a rule across it, the caption at the top, the note
/// that a chat has no messages, and the two buttons at the bottom right that turn the pages.
namespace history_frame {

inline constexpr double MARGIN = 25;
inline constexpr double CAPTION_Y = 8;
inline constexpr double BUTTON_GAP = 5;

Ref<TextField> addCaption(Container& window, const std::string& text);
Ref<TextField> addNoMessages(Container& window);
Ref<Button> makePageButton(const std::string& label, Size size);
/// The row of the two page buttons, side by side at the right margin of a row that the window places and makes as
/// wide as itself. A hidden button keeps its room, so that the other stays where it stands.
Ref<HBox> addPageRow(Container& window, const Ref<Button>& left, const Ref<Button>& right);
/// Fills the window and draws the rule from margin to margin at `ruleY`; the line style stays for more lines.
Graphics& drawFrame(Container& window, double ruleY);

/// The number of messages of the whole chat that a page answer gives; none when it gives no number.
std::int64_t totalOf(const Value& reply);
bool hasPageAfter(int page, int pageSize, std::int64_t total);

} // namespace history_frame
} // namespace qb
