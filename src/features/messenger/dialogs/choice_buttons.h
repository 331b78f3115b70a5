#pragma once

#include "base/geometry.h"
#include "model/fwd.h"

#include <vector>

namespace qb {

class Button;
class VBox;

/// How the choice dialogs stand their large buttons: stacked and centred in a content of 400 by 200.
class ChoiceButtons {
public:
    ChoiceButtons() = delete;

    static constexpr Size CONTENT{400, 200};
    static constexpr Size BUTTON{150, 50};
    static constexpr int GAP = 10;

    /// A column as large as the content that holds the buttons, sized, in the middle of it; those that are hidden
    /// take no room, and the others close up.
    static Ref<VBox> stack(const std::vector<Ref<Button>>& buttons);
};

} // namespace qb
