/*
 * Shows three rows of words, picture and checkbox above one button, and keeps the ticks in three
 * public flags. Each tick refreshes the flags and decides whether the button is enabled. A click
 * on the enabled button sends out a bubbling COMPLETE, after which the listener reads the flags.
 */
#include "features/files/browser/clear_tag_form.h"

#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double ROW_WIDTH = 300;
constexpr double ROW_HEIGHT = 45;
constexpr double BUTTON_WIDTH = 180;
constexpr double PICTURE_X = 215;

struct TagRow {
    const char* text;
    // A reference, so the icon has to outlive the row table, which lasts until the process ends.
    const Icon& picture;
};

// The order is a contract with onTick, which reads the boxes by index: new, comments, starred. A
// row moved here must be moved there too.
const std::array<TagRow, 3>& tagRows() {
    static const std::array<TagRow, 3> rows{{{"Clear new tags", IconAssets::THUMBNAILS_NEW_FILE_ICON},
                                             {"Clear comments tags", IconAssets::THUMBNAILS_NEW_COMMENT_ICON},
                                             {"Clear starred tags", IconAssets::FLAG_ICON_ACTIVE}}};
    return rows;
}

} // namespace

void ClearTagForm::build() {
    DataContainer::build();
    // Each row's words stand in a cell as wide as the room before the picture, and its box at the row's end.
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const auto text = make<TextField>(AppFontNames::ARIAL, 15, AppColors::TEXT);
        text->setText(tagRows()[i].text);
        const auto words = make<HBox>();
        // The fixed width makes the pictures line up in one column, however long the words are.
        words->setFixedWidth(PICTURE_X);
        words->setElements({text});
        _boxes[i] = make<Checkbox>();
        _boxes[i]->on(Event::SELECT, this, &ClearTagForm::onTick);
        _rows[i] = add<HBox>();
        _rows[i]->setAlign(LayoutTypes::CENTER);
        // The empty space between picture and box takes up the rest of the row and so pushes the
        // box to its right end.
        _rows[i]->setElements({words, make<IconImage>(tagRows()[i].picture), make<EmptySpace>(), _boxes[i]});
        _rows[i]->setSize(ROW_WIDTH, ROW_HEIGHT);
    }
    _clear = add<Button>("Clear tags");
    _clear->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _clear->setEnabled(false);
    _clear->on(MouseEvent::CLICK, this, [this] {
        // Asked again at the click, so that COMPLETE never goes out from here while no box is
        // ticked.
        if (_clear->enabled())
            dispatchEvent(Event::COMPLETE.bubbling());
    });
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

// Reads all three boxes whichever one changed, so the flags always match what is shown, and
// unticking the last box disables the button again.
void ClearTagForm::onTick() {
    clearNewTag = _boxes[0]->selected();
    clearComment = _boxes[1]->selected();
    clearFavorit = _boxes[2]->selected();
    _clear->setEnabled(clearNewTag || clearComment || clearFavorit);
}

void ClearTagForm::draw() {
    graphics().clear().beginFill(AppColors::FORM).drawRect(0, 0, _width, _height);
    // The height left over is split into three equal spaces: above the rows, between rows and
    // button, and below the button. At a height of 300 the rows take 135, so a button 30 high
    // would leave 45 for each. At a width of 400 the rows start at x 50 and the button at 110.
    const double space = (_height - ROW_HEIGHT * _rows.size() - DefaultSizes::FORM_BUTTON_HEIGHT) / 3;
    double y = space;
    for (const Ref<HBox>& row : _rows) {
        row->setPosition((_width - ROW_WIDTH) / 2, y);
        y += ROW_HEIGHT;
    }
    _clear->setPosition((_width - BUTTON_WIDTH) / 2, y + space);
}

} // namespace qb
