#pragma once

#include "ui/controls/lists/list.h"

namespace qb {

/// A list whose rows change their height. It announces `EventType::CHANGE_FILLED_HEIGHT` when its content has changed.
class ComplexList : public List {
public:
    void addRows(const Rows& rows) override;
    void removeItem(Row row) override;
    void removeAll() override;

private:
    void onRowResize(Event& event);
};

} // namespace qb
