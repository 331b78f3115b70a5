#include "features/navigator/cloud/cloud_entry_row.h"

#include "platform/display/icon.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/checkbox.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double PADDING = 10;
constexpr double GAP = 8;
constexpr double BOX_SIDE = 16;
constexpr double SIZE_COLUMN_WIDTH = 100;
constexpr double NAME_HEIGHT = 22;
constexpr double SIZE_HEIGHT = 18;

} // namespace

CloudEntryRow::CloudEntryRow(const Icon& icon, std::string name, std::string sizeText, bool isFolder, bool isUpLevel)
    : _icon(icon), _name(std::move(name)), _sizeText(std::move(sizeText)), _isFolder(isFolder), _isUpLevel(isUpLevel) {}

void CloudEntryRow::build() {
    IListRenderer::build();
    _iconImage = add<IconImage>(_icon);
    _nameText = add<TextField>(AppFontNames::ARIAL, 16, AppColors::TEXT, true, AutoSize::NONE);
    _nameText->setText(_name);
    _nameText->setHeight(NAME_HEIGHT);
    _sizeField =
        add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT, true, AutoSize::NONE);
    _sizeField->setTextAlign(TextAlign::RIGHT);
    _sizeField->setText(_sizeText);
    _sizeField->setHeight(SIZE_HEIGHT);
    _sizeField->setVisible(!_isFolder && !_sizeText.empty());
    _box = add<Checkbox>();
    _box->setSize(BOX_SIDE, BOX_SIDE);
    _box->setVisible(!_isUpLevel);
    // The row takes every tap, also one on its box, and decides what it means.
    setMouseChildren(false);
    on(MouseEvent::MOUSE_DOWN, this, [this] { _pressedAt = screenY(); });
    on(MouseEvent::MOUSE_UP, this, &CloudEntryRow::onRelease);
    setSize(_width, HEIGHT);
}

void CloudEntryRow::draw() {
    const double middle = _height / 2;
    _iconImage->setPosition(PADDING, std::round(middle - _icon.height / 2));
    _box->setPosition(_width - PADDING - BOX_SIDE, std::round(middle - BOX_SIDE / 2));
    _sizeField->setWidth(SIZE_COLUMN_WIDTH);
    _sizeField->setPosition(_box->x() - GAP - SIZE_COLUMN_WIDTH, std::round(middle - _sizeField->height() / 2));
    const double nameX = PADDING + _icon.width + GAP;
    const double nameEnd = _sizeField->visible() ? _sizeField->x() - GAP : _box->x() - GAP;
    _nameText->setWidth(std::max(0.0, nameEnd - nameX));
    _nameText->setPosition(nameX, std::round(middle - _nameText->height() / 2));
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
    if (std::exchange(_pressedAt, {}) != screenY())
        return;
    const Point local = globalToLocal({event.stageX, event.stageY});
    const bool onBox = _box->visible() && local.x >= _box->x() - GAP;
    if (_isUpLevel)
        return announceUp();
    if (_isFolder && !onBox)
        return announceOpen();
    _box->setSelected(!_box->selected());
    announceTicked();
}

} // namespace qb
