#pragma once

#include "base/value.h"
#include "ui/core/container.h"

namespace qb {

/// Base of the forms and dialogs that show or edit one record.
class DataContainer : public Container {
public:
    const Value& data() const { return _data; }
    /// Calls `validateData`, also for the same record or for none.
    virtual void setData(Value data) {
        _data = std::move(data);
        validateData();
    }

protected:
    /// Fills the fields from `data()`.
    virtual void validateData() {}

private:
    Value _data;
};

} // namespace qb
