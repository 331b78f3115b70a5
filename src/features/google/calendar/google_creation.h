#pragma once

#include "base/callback.h"
#include "connections/amf_result.h"
#include "features/calendar/calendar_record.h"

namespace qb {

/// Creates the Google event or calendar of a new record, then keeps its Google id on the record, in the store and on
/// the service, and sends Google what changed meanwhile. Without a Google id in the answer it stores nothing and only
/// calls back.
class GoogleCreation : public Object {
public:
    GoogleCreation(CalendarRecord record, std::string method, Value data, const Callback<>& onDone);

private:
    void build() override;
    void onReply(const Value& reply);
    void catchUp(const CalendarRecord& stored);
    void onSaved(const AMFResult& answer);

    CalendarRecord _record;
    std::string _method;
    Value _data;
    Callback<> _onDone;
};

} // namespace qb
