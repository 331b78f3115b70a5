#pragma once

#include "base/date.h"
#include "base/geometry.h"
#include "features/calendar/calendar_record.h"

namespace qb {

class CalendarViewModule;
class PDFCreateWindow;
class PdfDocument;
class Timer;

/// Makes one PDF of each chosen workspace calendar, with a page for each month, of this one and the eleven after it,
/// in which the calendar has records, as its month view shows them without what is drawn over them. The pages are
/// grabbed one a tick from a calendar view that is never on the screen, under a progress box whose Save offers the
/// documents for saving. Once made, it keeps itself alive until it ends: `make<CalendarPDFCreator>(calendars);`
class CalendarPDFCreator : public Object {
public:
    static constexpr double PAGE_MS = 500;
    static constexpr double DEFAULT_WIDTH = 1024;
    static constexpr double DEFAULT_HEIGHT = 768;
    static constexpr int MONTHS = 12;

    explicit CalendarPDFCreator(CalendarRecords calendars, double width = DEFAULT_WIDTH,
                                double height = DEFAULT_HEIGHT);
    ~CalendarPDFCreator() override;

    /// The first day of each month from `first` on, for twelve months, in which something below the calendar lies.
    static std::vector<Date> monthDates(const CalendarRecord& calendar, Date first);
    /// One file name for each title, safe to write and none the same; "calendar" for an empty one.
    static std::vector<std::string> fileNames(const CalendarRecords& calendars);

    /// Ends at any point; pages made so far are dropped.
    void kill();

    /// The calendars that have months, and the documents made so far, in the same order.
    const CalendarRecords& calendars() const { return _calendars; }
    const std::vector<Ref<PdfDocument>>& documents() const { return _documents; }
    bool ready() const { return _ready; }
    const Ref<PDFCreateWindow>& window() const { return _window; }

protected:
    void build() override;

private:
    void startCalendar();
    void makePage();
    void finishCalendar();
    void save();

    CalendarRecords _calendars;
    std::vector<std::vector<Date>> _months;
    Size _size;
    Ref<CalendarViewModule> _view;
    std::vector<Ref<PdfDocument>> _documents;
    std::size_t _current = 0;
    std::size_t _month = 0;
    Ref<Timer> _pages;
    Ref<PDFCreateWindow> _window;
    bool _ready = false;
};

} // namespace qb
