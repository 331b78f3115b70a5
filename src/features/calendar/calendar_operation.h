#pragma once

#include "base/callback.h"
#include "features/calendar/calendar_record.h"

namespace qb {

enum class AllowGoogle { NO, YES };
/// Whether a new workspace or project is listed among the files too.
enum class CreateFolder { NO, YES };
/// Whether linked folders that hold files are deleted with their records.
enum class RemoveFolders { NO, YES };

/// One change of the calendar: `make<CalendarCreateTask>(record);` starts it, and it keeps itself alive to its end.
/// The callback hears of success only. A refusal is shown to the user, and leaves the store as the service has it.
template <class... Result> class CalendarOperation : public Object {
public:
    using Completion = Callback<const Result&...>;

    /// Nobody is called back after this.
    void kill() { _onComplete = {}; }

protected:
    explicit CalendarOperation(const Completion& onComplete) : _onComplete(onComplete.retained()) {}

    void complete(const Result&... result) { std::exchange(_onComplete, {})(result...); }

private:
    Completion _onComplete;
};

} // namespace qb
