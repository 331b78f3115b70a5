/*
 * Lays out a text and up to two buttons in a row and turns their clicks into DO_ACTION and
 * CANCEL_ACTION. The public labels are plain fields that are read only in setFileCount, so an
 * owner that changes them has to call it again for the change to show. Whether the action button
 * is a child follows the count and the keep flag, while its visibility follows
 * setShowCancelButton.
 */
#include "features/files/browser/action_panel.h"

#include "base/text.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double CANCEL_WIDTH = 55;
constexpr double ACTION_WIDTH = 60;
constexpr double WIDE_ACTION_WIDTH = 70;
constexpr double EDGE = 5;
constexpr int BUTTON_GAP = 10;
constexpr const char* COUNT_MARK = "%nn%";
/// The action button glows at rest, red for a deletion, so that the one thing the panel waits for stands out; as the
/// toolbars' Delete does.
constexpr double STANDING_GLOW_ALPHA = 0.9;

// Replaces the first mark only: "%nn% items" with 3 becomes "3 items". A text without the mark
// comes back unchanged.
std::string withCount(std::string text, int count) {
    if (const auto at = text.find(COUNT_MARK); at != std::string::npos)
        text.replace(at, std::string_view(COUNT_MARK).size(), std::to_string(count));
    return text;
}

} // namespace

void ActionPanel::build() {
    _info = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _info->setMultiline(true);
    _actionBtn = make<Button>();
    _actionBtn->on(MouseEvent::CLICK, this, [this] { dispatchEvent(DO_ACTION); });
    _cancel = make<Button>("Cancel");
    _cancel->setSize(CANCEL_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    _cancel->on(MouseEvent::CLICK, this, [this] { dispatchEvent(CANCEL_ACTION); });
    _buttons = make<HBox>();
    _buttons->setGap(BUTTON_GAP);
    // Only "Cancel" goes in here; presentActionButton adds the other when there is something to
    // act on.
    _buttons->setElements({_cancel});
    setAlign(LayoutTypes::CENTER);
    setElements({_info, make<EmptySpace>(), _buttons, EmptySpace::getWSpace(EDGE)});
    setShowCancelButton(_showCancelButton);
    setFileCount(0);
}

const std::string& ActionPanel::infoText() const {
    return _info->text();
}

void ActionPanel::setFileCount(int count) {
    _fileCount = count;
    // Exactly 1 has its own wording, and 0 or less shows the text for no selection.
    _info->setText(count == 1  ? oneItemSelectedLabel
                   : count > 0 ? withCount(itemsSelectedLabel, count)
                               : noSelectionLabel);
    _actionBtn->setLabel(actionBtnLabel);
    // Width and glow depend on the exact label: "Download" gets 70 instead of 60, and only
    // "Delete" gets the warning colour.
    _actionBtn->setSize(actionBtnLabel == "Download" ? WIDE_ACTION_WIDTH : ACTION_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    const Color glow = actionBtnLabel == "Delete" ? AppColors::WARNING : AppColors::ACCENT;
    _actionBtn->setGlowColor(glow);
    _actionBtn->setFilters({GlowFilter{.color = glow, .alpha = STANDING_GLOW_ALPHA}});
    presentActionButton();
}

void ActionPanel::setKeepActionButton(bool keep) {
    _keepActionButton = keep;
    presentActionButton();
}

/// The action button stands before "Cancel" while it has something to act on, and is no child at all otherwise.
void ActionPanel::presentActionButton() {
    if (!showsActionButton())
        _buttons->removeChild(_actionBtn);
    else if (!_buttons->contains(_actionBtn))
        _buttons->addChildAt(_actionBtn, 0);
}

// Despite the name, this shows or hides both buttons. The action button is seen only if it is also
// a child at that time.
void ActionPanel::setShowCancelButton(bool show) {
    _showCancelButton = show;
    _cancel->setVisible(show);
    _actionBtn->setVisible(show);
}

} // namespace qb
