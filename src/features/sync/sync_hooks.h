#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "model/fwd.h"

#include <functional>

namespace qb {

/// What the live synchronisation asks of the features that show or keep what it changes. The session fills these in;
/// a part left empty means that its feature is not there, and the push changes only the store.
struct SyncHooks {
    /// Reloads the browser of the FILES tab, when it shows one.
    Callback<bool> refreshThumbs;
    /// Whether the list of files is the page in front.
    std::function<bool()> showsFileList;
    /// Reloads the account settings page, when it is open.
    Callback<> refreshAccountSettings;

    /// The open page of a file, when it shows that version of that file.
    std::function<bool(Id taskId, Id versionId)> showsVersion;
    /// The page shows a comment at the top of the version's thread, or takes one away.
    Callback<Id, Ref<Comment>> addCommentToPage;
    Callback<Id, Ref<Comment>, Id> removeCommentFromPage;
    /// The page shows a new conversion state of a version's media: version, media, status.
    Callback<Id, Id, unsigned> changeMediaStatus;

    /// Whether a user is a friend in the contact list, and ends that friendship.
    std::function<bool(Id user)> isFriend;
    Callback<Id> removeFriend;

    /// The calendar store takes a "calendarTask" change record, a "calendarTask" relay, a calendar note or arrow
    /// record (type and record), a calendar drawing push (name and push) and the removal of a calendar note or arrow.
    Callback<Value> calendarRecordCreated;
    Callback<Id, Value> calendarRelay;
    Callback<std::string, Value> calendarAnnotation;
    Callback<std::string, Value> calendarDrawing;
    Callback<std::string, Value> calendarAnnotationRemoved;

    /// The Google calendar link takes a new refresh token.
    Callback<std::string> googleRefreshToken;

    /// The ones in use.
    static SyncHooks& installed();
};

} // namespace qb
