/*
 * Shows one account group as a list row and, where control is enabled, a marker at its right end.
 * A click on the marker leaves as REMOVE_GROUP with the row's group; other clicks go on to the
 * base row. The marker is made in build() and stays null without control, so the methods that use
 * it test it first.
 */
#include "features/settings/users/am_group_list_renderer.h"

#include "base/numbers.h"
#include "model/events/group_managment_event.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"

namespace qb {
namespace {

constexpr double MARKER_MARGIN = 12;

} // namespace

// The base is initialized before the members, so the label is taken from group.name before group
// is moved away.
AMGroupListRenderer::AMGroupListRenderer(AccountGroup group, bool enableControl)
    : ListRenderer({group.name}), _group(std::move(group)), _enableControl(enableControl) {}

void AMGroupListRenderer::build() {
    ListRenderer::build();
    if (!_enableControl)
        return;
    _marker = add<IconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_DOWN);
    _marker->setName("removeGroup");
    _marker->on(MouseEvent::CLICK, this, &AMGroupListRenderer::onMarker);
}

void AMGroupListRenderer::onMarker() {
    dispatchEvent(GroupManagmentEvent::REMOVE_GROUP, _group);
}

// The marker asks for a removal and leaves the selection as it is.
void AMGroupListRenderer::clickHandler(MouseEvent& event) {
    if (_marker && _marker->hitTestPoint({event.stageX, event.stageY}, false))
        return;
    ListRenderer::clickHandler(event);
}

void AMGroupListRenderer::draw() {
    ListRenderer::draw();
    if (!_marker)
        return;
    // The text ends where the marker begins, so the marker is placed first: in a row 200 wide, a
    // marker 20 wide stands at 168.
    _marker->setPosition(_width - _marker->width() - MARKER_MARGIN, roundHalfUp((_height - _marker->height()) / 2));
    _text->setWidth(std::max(0.0, _marker->x() - _text->x()));
}

void AMGroupListRenderer::remove() {
    ListRenderer::remove();
    if (_marker)
        _marker->off(this);
}

} // namespace qb
