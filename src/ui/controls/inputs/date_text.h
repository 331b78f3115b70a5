#pragma once

#include "base/callback.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pressable.h"

namespace qb {

/// The read-only text of a date field, which opens a month sheet. It is a stop of the focus chain that keeps the focus
/// itself rather than giving it to its entry, shows it with the input's ring, and Enter or Space then call
/// `onActivate`.
class DateText : public TextInput, public Pressable {
public:
    explicit DateText(const std::string& font = AppFontNames::ARIAL, int size = 12);

    using TextInput::enabled;
    void setEnabled(bool enabled);

    void focusByKeyboard() override;

    /// What Enter and Space do while it has the focus.
    Callback<> onActivate;

protected:
    void showFocus(bool focused) override;
    void activateByKey() override;
};

} // namespace qb
