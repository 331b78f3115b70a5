/*
 * Shows one entry as a parent, folder or file row and turns a press and release on it into a
 * single event. Only a file row gets a box, and the other methods tell files from folders by
 * whether `_checkbox` is set. The row's place on the stage is noted at the press, so that a drag
 * which scrolls the list does not count as a tap.
 */
#include "features/transfers/pickers/file_browser_window_renderer.h"

#include "features/transfers/pickers/form_parts.h"
#include "model/events/event_type.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/checkbox.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_container.h"

namespace qb {

namespace {

constexpr double CHECKBOX_GAP = 20;

Ref<DisplayObject> makeIcon(const Icon& icon) {
    const auto holder = make<Container>();
    holder->add<IconImage>(icon);
    // The holder takes the icon's own size, which gives the row's layout a measure to go by.
    holder->setSize(icon.width, icon.height);
    return holder;
}

} // namespace

void FileBrowserWindowRenderer::build() {
    FileRow::build();
    if (_isParent) {
        setElements({makeIcon(IconAssets::DROPBOX_RETURN_ICON), makeNameText("..")});
    } else if (_file.isDirectory()) {
        setElements({makeIcon(IconAssets::FOLDER_ICON_CLASS), makeNameText(_file.name())});
    } else {
        _checkbox = make<Checkbox>();
        setElements({makeIcon(IconAssets::FILE_ICON_CLASS), makeNameText(_file.name()),
                     makeSizeText(std::to_string(_file.size())), EmptySpace::getWSpace(CHECKBOX_GAP), _checkbox});
    }
    // The row takes every tap, also one on its box.
    setMouseChildren(false);
    on(MouseEvent::MOUSE_DOWN, this, [this] { _pressedAt = screenY(); });
    on(MouseEvent::MOUSE_UP, this, &FileBrowserWindowRenderer::onRelease);
}

bool FileBrowserWindowRenderer::selected() const {
    return _checkbox && _checkbox->selected();
}

void FileBrowserWindowRenderer::setSelected(bool selected) {
    // Lets the window tick a whole list without sorting out the folders first.
    if (_checkbox)
        _checkbox->setSelected(selected);
}

void FileBrowserWindowRenderer::onRelease() {
    // Reads and clears the noted place in one step. A row pressed at 120 and released at 90 has
    // scrolled with the list, so nothing happens. A release without a press before it compares an
    // empty optional, which differs from every number, and is dropped too.
    const bool scrolled = std::exchange(_pressedAt, {}) != screenY();
    if (scrolled)
        return;
    // Changes a file's box before the event goes out, so that a listener reads the new state. On a
    // folder it has no effect.
    setSelected(!selected());
    dispatchEvent(_checkbox   ? EventType::FOLDER_SELECTED
                  : _isParent ? EventType::GET_PARENT_FOLDER
                              : EventType::GET_FOLDER,
                  _file);
}

} // namespace qb
