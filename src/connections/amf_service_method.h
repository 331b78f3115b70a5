/*
 * Holds the wire names of the remote calls as "group.method" strings, which callers hand to
 * AMFService as the method of a request. The constants are named from the client's point of view
 * and often differ from the wire name in verb or noun, so a search should cover both spellings.
 * Nothing here checks parameters: a call's arguments are settled where the request is made.
 */
#pragma once

namespace qb {

/// The methods of the remote-call gateway, by group. The names travel letter for letter.
struct AMFServiceMethod {
    // The struct only gives the constants a scope; there is nothing to construct.
    AMFServiceMethod() = delete;

    // The wire name asks "isUser", while LOGIN below is a separate call.
    static constexpr const char* CHECK_LOGIN = "Service_Auth.isUser";
    static constexpr const char* LOGIN = "Service_Auth.login";
    static constexpr const char* LOGIN_GOOGLE = "Service_Auth.loginGoogle";
    static constexpr const char* GET_GOOGLE_DETAILS = "Service_Auth.getGoogleDetails";
    static constexpr const char* SIGN_UP = "Service_Auth.signup";
    static constexpr const char* RECOVER_PASSWORD = "Service_Auth.recoverPassword";
    // The wire verb is "logoff", not "logout".
    static constexpr const char* LOGOUT = "Service_Auth.logoff";
    // AMFService compares a request's method with this constant to keep the call out of the trace,
    // so a repeated check sent under another name would be traced each time.
    static constexpr const char* CHECK_CONNECTION = "Service_Auth.checkConnection";
    // Not interchangeable with GET_USERINFO: getUserData and getUserInfo are two calls in the same
    // group, and GET_USER in the Service_User group is a third.
    static constexpr const char* GET_USER_DATA = "Service_Auth.getUserData";
    static constexpr const char* GET_USERINFO = "Service_Auth.getUserInfo";
    static constexpr const char* GET_SERVER_TIME = "Service_Auth.getServerTime";
    static constexpr const char* GET_SERVER_VERSION = "Service_Auth.getServerVersion";
    // The three refresh token constants say GOOGLE, but their wire names do not; only the verbs
    // set, get and del tell them apart there.
    static constexpr const char* GOOGLE_SET_REFRESH_TOKEN = "Service_Auth.setRefreshToken";
    static constexpr const char* GOOGLE_GET_REFRESH_TOKEN = "Service_Auth.getRefreshToken";
    static constexpr const char* GOOGLE_DEL_REFRESH_TOKEN = "Service_Auth.delRefreshToken";
    // Travels as "leaveAccount". Taking other users out of an account goes through
    // REMOVE_ACCOUNT_USER and REMOVE_ACCOUNT_USERS in the next group.
    static constexpr const char* REMOVE_ACCOUNT = "Service_Auth.leaveAccount";
    static constexpr const char* CHANGE_USERPIC = "Service_Auth.changeUserpic";
    static constexpr const char* CHANGE_COLOR = "Service_Auth.changeColor";
    static constexpr const char* CHANGE_INFO = "Service_Auth.changeInfo";
    static constexpr const char* CHANGE_PHONE = "Service_Auth.changePhone";
    static constexpr const char* CHANGE_PASSWORD = "Service_Auth.changePassword";
    static constexpr const char* CHANGE_DISPLAY_MEDIA_TYPE = "Service_Auth.changeDisplayMediaType";
    static constexpr const char* CHANGE_EMAIL_NOTIFICATIONS_TYPE = "Service_Auth.changeEmailNotificationsType";
    static constexpr const char* SET_KEYFRAMES = "Service_Auth.setKeyFrames";
    static constexpr const char* REMOVE_ACCOUNT_LOGO = "Service_Auth.removeAccountLogo";

    // In this group the word ACCOUNT is mostly dropped on the wire, because the group name already
    // says it: GET_ACCOUNT_INFO becomes "getInfo".
    static constexpr const char* GET_ACCOUNT_INFO = "Service_Account.getInfo";
    static constexpr const char* GET_ACCOUNT_USERS = "Service_Account.getUsers";
    static constexpr const char* GET_ACCOUNT_QUOTAS = "Service_Account.getQuotas";
    static constexpr const char* INVITE_ACCOUNT_USER = "Service_Account.inviteUser";
    static constexpr const char* UPDATE_ACCOUNT_USER_ROLES = "Service_Account.updateRoles";
    // One letter separates this wire name from the next: "delUser" here, "delUsers" for the plural
    // constant.
    static constexpr const char* REMOVE_ACCOUNT_USER = "Service_Account.delUser";
    static constexpr const char* REMOVE_ACCOUNT_USERS = "Service_Account.delUsers";
    static constexpr const char* ADD_ACCOUNT_GROUP = "Service_Account.addGroup";
    // CHANGE becomes "updateGroup" on the wire, while several CHANGE constants of Service_Auth
    // keep "change"; the verb cannot be derived from the constant.
    static constexpr const char* CHANGE_ACCOUNT_GROUP = "Service_Account.updateGroup";
    static constexpr const char* REMOVE_ACCOUNT_GROUP = "Service_Account.delGroup";
    static constexpr const char* SET_ACCOUNT_HTTPS = "Service_Account.setHttps";
    static constexpr const char* SET_ACCOUNT_TIMEZONE = "Service_Account.setTimezone";
    // The constant speaks of time, the wire name of the date: "setDateFormat".
    static constexpr const char* SET_TIME_FORMAT = "Service_Account.setDateFormat";
    static constexpr const char* GET_FILES = "Service_Account.getFiles";
    static constexpr const char* RETRY_FILE_ENCODING = "Service_Account.retryFileEncode";
    static constexpr const char* REMOVE_START_DIRECTORY = "Service_Account.removeStartDirectory";

    // Companies and projects are added, updated and deleted through this group, but fetched
    // through Service_Company and Service_Project.
    static constexpr const char* ADD_COMPANY = "Service_Admin.addCompany";
    static constexpr const char* UPDATE_COMPANY = "Service_Admin.updateCompany";
    static constexpr const char* UPDATE_COMPANY_LEVELS = "Service_Admin.updateCompanyLevels";
    // REMOVE is spelled "delete" in this group, where Service_Account shortens it to "del".
    static constexpr const char* REMOVE_COMPANY = "Service_Admin.deleteCompany";
    static constexpr const char* CHANGE_COMPANY_SHOW_STATE = "Service_Admin.changeCompanyShowState";
    static constexpr const char* ADD_PROJECT = "Service_Admin.addProject";
    static constexpr const char* UPDATE_PROJECT = "Service_Admin.updateProject";
    static constexpr const char* REMOVE_PROJECT = "Service_Admin.deleteProject";
    static constexpr const char* CHANGE_PROJECT_SHOW_STATE = "Service_Admin.changeProjectShowState";

    // Tasks themselves are handled here, under Service_Blog. The Service_Task group further down
    // holds their comments, progress and users.
    static constexpr const char* GET_TASK = "Service_Blog.getTask";
    static constexpr const char* ADD_TASK = "Service_Blog.addTask";
    static constexpr const char* UPDATE_TASK = "Service_Blog.updateTask";
    static constexpr const char* COPY_TASK = "Service_Blog.copyTask";
    static constexpr const char* MOVE_TASK = "Service_Blog.moveTask";
    // Singular and plural are separate calls, as "deleteTask" and "deleteTasks".
    static constexpr const char* REMOVE_TASK = "Service_Blog.deleteTask";
    static constexpr const char* REMOVE_TASKS = "Service_Blog.deleteTasks";
    static constexpr const char* ATTACH_FILE = "Service_Blog.attachFile";
    static constexpr const char* GET_UPLOAD_FORM = "Service_Blog.getUploadForm";
    static constexpr const char* REMOVE_MEDIA = "Service_Blog.deleteMedia";
    // Notes and arrows have an add and an update call here; the calendar group lists only the add
    // calls, under the same method names "addNote" and "addArrow".
    static constexpr const char* ADD_NOTE = "Service_Blog.addNote";
    static constexpr const char* UPDATE_NOTE = "Service_Blog.updateNote";
    static constexpr const char* ADD_ARROW = "Service_Blog.addArrow";
    static constexpr const char* UPDATE_ARROW = "Service_Blog.updateArrow";

    // Box and Dropbox share the method names getFolderContents, addFolder and addFilesToFolder, so
    // the group prefix alone decides which storage is addressed.
    static constexpr const char* GET_BOX = "Service_Box.getFolderContents";
    static constexpr const char* ADD_BOX_FOLDER = "Service_Box.addFolder";
    static constexpr const char* ADD_FILES_TO_BOX_FOLDER = "Service_Box.addFilesToFolder";
    static constexpr const char* REMOVE_BOX_ACCOUNT = "Service_Box.removeBoxAccount";

    // The CALENDAR prefix keeps these constants apart from ADD_TASK, REMOVE_TASKS, ADD_NOTE and
    // ADD_ARROW of Service_Blog; without it, the last three would be declared twice in this
    // struct.
    static constexpr const char* CALENDAR_ADD_TASKS = "Service_Calendar.addTasks";
    static constexpr const char* CALENDAR_CHANGE_TASK = "Service_Calendar.changeTask";
    static constexpr const char* CALENDAR_REMOVE_TASKS = "Service_Calendar.removeTasks";
    // Shortened on the wire to "setIndexArr".
    static constexpr const char* CALENDAR_SET_ARRAY_OF_INDEXES = "Service_Calendar.setIndexArr";
    static constexpr const char* CALENDAR_ADD_NOTE = "Service_Calendar.addNote";
    static constexpr const char* CALENDAR_ADD_ARROW = "Service_Calendar.addArrow";

    static constexpr const char* START_CONFERENCE = "Service_Chat.startConference";
    // The wire name has the digit 2 for "to". The next constant differs from it by lacking "add"
    // and by beginning with a capital U, which must be kept.
    static constexpr const char* ADD_USER_TO_CONFERENCE = "Service_Chat.addUser2Conference";
    static constexpr const char* USER_TO_CONFERENCE = "Service_Chat.User2Conference";
    // Travels as "exitConference", which concerns a user; DELETE_CONFERENCE, "delConference",
    // concerns the conference itself.
    static constexpr const char* REMOVE_USER_FROM_CONFERENCE = "Service_Chat.exitConference";
    static constexpr const char* DELETE_CONFERENCE = "Service_Chat.delConference";
    static constexpr const char* SET_CONFERENCE_NAME = "Service_Chat.setName";
    static constexpr const char* FIND_CONFERENCE = "Service_Chat.findConference";
    static constexpr const char* GET_CONFERENCES = "Service_Chat.getConferences";
    static constexpr const char* ADD_MESSAGE = "Service_Chat.addMessage";
    static constexpr const char* SEND_OFFLINE_CHAT_MESSAGE = "Service_Chat.sendOfflineChatMessage";
    static constexpr const char* ADD_MESSAGE_NOTIFICATION = "Service_Chat.addNewChatMessageNotification";
    // The history with one user is "getTwosomeHistory" on the wire. The conference histories below
    // are separate calls, as is the merged one.
    static constexpr const char* GET_USER_HISTORY = "Service_Chat.getTwosomeHistory";
    static constexpr const char* GET_CONFERENCE_HISTORY = "Service_Chat.getConferenceHistory";
    static constexpr const char* GET_USER_CONFERENCES_HISTORY = "Service_Chat.getConferenceHistoryToUsers";
    static constexpr const char* GET_MERGED_HISTORY = "Service_Chat.getMergedHistory";

    // This group reads a company and adds users to it; changes to the company record are in
    // Service_Admin, and deleting its users is in Service_User.
    static constexpr const char* GET_COMPANY = "Service_Company.getCompany";
    static constexpr const char* GET_COMPANY_USERS = "Service_Company.getUsers";
    static constexpr const char* GET_COMPANY_GROUPS = "Service_Company.getGroups";
    static constexpr const char* GET_COMPANY_PROJECTS = "Service_Company.getProjects";
    static constexpr const char* ADD_COMPANY_USER = "Service_Company.addUser";

    static constexpr const char* ADD_DRAWING_NOTIFICATION = "Service_Drawing.addNewDrawingNotification";
    // Four history calls cover the two surfaces, blackboard and desktop, each with a user and a
    // conference variant.
    static constexpr const char* GET_BLACKBOARD_USER_HISTORY = "Service_Drawing.getBlackboardUserHistory";
    static constexpr const char* GET_BLACKBOARD_CONFERENCE_HISTORY = "Service_Drawing.getBlackboardConferenceHistory";
    static constexpr const char* GET_DESKTOP_USER_HISTORY = "Service_Drawing.getDesktopUserHistory";
    static constexpr const char* GET_DESKTOP_CONFERENCE_HISTORY = "Service_Drawing.getDesktopConferenceHistory";

    static constexpr const char* GET_DROPBOX = "Service_Dropbox.getFolderContents";
    static constexpr const char* ADD_DROPBOX_FOLDER = "Service_Dropbox.addFolder";
    static constexpr const char* ADD_FILES_TO_DROPBOX_FOLDER = "Service_Dropbox.addFilesToFolder";
    static constexpr const char* REMOVE_DROPBOX_ACCOUNT = "Service_Dropbox.removeDropboxAccount";

    static constexpr const char* GET_PROJECT = "Service_Project.getProject";
    // "getUsers" also exists in Service_Account and Service_Company; the group prefix makes the
    // difference.
    static constexpr const char* GET_PROJECT_USERS = "Service_Project.getUsers";
    static constexpr const char* ADD_PROJECT_USER = "Service_Project.addUser";

    // A task's comments, not the tasks, are edited here.
    static constexpr const char* GET_COMMENT = "Service_Task.getComment";
    static constexpr const char* ADD_COMMENT = "Service_Task.addComment";
    static constexpr const char* UPDATE_COMMENT = "Service_Task.updateComment";
    static constexpr const char* REMOVE_COMMENT = "Service_Task.deleteComment";
    static constexpr const char* SET_PROGRESS = "Service_Task.setProgress";
    static constexpr const char* GET_TASK_USERS = "Service_Task.getResposibilities";

    static constexpr const char* GET_USER = "Service_User.getUser";
    static constexpr const char* ADD_FRIEND = "Service_User.addFriend";
    static constexpr const char* REMOVE_FRIEND = "Service_User.deleteFriend";
    // The counterpart of ADD_COMPANY_USER, which is in Service_Company; likewise the next one
    // pairs with ADD_PROJECT_USER in Service_Project.
    static constexpr const char* DELETE_COMPANY_USER = "Service_User.deleteCompanyUser";
    static constexpr const char* DELETE_PROJECT_USER = "Service_User.deleteProjectUser";
    static constexpr const char* UPDATE_COMPANY_USER_ROLE = "Service_User.updateCompanyRole";
    // The wire name is plain "changeGroup", without the company, unlike the role calls on either
    // side.
    static constexpr const char* UPDATE_COMPANY_USER_GROUP = "Service_User.changeGroup";
    static constexpr const char* UPDATE_PROJECT_USER_ROLE = "Service_User.updateProjectRole";
    // A task's user is a "responsibility" on the wire, added with "add" and removed with "del".
    static constexpr const char* ADD_TASK_USER = "Service_User.addTaskResponsibility";
    static constexpr const char* REMOVE_TASK_USER = "Service_User.delTaskResponsibility";
    // Travels as "demo" and is separate from SIGN_UP in Service_Auth.
    static constexpr const char* SIGN_UP_DEMO = "Service_User.demo";
};

} // namespace qb
