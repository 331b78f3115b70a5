/*
 * Gives the buttons one common size and puts them in a column between two spacers, so that the
 * dialogs share a single layout.
 */
#include "features/messenger/dialogs/choice_buttons.h"

#include "ui/controls/button.h"
#include "ui/core/empty_space.h"
#include "ui/core/v_box.h"

namespace qb {

Ref<VBox> ChoiceButtons::stack(const std::vector<Ref<Button>>& buttons) {
    // The spacers at both ends keep the group in the middle: two buttons of 50 with a gap of 10
    // take 110 of the 200, which leaves 45 above and 45 below.
    std::vector<Ref<DisplayObject>> elements{make<EmptySpace>()};
    for (const Ref<Button>& button : buttons) {
        button->setSize(BUTTON.width, BUTTON.height);
        elements.push_back(button);
    }
    elements.push_back(make<EmptySpace>());
    const auto column = make<VBox>();
    column->setWholePixels(true);
    column->setAlign(LayoutTypes::CENTER);
    column->setGap(GAP);
    column->setElements(std::move(elements));
    column->setSize(CONTENT.width, CONTENT.height);
    return column;
}

} // namespace qb
