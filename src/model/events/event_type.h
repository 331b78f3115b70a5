#pragma once

#include "base/event.h"
#include "base/rich_text.h"
#include "base/value.h"
#include "model/fwd.h"
#include "model/view_modes.h"

namespace qb {

class LocalFile;

/// Asks for a module's page, such as "accounts" with the settings of one user.
struct ModuleRequest {
    std::string moduleType;
    Ref<User> userSettings;
};

struct MemberAdded {
    Ref<Place> to;
    Ref<User> addedUser;
    bool blink = true;
};

struct MemberRemoved {
    Ref<Place> from;
    Ref<User> removedUser;
};

struct FinishedUpload {
    std::string uploadId;
    /// The file, or the view of the comment, that the upload served.
    Ref<Object> uploadData;
};

struct FrameNote {
    Ref<Note> note;
    Id mediaId = 0;
    int frame = 0;
};

struct FrameArrow {
    Ref<ArrowItemVO> arrow;
    Id mediaId = 0;
    int frame = 0;
};

/// On a calendar, `mediaId` is the calendar record and `frame_str` the key of its page.
struct CalendarNote {
    Ref<Note> note;
    Id mediaId = 0;
    std::string frame_str;
};

struct CalendarArrow {
    Ref<ArrowItemVO> arrow;
    Id mediaId = 0;
    std::string frame_str;
};

struct ColumnViewChange {
    ColumnView targetView = ColumnView::NORMAL;
    bool animate = true;
};

/// The events of the application at large.
struct EventType {
    /// On the bus: the session.
    static constexpr EventName<> LOGOUT{"logout"};
    static constexpr EventName<> RELOAD{"reload"};
    static constexpr EventName<> GOTO_LOGIN{"gotoLogin"};

    /// On the bus: people and places.
    static constexpr EventName<ModuleRequest> NEW_MODULE{"newModule"};
    static constexpr EventName<Users> ADD_FRIENDS{"addFriends"};
    static constexpr EventName<Ref<User>> REMOVE_FRIEND{"removeFriend"};
    static constexpr EventName<MemberAdded> ADD_USER{"addUser"};
    static constexpr EventName<MemberRemoved> REMOVE_USER{"removeUser"};
    static constexpr EventName<> REFRESH_BLOG{"refreshBlog"};
    /// On the bus: the frame rate that the playing video reaches, as a short readout.
    static constexpr EventName<RichText> PLAYING_FPS_CHANGED{"playingFpsChanged"};
    static constexpr EventName<> DROPBOX_ACCESS_MODE_CHANGE{"dropboxAccessModechange"};
    static constexpr EventName<> BOX_ACCESS_MODE_CHANGE{"boxAccessModechange"};
    /// An account's clock format or time zone was saved.
    static constexpr EventName<> TIME_FORMAT_CHANGED{"folderSelected"};
    /// With the account's id.
    static constexpr EventName<Id> ACCOUNT_LOGO_CHANGED{"accountLogoChanged"};

    /// On the bus: uploads. An error comes with the upload's id.
    static constexpr EventName<FinishedUpload> UPLOAD_COMPLETE{"uploadComplete"};
    static constexpr EventName<std::string> UPLOAD_ERROR{"uploadError"};

    /// On the bus: annotations. A viewer also sends the first two on itself.
    static constexpr EventName<FrameNote> ADD_NOTE{"addNote"};
    static constexpr EventName<FrameArrow> ADD_ARROW{"addArrow"};
    static constexpr EventName<CalendarNote> ADD_CALENDAR_NOTE{"addCalendarNote"};
    static constexpr EventName<CalendarNote> CHANGE_CALENDAR_NOTE{"changeCalendarNote"};
    static constexpr EventName<CalendarNote> REMOVE_CALENDAR_NOTE{"removeCalendarNote"};
    static constexpr EventName<CalendarArrow> ADD_CALENDAR_ARROW{"addCalendarArrow"};
    static constexpr EventName<CalendarArrow> CHANGE_CALENDAR_ARROW{"changeCalendarArrow"};
    static constexpr EventName<CalendarArrow> REMOVE_CALENDAR_ARROW{"removeCalendarArrow"};

    /// On the bus: viewers, with the record that a conference leader sends. For full screen its `value` is the view
    /// that the viewer is leaving.
    static constexpr EventName<Value> GO_TO_FULLSCREEN{"goToFullScreen"};
    static constexpr EventName<Value> ZOOM_TASK{"zoomTask"};
    static constexpr EventName<Value> SCALE_TASK{"scaleTask"};
    static constexpr EventName<Value> MOVE_TASK{"moveTask"};

    /// On the bus: devices.
    static constexpr EventName<> CHANGE_CAMERA{"changeCamera"};
    static constexpr EventName<> CHANGE_MIC{"changeMic"};

    /// On a side column.
    static constexpr EventName<ColumnViewChange> CHANGE_VIEW{"changeView"};
    /// On a viewer.
    static constexpr EventName<> CHANGE_VIEWER_VIEW{"changeView"};
    static constexpr EventName<> CURRENT_FRAME_CHANGED{"currentFrameChanged"};
    static constexpr EventName<> SEND_DRAWING{"sendDrawing"};
    /// On the comment form.
    static constexpr EventName<> REMOVE_ATTACH{"removeAttach"};
    /// On a row or item, to its owner, beside `Event::REMOVE`.
    static constexpr EventName<> EDIT{"edit"};
    static constexpr EventName<> CHANGE_FILLED_HEIGHT{"changeFilledHeight"};
    /// On an uploader or picker.
    static constexpr EventName<> ERROR{"error"};

    /// On the rows of the folder browsers.
    static constexpr EventName<Ref<DropboxObject>> DROPBOX_FOLDER_SELECTED{"dropboxFolderSelected", Bubbles::YES};
    static constexpr EventName<Ref<DropboxObject>> GET_DROPBOX_FOLDER{"getDropboxFolder", Bubbles::YES};
    static constexpr EventName<Ref<DropboxObject>> GET_DROPBOX_PARENT_FOLDER{"getDropboxParentFolder", Bubbles::YES};
    static constexpr EventName<Ref<BoxObject>> BOX_FOLDER_SELECTED{"boxFolderSelected", Bubbles::YES};
    static constexpr EventName<Ref<BoxObject>> GET_BOX_FOLDER{"getBoxFolder", Bubbles::YES};
    static constexpr EventName<Ref<BoxObject>> GET_BOX_PARENT_FOLDER{"getBoxParentFolder", Bubbles::YES};
    static constexpr EventName<LocalFile> FOLDER_SELECTED{"folderSelected", Bubbles::YES};
    static constexpr EventName<LocalFile> GET_FOLDER{"getFolder", Bubbles::YES};
    static constexpr EventName<LocalFile> GET_PARENT_FOLDER{"getParentFolder", Bubbles::YES};

    /// Reserved: nothing sends these.
    static constexpr EventName<> LOGIN_COMPLETE{"loginComplete"};
    static constexpr EventName<> ADD_GROUP_TO_WORKERS{"addGroupToWorkers"};
    static constexpr EventName<> OBJECT_DRAG{"objectDrag"};
    static constexpr EventName<> AMF_SOCKET_DATA{"amfSocketData"};
    static constexpr EventName<> ADD_GROUP{"addGroup"};
    static constexpr EventName<> USER_CALL{"userCall"};
    static constexpr EventName<> USER_SYNC_CALL{"userSyncCall"};
    static constexpr EventName<> HANGUP_CALL{"hangupCall"};
    static constexpr EventName<> CONFERENCE_CALL{"conferenceCall"};
};

} // namespace qb
