#pragma once

#include "base/clock.h"
#include "ui/controls/combos/combo_box.h"

namespace qb {

/// A combo box that shows its value large and has no arrow. It opens shortly after a click, at the chosen row.
class InputComboBox : public ComboBox {
public:
    InputComboBox();

    /// The field that shows the value.
    const Ref<TextField>& input() const { return _textfield; }
    /// The opening that a click has scheduled, for an owner to cancel.
    DelayedCall& timerId() { return _opening; }
    void open() override;

protected:
    void draw() override;
    void clickHandler() override;
    void showChoice(const ComboBoxListRenderer& row) override;
    EventName<MouseEvent> closingEvent() const override;

private:
    DelayedCall _opening;
};

} // namespace qb
