#pragma once

#include "ui/core/h_box.h"

#include <string>

namespace qb {

class Button;
class TextField;

/// The panel that a file browser shows in its toolbar while a mode is on: how many items are marked, the mode's
/// action button and "Cancel". A row: the text at its left end, the buttons at its right.
class ActionPanel : public HBox {
public:
    static constexpr EventName<> CANCEL_ACTION{"cancelAction"};
    static constexpr EventName<> DO_ACTION{"doAction"};

    std::string actionBtnLabel = "Delete";
    std::string noSelectionLabel = "Mark items to delete";
    std::string oneItemSelectedLabel = "1 item marked for deletion";
    /// "%nn%" stands for the count.
    std::string itemsSelectedLabel = "%nn% items marked for deletion";

    const Ref<Button>& actionBtn() const { return _actionBtn; }
    /// The text shown beside the buttons.
    const std::string& infoText() const;

    int fileCount() const { return _fileCount; }
    /// Shows the texts as they stand now.
    void setFileCount(int count);
    /// Whether the star mode keeps the action button at a count of 0.
    void setKeepActionButton(bool keep);
    void setShowCancelButton(bool show);

protected:
    void build() override;

private:
    bool showsActionButton() const { return _fileCount > 0 || _keepActionButton; }
    void presentActionButton();

    Ref<TextField> _info;
    Ref<HBox> _buttons;
    Ref<Button> _actionBtn;
    Ref<Button> _cancel;
    int _fileCount = 0;
    bool _keepActionButton = false;
    bool _showCancelButton = false;
};

} // namespace qb
