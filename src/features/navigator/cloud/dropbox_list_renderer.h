#pragma once

#include "features/navigator/cloud/cloud_entry_row.h"
#include "model/fwd.h"

namespace qb {

/// A row of the Dropbox import form. It announces `EventType::DROPBOX_FOLDER_SELECTED`, `GET_DROPBOX_FOLDER` and
/// `GET_DROPBOX_PARENT_FOLDER` with its entry.
class DropboxListRenderer : public CloudEntryRow {
public:
    explicit DropboxListRenderer(Ref<DropboxObject> entry);

    const Ref<DropboxObject> dropboxObj;

protected:
    void announceTicked() override;
    void announceOpen() override;
    void announceUp() override;
};

} // namespace qb
