#pragma once

#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class Button;
class TextField;

/// Asks whether to add or to remove friends. Its buttons only announce the choice; the pick itself happens in the
/// contact list, with the hint below the buttons.
class AddDeleteFriendDialog : public DataContainer, public ITitleProvider {
public:
    std::string title() const override { return "Choose action"; }
    void toggleText(bool shown = true);

protected:
    void build() override;

private:
    Ref<Button> _add;
    Ref<Button> _remove;
    Ref<TextField> _hint;
};

} // namespace qb
