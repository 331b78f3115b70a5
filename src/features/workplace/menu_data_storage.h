#pragma once

#include "model/data_type.h"
#include "model/selection.h"

namespace qb {

/// The deepest place that the navigator last announced, for pages that are built again and again.
class MenuDataStorage : public Object {
public:
    static MenuDataStorage& getInstance();
    /// Drops the instance, and with it the place.
    static void clear();

    /// The level of `targetObject`; its `wireWord` is empty when nothing is selected.
    DataType type() const;
    const Ref<Place>& targetObject() const { return _targetObject; }

protected:
    void build() override;

private:
    void follow(const Selection& selection) { _targetObject = selection.currentTarget(); }

    Ref<Place> _targetObject;
};

} // namespace qb
