/*
 * Stacks the unread mark and the call icon below a tab's caption. Adding a mark or switching the
 * call icon triggers draw, which computes both places anew from the caption's length and the tab's
 * size.
 */
#include "features/messenger/strip/lm_panel_renderer.h"

#include "base/numbers.h"
#include "features/messenger/rows/icon_message.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double MARK_BELOW_CAPTION = 10;
constexpr double BOTTOM_CLEARANCE = 2;
constexpr double CALL_BELOW_MARK = 5;
constexpr double CALL_BELOW_CAPTION = 15;

} // namespace

LMPanelRenderer::LMPanelRenderer(const std::string& label) : TabsPanelRenderer(label) {
    setLabelColor(AppColors::CAPTION);
}

double LMPanelRenderer::captionEnd() const {
    // The text's local width is added to its y, so the caption's length is counted down the strip,
    // not across it.
    return _txt->y() + _txt->localBounds().width;
}

void LMPanelRenderer::addMessage(const Value& source) {
    // The first source brings the mark, and later ones are not recorded until close empties the
    // list.
    if (!_messages.empty())
        return;
    _messages.push_back({add<IconMessage>(), source});
    draw();
}

void LMPanelRenderer::showCallIcon(bool shown) {
    // Created on the first call, even one that hides it, and afterwards just shown or hidden.
    if (!_callIcon)
        _callIcon = add<IconImage>(IconAssets::HANGUP_ICON_COLOR);
    _callIcon->setVisible(shown);
    draw();
}

void LMPanelRenderer::close() {
    for (const Record& record : std::exchange(_messages, {}))
        removeChild(record.icon);
}

void LMPanelRenderer::draw() {
    TabsPanelRenderer::draw();
    std::optional<double> markBottom;
    for (const Record& record : _messages) {
        const double y = captionEnd() + MARK_BELOW_CAPTION;
        record.icon->setPosition(roundHalfUp((_width - IconMessage::WIDTH) / 2), y);
        // With the caption ending at 60 the mark spans 70 to 80 and needs a tab at least 82 high.
        // In a lower tab it is hidden and markBottom stays empty, so the call icon moves up from
        // 85 to 75, closer to the caption.
        const bool fits = y + IconMessage::HEIGHT <= _height - BOTTOM_CLEARANCE;
        record.icon->setVisible(fits);
        if (fits)
            markBottom = y + IconMessage::HEIGHT;
    }
    if (!_callIcon)
        return;
    _callIcon->setX(roundHalfUp((_width - _callIcon->width()) / 2));
    _callIcon->setY(markBottom ? *markBottom + CALL_BELOW_MARK : captionEnd() + CALL_BELOW_CAPTION);
}

} // namespace qb
