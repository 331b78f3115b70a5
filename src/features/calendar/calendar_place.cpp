/*
 * Turns a navigator selection into one place, trying its levels from task up to account.
 */
#include "features/calendar/calendar_place.h"

#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"

namespace qb {

CalendarPlace CalendarPlace::of(const Selection& selection) {
    const struct {
        Ref<Place> place;
        DataType type;
    } levels[] = {{Ref<Place>(selection.task), DataType::FILE},
                  {Ref<Place>(selection.project), DataType::PROJECT},
                  {Ref<Place>(selection.company), DataType::COMPANY},
                  {Ref<Place>(selection.account), DataType::ACCOUNT}};
    // The first level that is set wins: project 7 in company 3, without a task, gives PROJECT and
    // 7. An empty selection falls through to NONE and 0.
    for (const auto& level : levels)
        if (level.place)
            return {level.type, level.place->id};
    return {};
}

} // namespace qb
