#include "features/messenger/dialogs/choice_buttons.h"

#include "base/numbers.h"
#include "ui/controls/button.h"

#include <algorithm>

namespace qb {

double ChoiceButtons::place(const std::vector<Ref<Button>>& buttons) {
    const auto shown =
        static_cast<double>(std::ranges::count_if(buttons, [](const auto& one) { return one->visible(); }));
    double y = roundHalfUp((CONTENT.height - shown * BUTTON.height - std::max(0.0, shown - 1) * GAP) / 2);
    for (const Ref<Button>& button : buttons) {
        if (!button->visible())
            continue;
        button->setSize(BUTTON.width, BUTTON.height);
        button->setPosition(roundHalfUp((CONTENT.width - BUTTON.width) / 2), y);
        y += BUTTON.height + GAP;
    }
    return y;
}

} // namespace qb
