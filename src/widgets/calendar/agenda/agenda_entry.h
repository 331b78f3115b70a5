#pragma once

#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// An item as a group of the agenda lists it: with the words that say when it is.
struct AgendaEntry {
    Ref<TaskItemVO> item;
    std::string dateText;
};

} // namespace qb
