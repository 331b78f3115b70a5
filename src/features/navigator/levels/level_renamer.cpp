/*
 * Turns a rename request from one of the three lower level titles into an editor placed over that
 * title, and sends the result to the service. A non-null _editor means that one is open; open()
 * and close() keep it in step with the stage listener and the popup. Applying, cancelling and a
 * press elsewhere all end in close().
 */
#include "features/navigator/levels/level_renamer.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/levels/level_stack.h"
#include "model/events/data_menu_event.h"
#include "model/places/company.h"
#include "platform/display/stage.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {
namespace {

constexpr Size EDITOR_SIZE{200, 40};
constexpr double BUTTON_GAP = 5;

void takeLevelNames(const Ref<Company>& company, const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return;
    company->setLevels(answer.data.as<Company>()->levels());
    // The answer may arrive after the user has moved to another workspace, whose titles must not
    // take these names.
    if (company == Selection::current().company)
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_TAB_NAME, company->levels());
}

} // namespace

LevelRenamer::LevelRenamer(const Ref<DataMenu>& navigator) : _navigator(navigator) {
    for (const std::size_t level : {Level::COMPANY, Level::PROJECT, Level::TASK})
        navigator->levels().tab(level).on(DMTab::RENAME_TIER, this, [this, level] { open(level); });
}

void LevelRenamer::open(std::size_t level) {
    const Ref<Company> company = _navigator->selectedCompany();
    if (!company || company->role < UserRole::ADMIN_TIER_2)
        return;
    // Ends an earlier edit first; otherwise its popup would stay up with no reference left here to
    // remove it.
    close();
    const DMTab& tab = _navigator->levels().tab(level);
    const Point corner = tab.localToGlobal({});
    _editor = make<NameEditor>();
    _editor->setText(tab.label());
    _editor->setSize(EDITOR_SIZE.width, EDITOR_SIZE.height);
    _editor->setPosition(corner.x, corner.y);
    _editor->editBtn()->setPosition(0, EDITOR_SIZE.height);
    _editor->cancelBtn()->setPosition(_editor->editBtn()->width() + BUTTON_GAP, EDITOR_SIZE.height);
    // The company is captured at opening, so the name goes to that workspace even if the selection
    // changes meanwhile.
    _editor->on(NameEditorEvent::APPLY_EDIT, this,
                [this, company, level](const std::string& name) { apply(company, level, name); });
    _editor->on(NameEditorEvent::CANCEL_EDIT, this, &LevelRenamer::close);
    Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &LevelRenamer::onStagePressed);
    PopUpManager::showPopUp(_editor);
}

void LevelRenamer::apply(const Ref<Company>& company, std::size_t level, const std::string& name) {
    _navigator->levels().tab(level).setLabel(name);
    // Works on a copy, since the company's own names wait for an accepted answer. The request
    // carries the three names together, with the edited one replaced: Level::TASK, 3, becomes
    // index 2.
    Levels names = company->levels();
    names.at(level - Level::COMPANY) = name;
    const auto onAnswer = [company](const AMFResult& answer) { takeLevelNames(company, answer); };
    amfService().addRequest(AMFServiceMethod::UPDATE_COMPANY_LEVELS, {this, onAnswer}, {}, company->id, names[0],
                            names[1], names[2]);
    close();
}

void LevelRenamer::onStagePressed(Event& press) {
    // Presses on the editor's own parts are let through, or it would close before its buttons
    // could act.
    if (!_editor->contains(press.target<DisplayObject>()))
        close();
}

void LevelRenamer::close() {
    if (!_editor)
        return;
    Stage::instance().off(this);
    _editor->off(this);
    // The field is emptied before the popup goes, so a nested call to close() returns at its first
    // check.
    PopUpManager::removePopUp(std::exchange(_editor, {}));
}

} // namespace qb
