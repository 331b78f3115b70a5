#pragma once

#include "base/geometry.h"
#include "base/value.h"
#include "model/data_type.h"
#include "ui/core/app_colors.h"

namespace qb {

/// Which views show a record. The numbers travel.
enum class ShowInOther { NEITHER = -1, BOTH = 0, CALENDAR_ONLY = 1, GANTT_ONLY = 2 };

/// A typed view of an open-ended calendar record: a workspace calendar, project bar, event, milestone, occurrence or
/// file bar. Copies share the record, as `Value`s do. Any field may be missing, and then reads as 0, false or empty.
class CalendarRecord {
public:
    static constexpr Color DEFAULT_COLOR = AppColors::DEFAULT_ITEM;

    /// No record, as a failed lookup gives.
    CalendarRecord() = default;
    explicit CalendarRecord(Value fields) : _fields(fields.isRecord() ? std::move(fields) : Value()) {}
    /// A record of nothing but the id, to be given the fields that change.
    static CalendarRecord partial(Id id) { return CalendarRecord(Value::record({{"id", id}})); }

    explicit operator bool() const { return _fields.isRecord(); }
    /// The same record, not merely an equal one.
    bool operator==(const CalendarRecord& other) const { return _fields.identity() == other._fields.identity(); }

    const Value& fields() const { return _fields; }
    const Value& operator[](std::string_view key) const { return _fields[key]; }
    void set(std::string_view key, Value value) { _fields.set(key, std::move(value)); }
    /// Takes over every field that `other` defines.
    void merge(const CalendarRecord& other);
    CalendarRecord clone() const { return CalendarRecord(_fields.clone()); }
    /// A copy of the fields without the drawings, arrows and notes, which travel by their own road.
    Value fieldsWithoutAnnotations() const;

    /// 0 until the service has stored it.
    Id id() const { return _fields["id"].toId(); }
    void setId(Id id) { set("id", id); }
    Id userId() const { return _fields["userId"].toId(); }
    void setUserId(Id id) { set("userId", id); }

    /// What it hangs under: an account, a workspace, a project or another record.
    DataType parentType() const { return toDataType(_fields["parentType"].text()); }
    Id parentId() const { return _fields["parentId"].toId(); }
    void setParent(DataType type, Id id);
    /// The workspace, project or file that it stands for; `NONE` and 0 for a plain event.
    DataType targetType() const { return toDataType(_fields["targetType"].text()); }
    Id targetId() const { return _fields["targetId"].toId(); }
    void setTarget(DataType type, Id id);
    bool hasTarget() const { return targetId() != 0 && targetType() != DataType::NONE; }
    bool isWorkspaceCalendar() const { return parentType() == DataType::ACCOUNT; }

    std::string title() const { return _fields["title"].text(); }
    void setTitle(std::string title) { set("title", std::move(title)); }
    std::string description() const { return _fields["description"].text(); }
    void setDescription(std::string description) { set("description", std::move(description)); }
    /// The location.
    std::string place() const { return _fields["place"].text(); }
    void setPlace(std::string place) { set("place", std::move(place)); }

    /// A missing date is invalid.
    Date startDate() const { return date("startDate"); }
    void setStartDate(Date date) { setDate("startDate", date); }
    Date endDate() const { return date("endDate"); }
    void setEndDate(Date date) { setDate("endDate", date); }
    bool allday() const { return _fields["allday"].isSet(); }
    void setAllday(bool allday) { set("allday", allday); }

    bool isFolder() const { return _fields["isFolder"].isSet(); }
    void setIsFolder(bool isFolder) { set("isFolder", isFolder); }
    bool isMileStone() const { return _fields["isMileStone"].isSet(); }
    void setIsMileStone(bool isMileStone) { set("isMileStone", isMileStone); }
    /// Whether the linked folder was made for this record.
    bool isFirst() const { return _fields["isFirst"].isSet(); }
    void setIsFirst(bool isFirst) { set("isFirst", isFirst ? "1" : "0"); }

    Color color() const { return _fields["color"].toUint(); }
    void setColor(Color color) { set("color", color); }
    Color borderColor() const { return _fields["borderColor"].toUint(); }
    void setBorderColor(Color color) { set("borderColor", color); }
    /// In percent.
    double progress() const { return _fields["progress"].numberOr(0); }
    void setProgress(double progress) { set("progress", progress); }
    /// Starred by the signed-in user.
    bool marked() const { return _fields["marked"].isSet(); }
    void setMarked(bool marked) { set("marked", marked); }

    bool remind() const { return _fields["remind"].isSet(); }
    void setRemind(bool remind) { set("remind", remind); }
    Date remindTime() const { return date("remindTime"); }
    void setRemindTime(Date time) { setDate("remindTime", time); }

    bool addgant() const { return _fields["addgant"].isSet(); }
    void setAddgant(bool addgant) { set("addgant", addgant); }
    ShowInOther showInOther() const;
    void setShowInOther(ShowInOther views);
    bool showsInCalendar() const;
    bool showsInGantt() const;

    /// The master of a series.
    bool repeated() const { return _fields["repeated"].isSet(); }
    void setRepeated(bool repeated) { set("repeated", repeated); }
    /// One occurrence of the series whose master is `repeaterId`.
    bool repeater() const { return _fields["repeater"].isSet(); }
    void setRepeater(bool repeater) { set("repeater", repeater); }
    Id repeaterId() const { return _fields["repeaterId"].toId(); }
    void setRepeaterId(Id id) { set("repeaterId", id ? Value(id) : nullptr); }
    /// "every_day", "every_week", "every_month" or "every_year".
    std::string repeatType() const { return _fields["repeatType"].text(); }
    void setRepeatType(std::string type) { set("repeatType", std::move(type)); }
    int repeatInterval() const { return _fields["repeatInterval"].toInt(); }
    void setRepeatInterval(int interval) { set("repeatInterval", interval); }
    Date repeatStartDate() const { return date("repeatStartDate"); }
    void setRepeatStartDate(Date date) { setDate("repeatStartDate", date); }
    /// "never", "times" or "date".
    std::string repeatEndType() const { return _fields["repeatEndType"].text(); }
    void setRepeatEndType(std::string type) { set("repeatEndType", std::move(type)); }
    int repeatEndTimes() const { return _fields["repeatEndTimes"].toInt(); }
    void setRepeatEndTimes(int times) { set("repeatEndTimes", times); }
    Date repeatEndDate() const { return date("repeatEndDate"); }
    void setRepeatEndDate(Date date) { setDate("repeatEndDate", date); }
    /// Seven flags, by weekday index.
    std::vector<bool> repeatWeekDays() const;
    void setRepeatWeekDays(const std::vector<bool>& days);

    /// The moment of each edit.
    std::vector<Date> changes() const;

    /// The position among its siblings in the gantt, or -1.
    int ganttListIndex() const { return static_cast<int>(_fields["ganttListIndex"].numberOr(-1)); }
    void setGanttListIndex(int index) { set("ganttListIndex", index); }
    std::vector<Id> linkedTo() const;
    void setLinkedTo(const std::vector<Id>& ids) { set("linkedTo", ids); }

    /// The Google calendar of a workspace calendar; the Google event of any other record.
    std::string googleCalendarId() const { return _fields["googleCalendarId"].text(); }
    void setGoogleCalendarId(std::string id) { set("googleCalendarId", std::move(id)); }

private:
    Date date(std::string_view key) const;
    void setDate(std::string_view key, Date date) { set(key, date.valid() ? Value(date.time()) : nullptr); }

    Value _fields;
};

using CalendarRecords = std::vector<CalendarRecord>;

} // namespace qb
