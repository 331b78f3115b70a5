#include "features/navigator/cloud/box_list_renderer.h"

#include "model/cloud/box_object.h"
#include "model/events/event_type.h"
#include "ui/assets/icon_assets.h"

namespace qb {
namespace {

const Icon& iconOf(const BoxObject& entry) {
    return entry.is_upLevel_item ? IconAssets::DROPBOX_RETURN_ICON
           : entry.is_dir        ? IconAssets::BOX_FOLDER_ICON_CLASS
                                 : IconAssets::BOX_FILE_ICON_CLASS;
}

// The size is a whole number of bytes, 64 bits wide, so that a file of 4 GiB or more shows what it holds.
std::string sizeTextOf(const BoxObject& entry) {
    return entry.is_dir ? std::string() : std::to_string(entry.size);
}

} // namespace

BoxListRenderer::BoxListRenderer(Ref<BoxObject> entry)
    : CloudEntryRow(iconOf(*entry), entry->is_upLevel_item ? ".." : entry->name, sizeTextOf(*entry), entry->is_dir,
                    entry->is_upLevel_item),
      dropboxObj(std::move(entry)) {}

void BoxListRenderer::announceTicked() {
    dispatchEvent(EventType::BOX_FOLDER_SELECTED, dropboxObj);
}

void BoxListRenderer::announceOpen() {
    dispatchEvent(EventType::GET_BOX_FOLDER, dropboxObj);
}

void BoxListRenderer::announceUp() {
    dispatchEvent(EventType::GET_BOX_PARENT_FOLDER, dropboxObj);
}

} // namespace qb
