#include "features/settings/users/am_user_list_renderer.h"

#include "base/numbers.h"
#include "features/settings/user_details_view.h"
#include "model/events/user_managment_event.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double EDIT_WIDTH = 70;
constexpr double EDIT_HEIGHT = 40;
constexpr double RIGHT_MARGIN = 10;
constexpr double ENVELOPE_X = 12;
constexpr double DETAILS_GAP = 10;
constexpr double DETAILS_MARGIN = 20;
constexpr double FOLD_SECONDS = 0.3;

std::string labelOf(const User& user) {
    return user.name().empty() ? user.email : user.name();
}

} // namespace

AMUserListRenderer::AMUserListRenderer(const Ref<User>& user, bool enableControl)
    : ListRenderer({labelOf(*user)}), _user(user), _enableControl(enableControl) {
    // The shade lights up over the header alone.
    _header = make<Sprite>();
    addChildAt(_header, 0);
    _header->addChild(_bg);
    if (_user->type == "invite") {
        _envelope = add<IconImage>(IconAssets::ENVELOP_ICON_BW);
        _envelope->setX(ENVELOPE_X);
        ToolTipManager::registerToolTip(_envelope, "The invitation was sent");
    }
    _edit = add<Button>("Edit");
    _edit->setSize(EDIT_WIDTH, EDIT_HEIGHT);
    _edit->setVisible(false);
    _edit->on(MouseEvent::CLICK, this, &AMUserListRenderer::onEdit);
}

void AMUserListRenderer::build() {
    ListRenderer::build();
    setSize(_width, HEADER_HEIGHT);
}

bool AMUserListRenderer::inHeader(const MouseEvent& event) const {
    return globalToLocal({event.stageX, event.stageY}).y < HEADER_HEIGHT;
}

void AMUserListRenderer::clickHandler(MouseEvent& event) {
    if (!inHeader(event) || _edit->hitTestPoint({event.stageX, event.stageY}, false))
        return;
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

void AMUserListRenderer::setSelected(bool selected) {
    ListRenderer::setSelected(selected);
    fold(selected);
}

void AMUserListRenderer::fold(bool open) {
    if (std::exchange(_opened, open) == open)
        return;
    if (open && !_details) {
        _details = add<UserDetailsView>(_user);
        _details->setPosition(DETAILS_GAP, HEADER_HEIGHT + DETAILS_GAP);
        _details->setWidth(std::max(0.0, _width - 2 * DETAILS_GAP));
    }
    _edit->setVisible(open && _enableControl);
    const double height = open ? HEADER_HEIGHT + _details->height() + DETAILS_MARGIN : HEADER_HEIGHT;
    Tween::to(this, FOLD_SECONDS)
        .property(&AMUserListRenderer::openHeight, &AMUserListRenderer::setOpenHeight, height)
        .ease(Ease::SINE_IN_OUT)
        .overwrite();
}

void AMUserListRenderer::setOpenHeight(double height) {
    setSize(_width, roundHalfUp(height));
    dispatchEvent(Event::RESIZE);
}

void AMUserListRenderer::onEdit() {
    dispatchEvent(UserManagmentEvent::START_USER_EDIT, {.user = _user});
}

void AMUserListRenderer::draw() {
    ListRenderer::draw();
    setClipRect(Rect{0, 0, _width, _height});
    _bg->setHeight(HEADER_HEIGHT);
    _bar->setHeight(HEADER_HEIGHT);
    _text->setY(roundHalfUp((HEADER_HEIGHT - _text->height()) / 2) - 1);
    _edit->setPosition(_width - EDIT_WIDTH - RIGHT_MARGIN, roundHalfUp((HEADER_HEIGHT - EDIT_HEIGHT) / 2));
    _text->setWidth(std::max(0.0, _edit->x() - _text->x()));
    if (_envelope)
        _envelope->setY(roundHalfUp((HEADER_HEIGHT - _envelope->height()) / 2));
    if (_details) {
        _details->setWidth(std::max(0.0, _width - 2 * DETAILS_GAP));
        _details->setVisible(_height > HEADER_HEIGHT);
    }
}

void AMUserListRenderer::remove() {
    ListRenderer::remove();
    Tween::killTweensOf(this);
    _edit->off(this);
    if (_envelope)
        ToolTipManager::removeToolTip(_envelope);
    if (_details)
        _details->close();
}

} // namespace qb
