/*
 * Builds and lays out the shared import screen and leaves to the subclass what a tick and "Upload"
 * mean. The subclass fills the list through setRows and reads the choice back through tickedRows.
 * The icon, the quota text and "Select all" are placed by hand in the top row, while a vertical
 * box lays out the list and the foot. A change of ticks by "Select all" reaches the subclass
 * through onTicksChanged.
 */
#include "features/navigator/cloud/cloud_import_form.h"

#include "features/navigator/cloud/cloud_entry_row.h"
#include "features/navigator/forms/labelled_checkbox.h"
#include "platform/display/icon.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

constexpr int MARGIN = 10;
constexpr double TOP_ROW_HEIGHT = 40;
constexpr double BUTTON_WIDTH = 80;
constexpr int GAP = 5;

} // namespace

// The icon is kept by reference, and its width and height are read at each layout, so it must
// outlive the form.
CloudImportForm::CloudImportForm(const Icon& storeIcon) : _storeIcon(storeIcon) {}

void CloudImportForm::build() {
    DataContainer::build();
    add<IconImage>(_storeIcon)->setName("storeIcon");
    _overQuotaLabel = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::WARNING);
    _overQuotaLabel->setVisible(false);
    _overQuotaLabel->setMultiline(true);
    _overQuotaLabel->setWordWrap(true);
    _selectAllCheckBox = add<LabelledCheckbox>("Select all");
    _selectAllCheckBox->on(Event::SELECT, this, &CloudImportForm::onSelectAll);
    _fileList = make<List>();
    _fileList->setAllowMultipleSelection(true);
    _fileList->setHAlign(LayoutTypes::JUSTIFY);
    _fileList->setVAlign(LayoutTypes::JUSTIFY);
    _addFilesInSubfolderCheckBox = make<LabelledCheckbox>("Add files in subfolders");
    _btnUpload = make<Button>("Upload");
    _btnUpload->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    // Upload starts disabled; it is for the subclass to enable it.
    _btnUpload->setEnabled(false);
    _btnUpload->on(MouseEvent::CLICK, this, &CloudImportForm::upload);
    _btnCancel = make<Button>("Cancel");
    _btnCancel->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _btnCancel->on(MouseEvent::CLICK, this, &CloudImportForm::close);

    // Below the top row the list takes all the height that the foot leaves; the foot holds the choice of subfolders
    // at the left and the buttons at the right.
    const auto foot = make<HBox>();
    foot->setGap(GAP);
    foot->setAlign(LayoutTypes::CENTER);
    foot->setHAlign(LayoutTypes::JUSTIFY);
    // The empty space between takes the spare width and pushes the two buttons to the right.
    foot->setElements({_addFilesInSubfolderCheckBox, make<EmptySpace>(), _btnUpload, _btnCancel});
    _body = add<VBox>();
    _body->setPadding(MARGIN);
    _body->setGap(GAP);
    // The blank strip on top keeps the list clear of the icon, the text and "Select all", which
    // are children of the form and not of this box.
    _body->setElements({EmptySpace::getHSpace(TOP_ROW_HEIGHT), _fileList, foot});
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void CloudImportForm::draw() {
    const Ref<DisplayObject> icon = getChildByName("storeIcon");
    icon->setPosition(MARGIN, MARGIN + std::round((TOP_ROW_HEIGHT - _storeIcon.height) / 2));
    _selectAllCheckBox->setPosition(_width - MARGIN - _selectAllCheckBox->width(),
                                    MARGIN + std::round((TOP_ROW_HEIGHT - LabelledCheckbox::HEIGHT) / 2));
    // This must follow the two placements above, because the text's room is measured from the
    // icon's and the check box's positions.
    placeOverQuotaText();
    _body->setSize(_width, _height);
}

void CloudImportForm::setOverQuotaText(const std::string& text) {
    _overQuotaLabel->setVisible(!text.empty());
    _overQuotaLabel->setText(text);
    // A new text can wrap to another number of lines, so it is centred anew without waiting for
    // the next draw.
    placeOverQuotaText();
}

// The text wraps rather than run under "Select all"; its lines stand in the middle of the top row.
void CloudImportForm::placeOverQuotaText() {
    const double left = getChildByName("storeIcon")->x() + _storeIcon.width + MARGIN;
    // The width is set before the height is read below, since wrapping decides the height. With an
    // icon 40 wide, left is 10 + 40 + 10 = 60; a check box at 490 then leaves 490 - 5 - 60 = 425.
    // In a very narrow form the width stops at 0.
    _overQuotaLabel->setWidth(std::max(0.0, _selectAllCheckBox->x() - GAP - left));
    _overQuotaLabel->setPosition(left, MARGIN + std::round((TOP_ROW_HEIGHT - _overQuotaLabel->height()) / 2));
}

bool CloudImportForm::addFilesInSubfolders() const {
    return _addFilesInSubfolderCheckBox->selected();
}

void CloudImportForm::setRows(const std::vector<Ref<CloudEntryRow>>& rows) {
    _fileList->removeAll();
    for (const Ref<CloudEntryRow>& row : rows)
        _fileList->addRow(row);
}

std::vector<Ref<CloudEntryRow>> CloudImportForm::rows() const {
    std::vector<Ref<CloudEntryRow>> all;
    for (const List::Row& row : _fileList->items())
        all.push_back(row.as<CloudEntryRow>());
    return all;
}

std::vector<Ref<CloudEntryRow>> CloudImportForm::tickedRows() const {
    std::vector<Ref<CloudEntryRow>> ticked;
    // The ".." row is left out, so an import never takes the parent folder for a chosen one.
    for (const Ref<CloudEntryRow>& row : rows())
        if (!row->isUpLevel() && row->selected())
            ticked.push_back(row);
    return ticked;
}

void CloudImportForm::untickSelectAll() {
    _selectAllCheckBox->setSelected(false);
}

void CloudImportForm::leaveListing() {
    untickSelectAll();
    Stage::instance().input().absorbDoubleClick();
}

void CloudImportForm::onSelectAll() {
    for (const Ref<CloudEntryRow>& row : rows())
        if (!row->isUpLevel())
            row->setSelected(_selectAllCheckBox->selected());
    // setSelected on a row announces nothing, so the subclass hears of the whole change once,
    // after the last row, and not once per row.
    onTicksChanged();
}

void CloudImportForm::close() {
    dispatchEvent(Event::CLOSE);
}

} // namespace qb
