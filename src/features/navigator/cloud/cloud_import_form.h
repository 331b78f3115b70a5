#pragma once

#include "model/fwd.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class Button;
class CloudEntryRow;
class LabelledCheckbox;
class List;
class TextField;
class VBox;
struct Icon;

/// The screen that the Dropbox and the Box import form share: the store's icon and "Select all" above a list of
/// entries, "Add files in subfolders", "Upload" and "Cancel" below. Both buttons end in `close`, which announces
/// `Event::CLOSE`; the form never announces `Event::COMPLETE`.
class CloudImportForm : public DataContainer, public ITitleProvider, public IWindowContent {
public:
    static constexpr double DEFAULT_WIDTH = 600;
    static constexpr double DEFAULT_HEIGHT = 430;

    std::string title() const override { return _title; }
    const Ref<List>& fileList() const { return _fileList; }
    bool addFilesInSubfolders() const;
    void close();

protected:
    explicit CloudImportForm(const Icon& storeIcon);

    void build() override;
    void draw() override;

    void setTitle(std::string title) { _title = std::move(title); }
    /// Rebuilds the list from these rows, in their order.
    void setRows(const std::vector<Ref<CloudEntryRow>>& rows);
    /// The rows in list order, ".." included.
    std::vector<Ref<CloudEntryRow>> rows() const;
    std::vector<Ref<CloudEntryRow>> tickedRows() const;
    void untickSelectAll();
    /// For a step into a folder or up out of it: unticks "Select all", and keeps the rest of a double click from the
    /// listing that takes the place of this one, however soon it comes.
    void leaveListing();
    /// Shows the text in red in the room between the store's icon and "Select all", on two lines if need be; an
    /// empty text hides it.
    void setOverQuotaText(const std::string& text);

    /// After "Select all" has ticked or cleared the rows.
    virtual void onTicksChanged() = 0;
    virtual void upload() = 0;

    Ref<Button> _btnUpload;

private:
    void onSelectAll();
    void placeOverQuotaText();

    const Icon& _storeIcon;
    std::string _title;
    Ref<VBox> _body;
    Ref<List> _fileList;
    Ref<TextField> _overQuotaLabel;
    Ref<LabelledCheckbox> _selectAllCheckBox;
    Ref<LabelledCheckbox> _addFilesInSubfolderCheckBox;
    Ref<Button> _btnCancel;
};

} // namespace qb
