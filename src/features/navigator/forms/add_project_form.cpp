/*
 * Offers two or three ways to make a project, and opens the form of the chosen one in a window.
 * The own form opens at once, whereas the Dropbox and Box forms wait until the service has listed
 * the store's top folder. A form gets the workspace only as it opens, so `setCompany` has to come
 * before the choice. The window's close handler and the forms' events all end in
 * `closeAdditionForm`.
 */
#include "features/navigator/forms/add_project_form.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "features/navigator/cloud/box_add_form.h"
#include "features/navigator/cloud/dropbox_add_form.h"
#include "features/navigator/cloud/grant_request.h"
#include "features/navigator/forms/add_project_form2.h"
#include "model/cloud/box_object.h"
#include "model/cloud/dropbox_object.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// Only two heights are needed, because the own project and at least one store are offered in every
// case.
constexpr double TWO_CHOICES_HEIGHT = 185;
constexpr double THREE_CHOICES_HEIGHT = 250;
constexpr double CHOICE_GAP = 8;
constexpr double PADDING = 10;
constexpr const char* TOP_PATH = "/";

} // namespace

// A user who has linked neither store is offered Dropbox, so that he can link it from here.
AddProjectForm::AddProjectForm() {
    // A null user counts as one who has linked neither store.
    const Ref<User> user = UserInfo::user();
    const bool dropbox = user && user->is_dropbox_set;
    const bool box = user && user->is_box_set;
    _offersBox = box;
    // Dropbox is left out only for a user who has linked Box alone: `false || !true` is false.
    // With neither linked, `false || !false` is true.
    _offersDropbox = dropbox || !box;
}

void AddProjectForm::build() {
    DataContainer::build();
    // All three forms are made here, also that of a store which is not offered. A form handed to a
    // setter before this runs is replaced.
    _addQuillbrookForm = make<AddProjectForm2>();
    _addDropboxForm = make<DropboxAddForm>();
    _addBoxForm = make<BoxAddForm>();
    _choices = add<VBox>();
    _choices->setGap(CHOICE_GAP);
    _choices->setPadding(0, PADDING);
    std::vector<Ref<DisplayObject>> choices{
        makeChoice(IconAssets::QUILLBROOK_BTN_ICON, "Create a quillbrook project", &AddProjectForm::chooseOwnProject)};
    if (_offersDropbox)
        choices.push_back(
            makeChoice(IconAssets::DROPBOX_BTN_ICON, "Add a Dropbox project", &AddProjectForm::chooseDropbox));
    if (_offersBox)
        choices.push_back(makeChoice(IconAssets::BOX_BTN_ICON_CLASS, "Add a Box project", &AddProjectForm::chooseBox));
    _choices->setElements(std::move(choices));
    setSize(DEFAULT_WIDTH, defaultHeight());
}

double AddProjectForm::defaultHeight() const {
    return _offersDropbox && _offersBox ? THREE_CHOICES_HEIGHT : TWO_CHOICES_HEIGHT;
}

void AddProjectForm::draw() {
    _choices->setSize(CHOICE_WIDTH, _height);
    // At the default width the column starts at (400 - 170) / 2 = 115. Rounding keeps it on a
    // whole pixel at odd widths too.
    _choices->setX(std::round((_width - CHOICE_WIDTH) / 2));
}

Ref<DisplayObject> AddProjectForm::makeChoice(const Icon& icon, const std::string& caption,
                                              void (AddProjectForm::*choose)()) {
    const auto label = make<TextField>(AppFontNames::ARIAL, 10, AppColors::TEXT);
    label->setText(caption);
    // The picture at the top and its caption at the foot, each centred to whole pixels.
    const auto choice = make<VBox>();
    choice->setWholePixels(true);
    choice->setAlign(LayoutTypes::CENTER);
    choice->setElements({make<IconImage>(icon), make<EmptySpace>(), label});
    choice->setFixedSize(CHOICE_WIDTH, CHOICE_HEIGHT);
    choice->setSize(CHOICE_WIDTH, CHOICE_HEIGHT);
    // The picture and the caption take no mouse events themselves, so a click on either counts as
    // one on the choice.
    choice->setMouseChildren(false);
    choice->setButtonMode(true);
    choice->on(MouseEvent::CLICK, this, choose);
    return choice;
}

void AddProjectForm::chooseOwnProject() {
    _addQuillbrookForm->setCompany(_company);
    // A finished creation and a plain close are handled alike, since the window has to go in both
    // cases.
    _addQuillbrookForm->on(Event::COMPLETE, this, &AddProjectForm::closeAdditionForm);
    _addQuillbrookForm->on(Event::CLOSE, this, &AddProjectForm::closeAdditionForm);
    WindowManager::removeWindow(std::exchange(_formDialogWindow, {}));
    dispatchEvent(Event::CLOSE);
    openForm(_addQuillbrookForm);
}

void AddProjectForm::chooseDropbox() {
    amfService().newRequest({.method = AMFServiceMethod::GET_DROPBOX,
                             .params = {Value(TOP_PATH)},
                             .onRequestComplete = {this, &AddProjectForm::onDropboxListed}});
}

void AddProjectForm::onDropboxListed(const AMFResult& answer) {
    // An answer that the grant page takes care of ends here, as does a failed one, before any data
    // is read. No window opens and no event goes out, so the chooser stays open to another choice.
    if (openGrantPageFor(answer) || !answer.ok())
        return;
    _addDropboxForm->setCompany(_company);
    _addDropboxForm->setFolderContents(make<DropboxObject>(answer.data["folderContents"]));
    _addDropboxForm->on(Event::CLOSE, this, &AddProjectForm::closeAdditionForm);
    openForm(_addDropboxForm);
}

void AddProjectForm::chooseBox() {
    amfService().newRequest({.method = AMFServiceMethod::GET_BOX,
                             .params = {Value(TOP_PATH)},
                             .onRequestComplete = {this, &AddProjectForm::onBoxListed}});
}

void AddProjectForm::onBoxListed(const AMFResult& answer) {
    if (openGrantPageFor(answer) || !answer.ok())
        return;
    _addBoxForm->setCompany(_company);
    // The whole answer describes the folder here, whereas the Dropbox listing lies under
    // `folderContents`.
    _addBoxForm->setFolderContents(make<BoxObject>(answer.data));
    _addBoxForm->on(Event::CLOSE, this, &AddProjectForm::closeAdditionForm);
    openForm(_addBoxForm);
}

void AddProjectForm::openForm(const Ref<DisplayObject>& form) {
    const auto window = make<Window>(form);
    // Set before the window is shown, so that closing the window itself runs the same steps as the
    // form's own events.
    window->closeHanlder = {this, &AddProjectForm::closeAdditionForm};
    // The field is a weak reference and does not keep the window alive once others have let go of
    // it.
    _formDialogWindow = WindowManager::showWindow(window);
}

// Reached after a success and after a cancel alike, so `Event::COMPLETE` tells that the form is
// gone, not that a project was made.
void AddProjectForm::closeAdditionForm() {
    // The field is emptied before the removal, so a second call that came in meanwhile would find
    // no window left to remove.
    WindowManager::removeWindow(std::exchange(_formDialogWindow, {}));
    dispatchEvent(Event::COMPLETE);
}

} // namespace qb
