#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "features/calendar/calendar_record.h"
#include "model/fwd.h"

#include <vector>

namespace qb {

struct AMFResult;

/// Deletes marked items one call after another, the last first, and takes each out of the client once the service
/// has confirmed it. A refusal is shown, the item stays, and the chain goes on.
///
/// Workspaces and projects that stand for a calendar may go with their calendar records: the chain asks first, and
/// on "Yes" hands those to the calendar, tells `onCalendarsTaken`, and deletes the others once the calendar is done.
class DeletionChain : public Object {
public:
    /// Whether several files go in one call, as the list browser sends them.
    enum class Files { TOGETHER, EACH };

    DeletionChain(std::vector<Ref<Place>> items, Files files, Callback<> onDone, Callback<> onCalendarsTaken = {});

    /// Keeps itself alive until the last answer.
    void start();

private:
    void deleteCalendars(const CalendarRecords& records);
    void next();
    void deleteFiles(const Tasks& files);
    void deleteOne(const Ref<Place>& item);
    void onFilesAnswer(const Tasks& files, const AMFResult& answer);
    void onAnswer(const Ref<Place>& item, const AMFResult& answer);

    std::vector<Ref<Place>> _items;
    Files _files;
    Callback<> _onDone;
    Callback<> _onCalendarsTaken;
    Ref<DeletionChain> _self;
};

} // namespace qb
