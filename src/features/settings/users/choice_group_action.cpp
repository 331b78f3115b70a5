#include "features/settings/users/choice_group_action.h"

#include "base/text.h"
#include "platform/display/display_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/radio_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double PADDING = 15;
constexpr double ROW_HEIGHT = 34;
constexpr double TEXT_GAP = 8;
constexpr double BOX_GAP = 8;
constexpr double BOX_WIDTH = 160;
constexpr double BOX_HEIGHT = 24;
constexpr double BUTTON_WIDTH = 80;
constexpr double CHOICE_HEIGHT = 34;
constexpr double BUTTON_GAP = 10;
constexpr double TEXT_SIZE = 13;

std::string quoted(const std::string& name) {
    return concat("\"", name, "\"");
}

} // namespace

ChoiceGroupAction::ChoiceGroupAction(AccountGroup group, std::vector<AccountGroup> groups)
    : _group(std::move(group)), _groups(std::move(groups)) {}

void ChoiceGroupAction::build() {
    Container::build();
    const std::string name = quoted(_group.name);
    const std::array<std::string, 3> texts{concat("Delete group ", name, " and move its users to:"),
                                           concat("Delete all users inside group ", name, " keeping ", name),
                                           concat("Delete group ", name, " and its users")};
    for (std::size_t index = 0; index < texts.size(); ++index) {
        _radios[index] = add<RadioButton>();
        _radios[index]->on(Event::SELECT, this, [this, index] { choose(static_cast<int>(index)); });
        _texts[index] = add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT);
        _texts[index]->setText(texts[index]);
    }
    _targetBox = add<ComboBoxOf<Id>>();
    _targetBox->setListAutoSize(true);
    _targetBox->setSize(BOX_WIDTH, BOX_HEIGHT);
    for (const AccountGroup& each : _groups)
        if (each.id != _group.id) {
            _targetBox->addItem(each.name, each.id);
            if (each.is_main)
                _targetBox->setSelectedIndex(_targetBox->length() - 1);
        }
    _ok = add<Button>("Ok");
    _cancel = add<Button>("Cancel");
    _ok->on(MouseEvent::CLICK, this, &ChoiceGroupAction::onOk);
    _cancel->on(MouseEvent::CLICK, this, &ChoiceGroupAction::remove);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ChoiceGroupAction::remove);

    double y = PADDING;
    double width = 0;
    for (int index = 0; index < 3; ++index) {
        width = std::max(width, placeRow(index, y));
        y += ROW_HEIGHT;
    }
    width += PADDING;
    y += BUTTON_GAP;
    const double buttonsX = std::round((width - 2 * BUTTON_WIDTH - BUTTON_GAP) / 2);
    for (const auto& [button, x] : {std::pair{_ok, buttonsX}, {_cancel, buttonsX + BUTTON_WIDTH + BUTTON_GAP}}) {
        button->setSize(BUTTON_WIDTH, CHOICE_HEIGHT);
        button->setPosition(x, y);
    }
    const double height = y + CHOICE_HEIGHT + PADDING;
    graphics().clear().beginFill(AppColors::FORM).drawRect(0, 0, width, height);
    setSize(width, height);
    choose(0);
}

/// Gives the right edge of the row.
double ChoiceGroupAction::placeRow(int index, double y) {
    const Ref<RadioButton>& radio = _radios[index];
    radio->setPosition(PADDING, y + std::round((ROW_HEIGHT - radio->height()) / 2));
    const Ref<TextField>& text = _texts[index];
    text->setPosition(radio->x() + radio->width() + TEXT_GAP, y + std::round((ROW_HEIGHT - text->height()) / 2));
    double right = text->x() + text->width();
    if (index != 0)
        return right;
    _targetBox->setPosition(right + BOX_GAP, y + std::round((ROW_HEIGHT - BOX_HEIGHT) / 2));
    return _targetBox->x() + BOX_WIDTH;
}

void ChoiceGroupAction::choose(int choice) {
    _chosen = choice;
    for (int index = 0; index < 3; ++index)
        _radios[index]->setSelected(index == choice);
}

std::optional<AccountGroup> ChoiceGroupAction::target() const {
    const std::optional<Id> id = _targetBox->selectedItem();
    if (!id)
        return std::nullopt;
    for (const AccountGroup& each : _groups)
        if (each.id == *id)
            return each;
    return std::nullopt;
}

// Without a group to move to, the first choice would delete the users, which nobody chose: it then does nothing.
void ChoiceGroupAction::onOk() {
    const OkHandler handler = okHandler;
    const AccountGroup group = _group;
    const int chosen = _chosen;
    const std::optional<AccountGroup> moveTo = target();
    remove();
    if (!handler)
        return;
    if (chosen == 0 && moveTo)
        handler(group, true, moveTo);
    else if (chosen == 1)
        handler(group, false, std::nullopt);
    else if (chosen == 2)
        handler(group, true, std::nullopt);
}

void ChoiceGroupAction::remove() {
    if (std::exchange(_removed, true))
        return;
    off(DisplayEvent::REMOVED_FROM_STAGE, this);
    WindowManager::removeWindow(window());
    for (const Ref<RadioButton>& radio : _radios)
        radio->off(this);
    _ok->off(this);
    _cancel->off(this);
    _targetBox->removeAll();
    removeChildren();
    okHandler = {};
    _window = {};
}

} // namespace qb
