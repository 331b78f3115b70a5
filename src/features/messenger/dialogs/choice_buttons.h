#pragma once

#include "base/geometry.h"
#include "model/fwd.h"

#include <vector>

namespace qb {

class Button;

/// How the choice dialogs stand their large buttons: stacked and centred in a content of 400 by 200.
class ChoiceButtons {
public:
    ChoiceButtons() = delete;

    static constexpr Size CONTENT{400, 200};
    static constexpr Size BUTTON{150, 50};
    static constexpr double GAP = 10;

    /// Places the visible ones; answers the y below the last.
    static double place(const std::vector<Ref<Button>>& buttons);
};

} // namespace qb
