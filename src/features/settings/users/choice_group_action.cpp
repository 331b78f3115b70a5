/*
 * Lays out three exclusive choices, a box of the other groups and two buttons, and turns the
 * ticked choice into at most one call of okHandler. build() makes the controls and ticks choice 0,
 * choose() keeps _chosen and the radio buttons in step, and onOk() reads the choice and the
 * target. Ok, Cancel, dismiss() and leaving the stage all end in remove(), which empties the box
 * and clears the handler, so the answer has to be gathered before it runs.
 */
#include "features/settings/users/choice_group_action.h"

#include "base/text.h"
#include "platform/display/display_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/radio_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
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
    // The order matters: a text's index is the choice number that choose() stores and onOk()
    // tests.
    const std::array<std::string, 3> texts{concat("Delete group ", name, " and move its users to:"),
                                           concat("Delete all users inside group ", name, " keeping ", name),
                                           concat("Delete group ", name, " and its users")};
    for (std::size_t index = 0; index < texts.size(); ++index) {
        _radios[index] = make<RadioButton>();
        // The index is captured by value, because the handler runs long after the loop has ended.
        _radios[index]->on(Event::SELECT, this, [this, index] { choose(static_cast<int>(index)); });
        _texts[index] = make<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT);
        _texts[index]->setText(texts[index]);
    }
    _targetBox = make<ComboBoxOf<Id>>();
    _targetBox->setListAutoSize(true);
    _targetBox->setSize(BOX_WIDTH, BOX_HEIGHT);
    // The group itself is no target for its own users, so it is left out. The main group is
    // preselected right after it is added, when its index is the last one: as the third item it
    // gets index 2. If the main group is not among the others, nothing is preselected here.
    for (const AccountGroup& each : _groups)
        if (each.id != _group.id) {
            _targetBox->addItem(each.name, each.id);
            if (each.is_main)
                _targetBox->setSelectedIndex(_targetBox->length() - 1);
        }
    _ok = make<Button>("Ok");
    _cancel = make<Button>("Cancel");
    _ok->on(MouseEvent::CLICK, this, &ChoiceGroupAction::onOk);
    _cancel->on(MouseEvent::CLICK, this, &ChoiceGroupAction::remove);
    // If the dialog leaves the stage without a button being pressed, it is still cleaned up.
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ChoiceGroupAction::remove);

    // The choices stand at the left, one a row, the buttons in the middle under them.
    std::vector<Ref<DisplayObject>> rows;
    for (int index = 0; index < 3; ++index)
        rows.push_back(choiceRow(index));
    rows.push_back(EmptySpace::getHSpace(BUTTON_GAP));
    const auto buttons = make<HBox>();
    buttons->setGap(BUTTON_GAP);
    for (const Ref<Button>& button : {_ok, _cancel})
        button->setFixedSize(BUTTON_WIDTH, CHOICE_HEIGHT);
    buttons->setElements({_ok, _cancel});
    rows.push_back(buttons);
    const auto column = add<VBox>();
    column->setWholePixels(true);
    column->setAlign(LayoutTypes::CENTER);
    column->setPadding(PADDING);
    column->setElements(std::move(rows));
    // The column is measured once its rows are set, and the background and the dialog then take
    // that same size.
    const Size size = column->preferredSize();
    column->setSize(size.width, size.height);
    graphics().clear().beginFill(AppColors::FORM).drawRect(0, 0, size.width, size.height);
    setSize(size.width, size.height);
    // This comes after the loop above because choose() touches all three radio buttons.
    choose(0);
}

/// A radio button and its text, with the picker of the group to move to after the first.
Ref<HBox> ChoiceGroupAction::choiceRow(int index) {
    const auto row = make<HBox>();
    row->setWholePixels(true);
    row->setAlign(LayoutTypes::CENTER);
    row->setHAlign(LayoutTypes::LEFT);
    // The fixed height keeps the rows evenly spaced, though only the first one holds the box.
    row->setFixedHeight(ROW_HEIGHT);
    std::vector<Ref<DisplayObject>> parts{_radios[index], EmptySpace::getWSpace(TEXT_GAP), _texts[index]};
    if (index == 0)
        parts.insert(parts.end(), {EmptySpace::getWSpace(BOX_GAP), _targetBox});
    row->setElements(std::move(parts));
    const Size size = row->preferredSize();
    row->setSize(size.width, ROW_HEIGHT);
    return row;
}

// Setting all three buttons each time leaves exactly one ticked for 0 to 2. Any other number ticks
// none, and onOk() then closes without calling the handler.
void ChoiceGroupAction::choose(int choice) {
    _chosen = choice;
    for (int index = 0; index < 3; ++index)
        _radios[index]->setSelected(index == choice);
}

// The box holds ids only, so the whole group is looked up again by id. The result is empty when
// nothing is selected or no group has that id.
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
    // Everything the call needs is copied before remove(), which clears okHandler and empties the
    // box that target() reads. The handler thus runs with the dialog already closed.
    const OkHandler handler = okHandler;
    const AccountGroup group = _group;
    const int chosen = _chosen;
    const std::optional<AccountGroup> moveTo = target();
    remove();
    if (!handler)
        return;
    // The flag tells whether the group goes. For group A and target B, choice 0 passes (A, true,
    // B), choice 1 (A, false, none) and choice 2 (A, true, none).
    if (chosen == 0 && moveTo)
        handler(group, true, moveTo);
    else if (chosen == 1)
        handler(group, false, std::nullopt);
    else if (chosen == 2)
        handler(group, true, std::nullopt);
}

void ChoiceGroupAction::remove() {
    // The flag is set before anything is taken down, so a repeated or nested call returns at once.
    if (std::exchange(_removed, true))
        return;
    // The listener goes before the window does, so that leaving the stage does not call back into
    // this method.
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
