/*
 * Gives a Dropbox row its icon and sends each of its announcements as an event that carries the
 * row's entry.
 */
#include "features/navigator/cloud/dropbox_list_renderer.h"

#include "model/cloud/dropbox_object.h"
#include "model/events/event_type.h"
#include "ui/assets/icon_assets.h"

namespace qb {
namespace {

// The up-level test comes first, so such an entry gets the return icon even when `is_dir` is set
// too.
const Icon& iconOf(const DropboxObject& entry) {
    return entry.is_upLevel_item ? IconAssets::DROPBOX_RETURN_ICON
           : entry.is_dir        ? IconAssets::DROPBOX_FOLDER_ICON
                                 : IconAssets::DROPBOX_FILE_ICON;
}

} // namespace

// The base is built before `dropboxObj`, so `entry` is still read there before it is moved.
DropboxListRenderer::DropboxListRenderer(Ref<DropboxObject> entry)
    : CloudEntryRow(iconOf(*entry), entry->name, entry->size, entry->is_dir, entry->is_upLevel_item),
      dropboxObj(std::move(entry)) {}

void DropboxListRenderer::announceTicked() {
    dispatchEvent(EventType::DROPBOX_FOLDER_SELECTED, dropboxObj);
}

void DropboxListRenderer::announceOpen() {
    dispatchEvent(EventType::GET_DROPBOX_FOLDER, dropboxObj);
}

void DropboxListRenderer::announceUp() {
    dispatchEvent(EventType::GET_DROPBOX_PARENT_FOLDER, dropboxObj);
}

} // namespace qb
