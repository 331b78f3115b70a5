/*
 * Builds the row of one picked file, with its name, size and remove button. A click on the button
 * only announces REMOVE with the row's stub; taking the row off the list is left to whoever
 * listens.
 */
#include "features/transfers/upload/file_upload_list_renderer.h"

#include "features/transfers/pickers/form_parts.h"
#include "model/places/stub_task.h"
#include "model/utils/string_utils.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/canvas.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_container.h"

namespace qb {

namespace {

constexpr double BUTTON_GAP = 20;

// iOS shows the stub's own name, other platforms that of the file on disk, or "File" when the stub
// has none.
std::string nameOf(const StubTask& stub) {
    if (Platform::isIOS())
        return stub.name();
    return stub.file ? stub.file.name() : "File";
}

std::string sizeOf(const StubTask& stub) {
    // A size of 0 shows as "?", just like one that is not known.
    return stub.file.size() > 0 ? StringUtils::bytesToString(stub.file.size()) : "?";
}

} // namespace

void FileUploadListRenderer::build() {
    FileRow::build();
    const auto button = make<IconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_UP);
    button->setName("remove");
    // Keeps the press from the row and its parents, so that they do not take it for a press on the
    // row itself.
    button->on(MouseEvent::MOUSE_DOWN, this, [](MouseEvent& event) { event.stopPropagation(); });
    // On the click, not the press: the next row slides under the pointer.
    button->on(MouseEvent::CLICK, this, [this](MouseEvent& event) {
        event.stopImmediatePropagation();
        dispatchEvent(REMOVE, task);
    });
    setElements({makeNameText(nameOf(*task)), makeSizeText(sizeOf(*task)), EmptySpace::getWSpace(BUTTON_GAP), button});
}

void FileUploadListRenderer::setSelected(bool selected) {
    _selected = selected;
    _background->setColor(selected ? AppColors::GREEN : AppColors::GRAY_1);
}

} // namespace qb
