/*
 * Makes the buttons, rows and texts from which the file rows and the folder window's header and
 * footer are put together, so that they share sizes and fonts.
 */
#include "features/transfers/pickers/form_parts.h"

#include "ui/controls/button.h"
#include "ui/core/h_box.h"
#include "ui/core/text_container.h"

namespace qb {

namespace {
constexpr int GAP = 5;
constexpr double TEXT_HEIGHT = 20;
constexpr double SIZE_COLUMN_WIDTH = 100;
} // namespace

Ref<Button> makeFormButton(const std::string& label, double width) {
    const auto button = make<Button>(label);
    // As high as a button row, so that the button fills it.
    button->setSize(width, BUTTON_ROW_HEIGHT);
    return button;
}

Ref<HBox> makeFormRow(double height, std::vector<Ref<DisplayObject>> elements) {
    // The vertical alignment belongs to each element, not to the row. Elements that are no
    // `ILayoutElement` are passed over.
    for (const Ref<DisplayObject>& element : elements)
        if (const auto aligned = element.as<ILayoutElement>())
            aligned->setVAlign(LayoutTypes::CENTER);
    const auto row = make<HBox>();
    row->setGap(GAP);
    row->setHAlign(LayoutTypes::JUSTIFY);
    row->setHeight(height);
    row->setElements(std::move(elements));
    return row;
}

Ref<TextContainer> makeNameText(const std::string& text) {
    const auto name = make<TextContainer>(AppFontNames::ARIAL, 16, AppColors::TEXT, true);
    name->setText(text);
    // By taking the slack, the name pushes whatever follows it, such as a size or a box, to the
    // right edge.
    name->setHAlign(LayoutTypes::JUSTIFY);
    return name;
}

Ref<TextContainer> makeSizeText(const std::string& text) {
    const auto size = make<TextContainer>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT, true);
    size->setTextAlign(TextAlign::RIGHT);
    size->setText(text);
    // A fixed width with right-aligned text keeps the sizes of different rows in one column,
    // whatever their number of digits.
    size->setSize(SIZE_COLUMN_WIDTH, TEXT_HEIGHT);
    return size;
}

} // namespace qb
