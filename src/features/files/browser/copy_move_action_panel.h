#pragma once

#include "ui/core/h_box.h"

namespace qb {

class Button;
class TextField;

/// The toolbar's panel while copied files wait to be pasted or moved into a project: a row that keeps the text and
/// the two buttons to its right end.
class CopyMoveActionPanel : public HBox {
public:
    static constexpr EventName<> DO_PASTE{"doPaste"};
    static constexpr EventName<> DO_MOVE{"doMove"};
    static constexpr const char* NO_SELECTION_LABEL = "Navigate\n to project";

    void enableButton(bool enabled);
    bool buttonsEnabled() const;

protected:
    void build() override;

private:
    Ref<TextField> _info;
    Ref<Button> _paste;
    Ref<Button> _move;
};

} // namespace qb
