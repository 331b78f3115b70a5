#include "features/navigator/levels/add_forms.h"

#include "features/navigator/data_menu.h"
#include "features/navigator/levels/level_stack.h"
#include "features/transfers/multi_task_add_form.h"

namespace qb {

AddForms::AddForms(const Ref<DataMenu>& navigator) : _navigator(navigator) {
    const LevelStack& levels = navigator->levels();
    levels.tab(Level::TASK).on(DMTab::ADD_PRESSED, this, &AddForms::addFiles);
}

void AddForms::addFiles() {
    if (!_filesForm)
        _filesForm = make<MultiTaskAddForm>();
    _filesForm->setProject(_navigator->selectedProject());
    _navigator->levels().tab(Level::TASK).showForm(_filesForm);
}

} // namespace qb
