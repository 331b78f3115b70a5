#include "features/files/browser/action_panel.h"

#include "base/text.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double CANCEL_WIDTH = 55;
constexpr double ACTION_WIDTH = 60;
constexpr double WIDE_ACTION_WIDTH = 70;
constexpr double EDGE = 5;
constexpr double BUTTON_GAP = 10;
constexpr const char* COUNT_MARK = "%nn%";
/// The action button glows at rest, red for a deletion, so that the one thing the panel waits for stands out; as the
/// toolbars' Delete does.
constexpr double STANDING_GLOW_ALPHA = 0.9;

std::string withCount(std::string text, int count) {
    if (const auto at = text.find(COUNT_MARK); at != std::string::npos)
        text.replace(at, std::string_view(COUNT_MARK).size(), std::to_string(count));
    return text;
}

} // namespace

void ActionPanel::build() {
    _info = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _info->setMultiline(true);
    _actionBtn = make<Button>();
    _actionBtn->on(MouseEvent::CLICK, this, [this] { dispatchEvent(DO_ACTION); });
    _cancel = add<Button>("Cancel");
    _cancel->setSize(CANCEL_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    _cancel->on(MouseEvent::CLICK, this, [this] { dispatchEvent(CANCEL_ACTION); });
    setFileCount(0);
}

const std::string& ActionPanel::infoText() const {
    return _info->text();
}

void ActionPanel::setFileCount(int count) {
    _fileCount = count;
    _info->setText(count == 1  ? oneItemSelectedLabel
                   : count > 0 ? withCount(itemsSelectedLabel, count)
                               : noSelectionLabel);
    _actionBtn->setLabel(actionBtnLabel);
    _actionBtn->setSize(actionBtnLabel == "Download" ? WIDE_ACTION_WIDTH : ACTION_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    const Color glow = actionBtnLabel == "Delete" ? AppColors::WARNING : AppColors::ACCENT;
    _actionBtn->setGlowColor(glow);
    _actionBtn->setFilters({GlowFilter{.color = glow, .alpha = STANDING_GLOW_ALPHA}});
    setChildPresent(_actionBtn, showsActionButton());
    draw();
}

void ActionPanel::setKeepActionButton(bool keep) {
    _keepActionButton = keep;
    setChildPresent(_actionBtn, showsActionButton());
}

void ActionPanel::setShowCancelButton(bool show) {
    _showCancelButton = show;
    draw();
}

void ActionPanel::draw() {
    _cancel->setPosition(_width - EDGE - _cancel->width(), (_height - DefaultSizes::BUTTON_HEIGHT) / 2);
    _actionBtn->setPosition(_cancel->x() - BUTTON_GAP - _actionBtn->width(), _cancel->y());
    _cancel->setVisible(_showCancelButton);
    _actionBtn->setVisible(_showCancelButton);
    _info->setPosition(0, (_height - _info->height()) / 2);
}

} // namespace qb
