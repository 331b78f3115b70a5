/*
 * Prints calendars month by month on a timer: startCalendar() opens a document and a timer,
 * makePage() adds a picture of the off-screen view for each month, and finishCalendar() goes on to
 * the next calendar or enables Save. The calendars, their months and the documents are lists that
 * share one index, _current. save() hands the finished bytes to the page bridge or the file
 * loader, and kill() tears everything down from whatever stage was reached.
 */
#include "features/calendar/export/calendar_pdf_creator.h"

#include "base/lists.h"
#include "base/text.h"
#include "base/timer.h"
#include "features/calendar/board/calendar_drawing_board.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/view/calendar_up_panel.h"
#include "features/calendar/view/calendar_view_module.h"
#include "features/transfers/file_loader_item_vo.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/pdf_create_window.h"
#include "features/transfers/save_target_to_pdf.h"
#include "platform/display/bitmap_data.h"
#include "platform/system/device/page_bridge.h"
#include "platform/system/pdf_document.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/top_panel.h"

#include <set>

namespace qb {
namespace {

/// A page leaves out the toolbar and the place's title, and begins 10 points into the widget's header.
constexpr double GRAB_TOP = CalendarUpPanel::BAR_HEIGHT + TopPanel::HEIGHT;
constexpr const char* DEFAULT_NAME = "calendar";
constexpr const char* SERVICE_SCRIPT = "createPDF.php";

// A record meets the month when it reaches into it from either side, covers it, or lies inside it.
bool liesIn(const CalendarRecord& record, double first, double last) {
    const double start = record.startDate().time();
    const double end = record.endDate().time();
    return (start <= first && end >= first) || (start <= last && end >= last) || (start <= first && end >= last) ||
           (start >= first && end <= last);
}

// Holds a reference to each creator from build() to kill(), so that it outlives the caller's own
// reference while its timer still has pages to make.
std::vector<Ref<CalendarPDFCreator>> running;

} // namespace

// Finds the months up front, counting from the current local month. A calendar without any is
// dropped here and gets neither a document nor a file name.
CalendarPDFCreator::CalendarPDFCreator(CalendarRecords calendars, double width, double height)
    : _size{width, height}, _window(make<PDFCreateWindow>()) {
    const Date now = Date::now();
    const Date first = Date::local(now.fullYear(), now.month(), 1);
    for (CalendarRecord& calendar : calendars) {
        std::vector<Date> months = monthDates(calendar, first);
        if (months.empty())
            continue;
        // Pushed as a pair, so one index means the same calendar in both lists.
        _calendars.push_back(std::move(calendar));
        _months.push_back(std::move(months));
    }
}

CalendarPDFCreator::~CalendarPDFCreator() = default;

void CalendarPDFCreator::build() {
    running.push_back(this);
    _view = make<CalendarViewModule>();
    _view->setOffScreen(true);
    _view->activate();
    _view->setSize(_size.width, _size.height);
    // makePage() sets the date and takes the picture in one go, so an animated change of month
    // could be caught part-way.
    _view->calendar()->setAllowAnimation(false);
    if (!_calendars.empty())
        startCalendar();
    _window->on(Event::CANCEL, this, &CalendarPDFCreator::kill);
    _window->on(PDFCreateWindow::EVENT_SAVE, this, &CalendarPDFCreator::save);
    _window->show();
    _window->setProgress(0);
}

// Empty for a calendar that belongs to a project and for one with nothing below it.
std::vector<Date> CalendarPDFCreator::monthDates(const CalendarRecord& calendar, Date first) {
    if (calendar.parentType() == DataType::PROJECT)
        return {};
    const CalendarRecords below = CalendarDataManager::getTaskChildrens(calendar);
    std::vector<Date> months;
    Date month = Date::local(first.fullYear(), first.month(), 1);
    for (int i = 0; i < MONTHS && !below.empty(); ++i, month = month.plusMonths(1)) {
        // The month's last millisecond: the next month's first moment less 1, whatever the month's
        // length.
        const double last = month.plusMonths(1).time() - 1;
        if (std::ranges::any_of(below,
                                [&](const CalendarRecord& record) { return liesIn(record, month.time(), last); }))
            months.push_back(month);
    }
    return months;
}

std::vector<std::string> CalendarPDFCreator::fileNames(const CalendarRecords& calendars) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const CalendarRecord& calendar : calendars) {
        const std::string base = calendar.title().empty() ? DEFAULT_NAME : safeFileName(calendar.title());
        std::string name = base;
        // Names are compared in lower case, so no two differ by case alone. Titles "Work", "work"
        // and "Work" give "Work.pdf", "work (2).pdf" and "Work (3).pdf", since the third finds
        // "work (2)" taken as well.
        for (int copy = 2; !taken.insert(toLowerCase(name)).second; ++copy)
            name = concat(base, " (", copy, ")");
        names.push_back(concat(name, ".pdf"));
    }
    return names;
}

void CalendarPDFCreator::startCalendar() {
    _month = 0;
    _view->setParent(_calendars[_current].targetId(), DataType::COMPANY);
    _documents.push_back(make<PdfDocument>());
    // The repeat count is the number of months, which keeps makePage() from reading past the end
    // of the list.
    _pages = make<Timer>(PAGE_MS, static_cast<int>(_months[_current].size()));
    _pages->on(TimerEvent::TIMER, this, &CalendarPDFCreator::makePage);
    _pages->on(TimerEvent::TIMER_COMPLETE, this, &CalendarPDFCreator::finishCalendar);
    _pages->start();
}

void CalendarPDFCreator::makePage() {
    const Ref<KVCalendar>& calendar = _view->calendar();
    calendar->setDate(_months[_current][_month++]);
    const Rect area{0, GRAB_TOP, _view->width(), _view->height() - GRAB_TOP};
    _documents.back()->addPicturePage(*SaveTargetToPDF::getScreenshot(_view, area), calendar->topPanel()->lable());
}

void CalendarPDFCreator::finishCalendar() {
    _pages->stop();
    _pages = nullptr;
    // With four calendars the first one done shows 1/4. After the last, _current is one past the
    // end and no longer a valid index.
    if (++_current < _calendars.size()) {
        _window->setProgress(static_cast<double>(_current) / static_cast<double>(_calendars.size()));
        return startCalendar();
    }
    _ready = true;
    _window->setProgress(1);
    _window->enableSave();
}

void CalendarPDFCreator::save() {
    const std::vector<std::string> names = fileNames(_calendars);
    if (!FilesLoadManager::isSupportedFileDownload()) {
        if (PageBridge* page = PageBridge::installed())
            for (std::size_t i = 0; i < _documents.size(); ++i)
                page->postForDownload(SERVICE_SCRIPT, _documents[i]->bytes(), names[i], PageBridge::ATTACHMENT);
        // This path does not call kill(), so the documents and the box stay after the posts.
        return;
    }
    FilesLoadManager::Requests requests;
    for (std::size_t i = 0; i < _documents.size(); ++i)
        requests.push_back(make<FileLoaderItemVO>(_documents[i]->bytes(), names[i]));
    // Passed for both callbacks, so either outcome drops the documents and closes the box.
    const Callback<> end{this, &CalendarPDFCreator::kill};
    if (requests.size() == 1)
        FilesLoadManager::browseSaveAsFile(requests[0], end, end);
    else if (!requests.empty())
        FilesLoadManager::browseDirectoryAndDownload(requests, end, end);
}

// The checks for null let this run before the first page, between pages or after the last.
void CalendarPDFCreator::kill() {
    if (_pages)
        _pages->stop();
    _pages = nullptr;
    if (_view) {
        _view->close();
        _view->board()->remove();
    }
    _view = nullptr;
    _calendars.clear();
    _months.clear();
    _documents.clear();
    _window->off(this);
    _window->hide();
    // Must stay last: it may drop the final reference to this object, after which no member may be
    // touched.
    removeFirst(running, this);
}

} // namespace qb
