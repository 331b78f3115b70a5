/*
 * Lays out a hint and the "Paste" and "Move" buttons in a row and passes their clicks on as
 * DO_PASTE and DO_MOVE, leaving the work to the listener.
 */
#include "features/files/browser/copy_move_action_panel.h"

#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double BUTTON_WIDTH = 60;
constexpr int EDGE = 5;
constexpr int GAP = 10;

} // namespace

void CopyMoveActionPanel::build() {
    _info = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _info->setMultiline(true);
    _info->setText(NO_SELECTION_LABEL);
    _paste = make<Button>("Paste");
    _move = make<Button>("Move");
    for (const Ref<Button>& button : {_paste, _move})
        button->setSize(BUTTON_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    setAlign(LayoutTypes::CENTER);
    setPadding(EDGE, 0);
    setGap(GAP);
    // The empty space comes first and takes the spare width, so the text and both buttons stand at
    // the right end.
    setElements({make<EmptySpace>(), _info, _paste, _move});
    _paste->on(MouseEvent::CLICK, this, [this] { dispatchEvent(DO_PASTE); });
    _move->on(MouseEvent::CLICK, this, [this] { dispatchEvent(DO_MOVE); });
}

// Both buttons are switched together here, which is why buttonsEnabled needs to ask only one of
// them.
void CopyMoveActionPanel::enableButton(bool enabled) {
    _paste->setEnabled(enabled);
    _move->setEnabled(enabled);
}

bool CopyMoveActionPanel::buttonsEnabled() const {
    return _paste->enabled();
}

} // namespace qb
