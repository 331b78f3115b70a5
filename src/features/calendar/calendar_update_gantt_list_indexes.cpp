/*
 * Saves gantt row positions in one request. The new indexes go into the stored records before the
 * service has answered; its answer then either confirms them and lets the other users be told, or
 * has the rows reverted and announced again. After a refusal the completion is not called.
 */
#include "features/calendar/calendar_update_gantt_list_indexes.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/calendar_task_notice.h"

namespace qb {

CalendarUpdateGanttListIndexes::CalendarUpdateGanttListIndexes(std::vector<GanttRowIndex> rows,
                                                               const Completion& onComplete, Id toldByCompletion)
    : CalendarOperation(onComplete), _rows(std::move(rows)), _toldByCompletion(toldByCompletion) {}

void CalendarUpdateGanttListIndexes::build() {
    Value list = Value::list();
    for (const GanttRowIndex& row : _rows) {
        // The old index must be compared before it is overwritten. With stored positions 0 and 1
        // and new ones 0 and 2, only the second row is noted as moved, yet both go to the service.
        if (CalendarRecord stored = CalendarDataManager::getCalendarTaskById(row.id);
            stored && stored.ganttListIndex() != row.index) {
            if (row.id != _toldByCompletion)
                _moved.push_back(row.id);
            stored.setGanttListIndex(row.index);
        }
        list.push(Value::record({{"id", row.id}, {"index", row.index}}));
    }
    amfService().addRequest(AMFServiceMethod::CALENDAR_SET_ARRAY_OF_INDEXES,
                            {this, &CalendarUpdateGanttListIndexes::onAnswer}, {}, list);
}

void CalendarUpdateGanttListIndexes::onAnswer(const AMFResult& answer) {
    if (!answer.ok()) {
        undo();
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    for (const GanttRowIndex& row : _rows) {
        CalendarRecord confirmed = CalendarRecord::partial(row.id);
        confirmed.setGanttListIndex(row.index);
        CalendarDataManager::update(confirmed);
    }
    // Records are looked up again, since one may have left the store while the request was under
    // way.
    for (const Id id : _moved)
        if (const CalendarRecord stored = CalendarDataManager::getCalendarTaskById(id))
            CalendarTaskNotice::sendChange(stored);
    complete();
}

void CalendarUpdateGanttListIndexes::undo() {
    // Goes over every row, not just _moved, because that list leaves out the row of
    // _toldByCompletion, whose index was written too.
    for (const GanttRowIndex& row : _rows)
        if (const CalendarRecord restored = CalendarDataManager::revert(row.id))
            Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, restored);
}

} // namespace qb
