#pragma once

#include "features/navigator/cloud/cloud_entry_row.h"
#include "model/fwd.h"

namespace qb {

/// A row of the Box import form. It announces `EventType::BOX_FOLDER_SELECTED`, `GET_BOX_FOLDER` and
/// `GET_BOX_PARENT_FOLDER` with its entry.
class BoxListRenderer : public CloudEntryRow {
public:
    explicit BoxListRenderer(Ref<BoxObject> entry);

    const Ref<BoxObject> dropboxObj;

protected:
    void announceTicked() override;
    void announceOpen() override;
    void announceUp() override;
};

} // namespace qb
