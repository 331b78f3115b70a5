#pragma once

#include "base/geometry.h"
#include "model/places/place.h"

namespace qb {

/// Base of the places below an account: workspace, project, file and version.
class CompanyEntity : public Place {
public:
    /// The colours of the marks on new and on changed items.
    static constexpr Color NEW_COLOR = 0x00FF00;
    static constexpr Color CHANGE_COLOR = 0x48B7F1;

    bool hasNewComments = false;
    /// The linked calendar record.
    Value calendar;

    /// Fills the place again from a newer record of itself.
    virtual void setParams(const Value& record);

    /// An upload runs here or below. Observed as "hasActiveUpload".
    bool hasActiveUpload() const { return _hasActiveUpload; }
    void setHasActiveUpload(bool active);
    /// A download runs here or below. Observed as "hasActiveDownload".
    bool hasActiveDownload() const { return _hasActiveDownload; }
    virtual void setHasActiveDownload(bool active);

protected:
    CompanyEntity(const Value& record, DataType type);

private:
    void readEntity(const Value& record);

    bool _hasActiveUpload = false;
    bool _hasActiveDownload = false;
};

} // namespace qb
