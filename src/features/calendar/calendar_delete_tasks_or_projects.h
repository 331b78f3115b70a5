#pragma once

#include "features/calendar/calendar_annotations.h"
#include "features/calendar/calendar_operation.h"

#include <deque>

namespace qb {

struct AMFResult;
class Place;

/// Deletes records with all their descendants, reminders and Google events, and hides or deletes their folders. They
/// leave the store at once, and come back if the service refuses. The callback gets all of them.
///
/// The Google calendar of each record is looked up here. A deleted workspace calendar stays whole in Google.
class CalendarDeleteTasksOrProjects : public CalendarOperation<CalendarRecords> {
public:
    explicit CalendarDeleteTasksOrProjects(const CalendarRecords& records, AllowGoogle allowGoogle = AllowGoogle::YES,
                                           RemoveFolders removeFolders = RemoveFolders::NO,
                                           const Completion& onComplete = {});

    /// Deletes the records, first asking whether their `linkedFolders` folders go too, unless there are none or the
    /// user has answered "No" before. The question's answers are heard as long as `owner` lives.
    static void askAndDelete(Object* owner, const CalendarRecords& records, int linkedFolders);

private:
    struct GoogleEvent {
        std::string calendarId;
        std::string eventId;
    };

    void build() override;
    void noteGoogleEvents();
    void onAnswer(const AMFResult& answer);
    bool handlesFolder(const Place& folder) const;
    void restore();
    void nextFolder();
    void onFolderAnswer(const AMFResult& answer);
    void deleteNextGoogleEvent();
    std::vector<Id> ids() const;

    CalendarRecords _records;
    AllowGoogle _allowGoogle;
    RemoveFolders _removeFolders;
    std::map<Id, CalendarAnnotations> _annotations;
    std::deque<GoogleEvent> _googleEvents;
    std::deque<Ref<Place>> _folders;
    /// Whether the folder in hand is deleted, or only stops being a calendar.
    bool _deletesFolder = false;
};

} // namespace qb
