#include "features/settings/picture_square.h"

#include "base/text.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

constexpr double CAPTION_GAP = 4;

} // namespace

PictureSquare::PictureSquare(std::string name) : _name(std::move(name)) {}

void PictureSquare::build() {
    Container::build();
    graphics().beginFill(AppColors::BLACK).drawRect(0, 0, SIDE, SIDE);
    _picture = add<Sprite>();
    _tapArea = add<Sprite>();
    _tapArea->graphics().beginFill(AppColors::BLACK, 0).drawRect(0, 0, SIDE, SIDE);
    _tapArea->setButtonMode(true);
    _tapArea->setName(_name);
    _tapArea->on(MouseEvent::CLICK, this, [this] { dispatchEvent(TAPPED); });
    _remove = add<IconButton>(IconAssets::CLOSE_ICON, IconAssets::CLOSE_ICON);
    _remove->setName(concat("remove ", _name));
    _remove->setPosition(SIDE - _remove->width() / 2, -_remove->height() / 2);
    _remove->setVisible(false);
    _remove->on(MouseEvent::CLICK, this, [this] { dispatchEvent(REMOVE); });
    setSize(SIDE, SIDE);
}

void PictureSquare::show(const std::string& address) {
    if (_loader)
        _loader->off(this);
    _loader = nullptr;
    if (address.empty())
        return showDefault();
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &PictureSquare::onLoaded);
    _loader->on(Loader::IO_ERROR, this, &PictureSquare::onLoaded);
    _loader->load(address);
}

bool PictureSquare::showsPicture() const {
    return _remove && _remove->visible();
}

// A picture that is not square is stretched to the square, not cut. The loader stays, since it owns the picture.
void PictureSquare::onLoaded() {
    const Ref<DisplayObject> picture = _loader->content();
    if (!picture || !_picture)
        return showDefault();
    _picture->removeChildren();
    picture->setWidth(SIDE);
    picture->setHeight(SIDE);
    _picture->addChild(picture);
    picture->setAlpha(0);
    Tween::to(picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    _remove->setVisible(true);
}

void PictureSquare::showDefault() {
    if (!_picture)
        return;
    _picture->removeChildren();
    const auto icon = _picture->add<IconImage>(IconAssets::USER_BLUE_HD);
    icon->scaleToWidth(SIDE);
    icon->setY(std::round((SIDE - icon->height()) / 2));
    _remove->setVisible(false);
}

void PictureSquare::close() {
    if (_loader)
        _loader->off(this);
    _loader = nullptr;
    if (_tapArea)
        _tapArea->off(this);
    if (_remove)
        _remove->off(this);
    removeChildren();
    _picture = nullptr;
}

Ref<VBox> tapToChangeColumn(std::string_view caption, const Ref<DisplayObject>& body) {
    const auto title = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    title->setText(std::string(caption));
    const auto hint = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT);
    hint->setText("Tap to change");
    const auto column = make<VBox>();
    column->setGap(CAPTION_GAP);
    column->setElements({title, body, hint});
    const Size size = column->preferredSize();
    column->setSize(size.width, size.height);
    return column;
}

} // namespace qb
