#include "features/files/browser/copy_move_action_panel.h"

#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double BUTTON_WIDTH = 60;
constexpr double EDGE = 5;
constexpr double GAP = 10;

} // namespace

void CopyMoveActionPanel::build() {
    _info = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _info->setMultiline(true);
    _info->setText(NO_SELECTION_LABEL);
    _paste = add<Button>("Paste");
    _move = add<Button>("Move");
    for (const Ref<Button>& button : {_paste, _move})
        button->setSize(BUTTON_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    _paste->on(MouseEvent::CLICK, this, [this] { dispatchEvent(DO_PASTE); });
    _move->on(MouseEvent::CLICK, this, [this] { dispatchEvent(DO_MOVE); });
}

void CopyMoveActionPanel::enableButton(bool enabled) {
    _paste->setEnabled(enabled);
    _move->setEnabled(enabled);
}

bool CopyMoveActionPanel::buttonsEnabled() const {
    return _paste->enabled();
}

void CopyMoveActionPanel::draw() {
    const double top = (_height - DefaultSizes::BUTTON_HEIGHT) / 2;
    _move->setPosition(_width - EDGE - BUTTON_WIDTH, top);
    _paste->setPosition(_move->x() - GAP - BUTTON_WIDTH, top);
    _info->setPosition(_paste->x() - GAP - _info->width(), (_height - _info->height()) / 2);
}

} // namespace qb
