#pragma once

#include "ui/windows/alert.h"

namespace qb {

struct DialogOptions {
    int width = 250;
    /// An empty label keeps "OK" or "Cancel".
    std::string okLabel;
    std::string cancelLabel;
};

/// A modal question with two answers.
///
///     Dialog::show("Delete it?", {this, [this, file] { remove(file); }}, {}, {.okLabel = "Yes", .cancelLabel = "No"});
class Dialog : public Alert {
public:
    /// Set once the user has declined to delete linked folders: the screens do not ask about them again.
    static inline bool isDeletedDialog = false;

    static Ref<Window> show(const RichText& message, const Handler& onOk = {}, const Handler& onCancel = {},
                            const DialogOptions& options = {});

    explicit Dialog(const RichText& message, const Handler& onOk = {}, const Handler& onCancel = {},
                    const DialogOptions& options = {});

    const Ref<Button>& buttonCancel() const { return _buttonCancel; }
    /// Escape answers as Cancel does.
    bool dismiss() override;

protected:
    void build() override;
    virtual void buttonCancelClickHandler();
    void forgetHandlers() override;

private:
    DialogOptions _options;
    Ref<Button> _buttonCancel;
    Handler _onCancelClickHandler;
};

} // namespace qb
