/*
 * Shows one user as a folding row: a header with the label, an envelope for an invitation and an
 * "Edit" button, above a details view. A header click flips the selection and dispatches SELECT,
 * while "Edit" sends START_USER_EDIT with the user. unfolding() makes the details on the first
 * opening and keeps them for later ones; openHeight() measures them, so it needs that first
 * opening to have happened.
 */
#include "features/settings/users/am_user_list_renderer.h"

#include "base/numbers.h"
#include "features/settings/user_details_view.h"
#include "model/events/user_managment_event.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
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

// A user without a name is listed by his email.
std::string labelOf(const User& user) {
    return user.name().empty() ? user.email : user.name();
}

} // namespace

AMUserListRenderer::AMUserListRenderer(const Ref<User>& user, bool enableControl)
    : FoldingRow({labelOf(*user)}), _user(user), _enableControl(enableControl) {
    // The shade lights up over the header alone.
    _header = make<Sprite>();
    // At index 0 the header lies beneath the other children, so the shade inside it does not cover
    // them.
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

// Clicks under the header are ignored, so using the details does not fold the row. Clicks on the
// button are left to onEdit(), or starting an edit would also deselect the row.
void AMUserListRenderer::clickHandler(MouseEvent& event) {
    if (!inHeader(event) || _edit->hitTestPoint({event.stageX, event.stageY}, false))
        return;
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

void AMUserListRenderer::unfolding(bool open) {
    if (open && !_details) {
        _details = add<UserDetailsView>(_user);
        _details->setPosition(DETAILS_GAP, HEADER_HEIGHT + DETAILS_GAP);
        _details->setWidth(std::max(0.0, _width - 2 * DETAILS_GAP));
    }
    _edit->setVisible(open && _enableControl);
}

double AMUserListRenderer::openHeight() const {
    // The margin of 20 takes in the gap of 10 above the details and leaves 10 below: details 100
    // high add 120 to the header.
    return HEADER_HEIGHT + _details->height() + DETAILS_MARGIN;
}

void AMUserListRenderer::onEdit() {
    dispatchEvent(UserManagmentEvent::START_USER_EDIT, {.user = _user});
}

void AMUserListRenderer::draw() {
    FoldingRow::draw();
    // Clipping to the current height keeps details that are taller than the row from spilling out
    // of it.
    setClipRect(Rect{0, 0, _width, _height});
    _edit->setPosition(_width - EDIT_WIDTH - RIGHT_MARGIN, roundHalfUp((HEADER_HEIGHT - EDIT_HEIGHT) / 2));
    _text->setWidth(std::max(0.0, _edit->x() - _text->x()));
    if (_envelope)
        _envelope->setY(roundHalfUp((HEADER_HEIGHT - _envelope->height()) / 2));
    if (_details) {
        _details->setWidth(std::max(0.0, _width - 2 * DETAILS_GAP));
        // At header height or less the details are hidden but kept for the next opening.
        _details->setVisible(_height > HEADER_HEIGHT);
    }
}

void AMUserListRenderer::remove() {
    FoldingRow::remove();
    _edit->off(this);
    if (_envelope)
        ToolTipManager::removeToolTip(_envelope);
    if (_details)
        _details->close();
}

} // namespace qb
