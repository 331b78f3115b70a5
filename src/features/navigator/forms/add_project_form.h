#pragma once

#include "model/fwd.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class AddProjectForm2;
class BoxAddForm;
class DropboxAddForm;
class VBox;
class Window;
struct AMFResult;

/// How a new project of a workspace is made, once the user has linked Dropbox or Box: in the service's own storage,
/// or from a Dropbox or a Box folder. The choices are fixed when the chooser is built.
///
/// It announces `Event::CLOSE` as soon as the own project is chosen, since the project form takes over its place,
/// and `Event::COMPLETE` whenever the window of a chosen form closes.
class AddProjectForm : public DataContainer, public ITitleProvider {
public:
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr double CHOICE_WIDTH = 170;
    static constexpr double CHOICE_HEIGHT = 54;

    AddProjectForm();

    std::string title() const override { return "Add project"; }
    Ref<Company> company() const { return _company; }
    void setCompany(const Ref<Company>& company) { _company = company; }

    const Ref<AddProjectForm2>& addQuillbrookForm() const { return _addQuillbrookForm; }
    const Ref<DropboxAddForm>& addDropboxForm() const { return _addDropboxForm; }
    void setAddDropboxForm(const Ref<DropboxAddForm>& form) { _addDropboxForm = form; }
    const Ref<BoxAddForm>& addBoxForm() const { return _addBoxForm; }
    void setAddBoxForm(const Ref<BoxAddForm>& form) { _addBoxForm = form; }

    /// The height for the choices that it offers.
    double defaultHeight() const;

protected:
    void build() override;
    void draw() override;

private:
    Ref<DisplayObject> makeChoice(const struct Icon& icon, const std::string& caption,
                                  void (AddProjectForm::*choose)());
    void chooseOwnProject();
    void chooseDropbox();
    void chooseBox();
    void onDropboxListed(const AMFResult& answer);
    void onBoxListed(const AMFResult& answer);
    void openForm(const Ref<DisplayObject>& form);
    void closeAdditionForm();

    Ref<Company> _company;
    bool _offersDropbox = false;
    bool _offersBox = false;
    Ref<VBox> _choices;
    Ref<AddProjectForm2> _addQuillbrookForm;
    Ref<DropboxAddForm> _addDropboxForm;
    Ref<BoxAddForm> _addBoxForm;
    Weak<Window> _formDialogWindow;
};

} // namespace qb
