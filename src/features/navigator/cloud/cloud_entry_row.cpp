/*
 * Lays out one list row and turns a press and release into one of three announcements, which the
 * subclass sends with its own entry. build makes the controls and takes the mouse away from them,
 * so that onRelease alone tells ticking, opening and going up apart. The tick itself is kept in
 * the check box, so selected and setSelected need build to have run.
 */
#include "features/navigator/cloud/cloud_entry_row.h"

#include "platform/display/icon.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/checkbox.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr int PADDING = 10;
constexpr int GAP = 8;
constexpr double BOX_SIDE = 16;
constexpr double SIZE_COLUMN_WIDTH = 100;
constexpr double NAME_HEIGHT = 22;
constexpr double SIZE_HEIGHT = 18;

} // namespace

// The icon is kept by reference and must outlive the row.
CloudEntryRow::CloudEntryRow(const Icon& icon, std::string name, std::string sizeText, bool isFolder, bool isUpLevel)
    : _icon(icon), _name(std::move(name)), _sizeText(std::move(sizeText)), _isFolder(isFolder), _isUpLevel(isUpLevel) {}

void CloudEntryRow::build() {
    IListRenderer::build();
    _iconImage = make<IconImage>(_icon);
    _nameText = make<TextField>(AppFontNames::ARIAL, 16, AppColors::TEXT, true, AutoSize::NONE);
    _nameText->setText(_name);
    _nameText->setHeight(NAME_HEIGHT);
    _nameText->setHAlign(LayoutTypes::JUSTIFY);
    _sizeField =
        make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT, true, AutoSize::NONE);
    _sizeField->setTextAlign(TextAlign::RIGHT);
    _sizeField->setText(_sizeText);
    _sizeField->setWidth(SIZE_COLUMN_WIDTH);
    _sizeField->setHeight(SIZE_HEIGHT);
    _sizeField->setVisible(!_isFolder && !_sizeText.empty());
    _box = make<Checkbox>();
    _box->setSize(BOX_SIDE, BOX_SIDE);
    // A hidden box also marks the row as one that can't be ticked: setSelected and onRelease both
    // test its visibility.
    _box->setVisible(!_isUpLevel);
    // The name takes what the icon, the size and the box leave, all in the middle of the row's height.
    _row = add<HBox>();
    _row->setWholePixels(true);
    _row->setPadding(PADDING, 0);
    _row->setGap(GAP);
    _row->setAlign(LayoutTypes::CENTER);
    _row->setElements({_iconImage, _nameText, _sizeField, _box});
    // The row takes every tap, also one on its box, and decides what it means.
    setMouseChildren(false);
    on(MouseEvent::MOUSE_DOWN, this, [this] { _pressedAt = screenY(); });
    on(MouseEvent::MOUSE_UP, this, &CloudEntryRow::onRelease);
    setSize(_width, HEIGHT);
}

void CloudEntryRow::draw() {
    _row->setSize(_width, _height);
}

double CloudEntryRow::screenY() const {
    return std::round(localToGlobal({}).y);
}

bool CloudEntryRow::selected() const {
    return _box->selected();
}

void CloudEntryRow::setSelected(bool selected) {
    if (_box->visible())
        _box->setSelected(selected);
}

void CloudEntryRow::onRelease(MouseEvent& event) {
    // The exchange empties _pressedAt, so each press serves one release, and a release without a
    // press here never matches. A row pressed at 200 and dragged to 188 is left alone.
    if (std::exchange(_pressedAt, {}) != screenY())
        return;
    const Point local = globalToLocal({event.stageX, event.stageY});
    // The gap before the box and everything to its right count as the box: with the box at x 554,
    // taps from 546 on tick a folder and those before it open it.
    const bool onBox = _box->visible() && local.x >= _box->x() - GAP;
    if (_isUpLevel)
        return announceUp();
    if (_isFolder && !onBox)
        return announceOpen();
    _box->setSelected(!_box->selected());
    announceTicked();
}

} // namespace qb
