/*
 * Composes pictures as constant expressions: Icon::blank sets a box and a base colour, and chained
 * calls add plates, glyphs, embedded drawings and captions in the coordinates of that box. The
 * helpers in the unnamed namespace hold the recurring layouts, and the ICON and PAIR lines turn
 * their results into named constants of IconAssets. Those constants are constinit, so the helpers
 * must stay usable at compile time. The same lines create IconIndex objects, which record the
 * address of each icon in one shared list at start-up.
 */
#include "ui/assets/icon_assets.h"

#include "embedded/art_audio_background.h"
#include "embedded/art_field_background.h"
#include "embedded/art_fit_height.h"
#include "embedded/art_fit_width.h"
#include "embedded/art_laser.h"
#include "embedded/art_logo_mark.h"
#include "ui/assets/icon_style.h"

// Fixes the owner, so that a line gives just a name and a picture. The name must already be
// declared as a static member of IconAssets, because the macro expands to that member's
// definition.
#define ICON(...) QB_ICON(IconAssets, __VA_ARGS__)
// The first name gets the picture as written, the second the same picture passed through
// colored(LIT). The order decides this, not the wording: MARKER_ICON_BW_EMBED stands second and so
// is the lit one.
#define PAIR(...) QB_ICON_PAIR(IconAssets, __VA_ARGS__)

namespace qb {

using namespace icon_style;

namespace {

// The folder, sheet and uploadSheet helpers all start from this box, so their pictures can replace
// one another without a change of size.
constexpr double THUMB_WIDTH = 127;
constexpr double THUMB_HEIGHT = 98;
constexpr double PORTRAIT = 100;
constexpr Color DROPBOX_BLUE = 0x3D9AE8;
constexpr Color BOX_BLUE = 0x2F86D6;

// The folder's box leaves equal margins: 6 + 115 = 121 of 127 px across and 3 + 92 = 95 of 98 px
// down. The emblem is centred across, at 38 + 51 / 2 = 63.5, but sits 6 px below the middle of the
// height. Without an emblem the result is the bare folder, so folder() is a valid call.
constexpr Icon folder(std::string_view emblem = {}, Color color = FOLDER) {
    const Icon plain = Icon::blank(THUMB_WIDTH, THUMB_HEIGHT, color).tightGlyph("folder", {6, 3, 115, 92});
    return emblem.empty() ? plain : plain.tightGlyph(emblem, {38, 33, 51, 44}, BRIGHT);
}

// The emblem spans 46 to 82 px down, in the lower half of the page. The page colour is fixed to
// FOLDER, so a caller who wants another one applies colored() to the result, as ADD_FILES_ICON
// does.
constexpr Icon sheet(std::string_view emblem, Color ink = BRIGHT) {
    return Icon::blank(THUMB_WIDTH, THUMB_HEIGHT, FOLDER)
        .tightGlyph("file", {6, 3, 115, 92})
        .tightGlyph(emblem, {44, 46, 39, 36}, ink);
}

// A file on its way up: a shorter page whose fold ends above the band where a thumbnail writes the percentage, "In
// queue" or "Encoding", with the emblem below that band. A thumbnail writes those 5 px right of its middle, so the page
// stands there too, and the longest of the words keeps to its plain body.
constexpr double UPLOAD_TEXT_SHIFT = 5;
// The shift moves page and emblem together, so both are centred at 68.5 instead of 63.5. The
// page's box then ends at 6 + 5 + 115 = 126 of 127 px, so the shift can grow by 1 px at most
// before the box leaves the icon. The emblem takes 48 to 64 px down, inside a page that ends at
// 72.
constexpr Icon uploadSheet(std::string_view emblem, Color ink = BRIGHT) {
    return Icon::blank(THUMB_WIDTH, THUMB_HEIGHT, FOLDER)
        .tightGlyph("file", {6 + UPLOAD_TEXT_SHIFT, 0, 115, 72})
        .tightGlyph(emblem, {44 + UPLOAD_TEXT_SHIFT, 48, 39, 16}, ink);
}

// A larger, square relative of folder(): the emblem is centred across at 78 + 50 = 128, half of
// 256, and lies a little below the middle of the height.
constexpr Icon accountFolder(Color color) {
    return Icon::blank(256, 256, color)
        .tightGlyph("folder", {12, 30, 232, 196})
        .tightGlyph("domain", {78, 98, 100, 88}, BRIGHT);
}

constexpr Icon portrait(std::string_view name, Color color) {
    return Icon::blank(PORTRAIT, PORTRAIT, color).glyph(name, {0, 0, PORTRAIT, PORTRAIT});
}

// The 22 px glyph is centred on the plate: (32 - 22) / 2 = 5 and (27 - 22) / 2 = 2.5. The plate
// has the size and corner of SkinAssets::ON_OFF_TOGGLE_THUMB, so keep the two in step.
constexpr Icon switchThumb(std::string_view name, Color color) {
    return Icon::blank(32, 27, color).plate({0, 0, 32, 27}, 4, AppColors::GRAY_6).glyph(name, {5, 2.5, 22, 22});
}

// The colour reaches the glyph but not the plate, which is GRAY_2 for the chosen and the unchosen
// camera alike. The margin is (48 - 32) / 2 = 8 px on each side.
constexpr Icon cameraChoice(std::string_view name, Color color) {
    return Icon::blank(48, 48, color).plate({0, 0, 48, 48}, 6, AppColors::GRAY_2).glyph(name, {8, 8, 32, 32});
}

// Measures are fractions of the size, so one layout serves 32, 36 and 54 px. At 54 the plate
// starts at 4.32 and is 45.36 wide, and the glyph starts at 11.88 and is 30.24 wide, which leaves
// a band of plate around it.
constexpr Icon brand(std::string_view name, double size, Color color) {
    const double margin = size * 0.08, inset = size * 0.22;
    return Icon::blank(size, size, BRIGHT)
        .plate({margin, margin, size - 2 * margin, size - 2 * margin}, size * 0.18, color)
        .tightGlyph(name, {inset, inset, size - 2 * inset, size - 2 * inset});
}

// The plus ends at 6 + 20 = 26, just where the caption's box begins, and that box ends at 102,
// which leaves 8 px on the right. A longer caption has to fit into the same 76 px.
constexpr Icon quotaButton(std::string_view caption, Color face) {
    return Icon::blank(110, 30, BRIGHT)
        .plate({0, 0, 110, 30}, 4, face)
        .glyph("plus", {6, 5, 20, 20})
        .caption(caption, {26, 8, 76, 14});
}

// Kept as a constant because two icons are made from it: the white one takes it as it is, the blue
// one recolours it.
constexpr Icon LEADER = glyph("steering", ACTION, BRIGHT);
// The middle face follows the application's accent through LIT, while the other two are fixed
// values and have to be matched by hand if the accent changes. BUTTON_UP also tints the media
// folders and UPLOAD_TASK_ICON, so a change to it reaches beyond the quota buttons.
constexpr Color BUTTON_UP = 0x2B8FC7, BUTTON_OVER = LIT, BUTTON_DOWN = 0x1F6C97;

} // namespace

// Annotation tools
PAIR(PENCIL_ICON_BW, PENCIL_ICON_COLOR, glyph("pencil", TOOL));
PAIR(MARKER_ICON_EMBED, MARKER_ICON_BW_EMBED, glyph("marker", TOOL));
// Comes from embedded art instead of a named glyph, but keeps the TOOL square and the IDLE colour,
// so that it matches its neighbours and PAIR can recolour it.
PAIR(LASER_ICON_EMBED, LASER_ICON_BW_EMBED, Icon::blank(TOOL, TOOL, IDLE).drawing(embedded::art_laser));
PAIR(ARROW_ICON_EMBED, ARROW_ICON_BW_EMBED, glyph("arrow-top-right", TOOL));
PAIR(ADD_TEXT_ICON_BW, ADD_TEXT_ICON_COLOR, glyph("note-text", TOOL));
PAIR(ERASE_ICON_BW, ERASE_ICON_COLOR, glyph("eraser", TOOL));
PAIR(UNDO_ICON_BW, UNDO_ICON_COLOR, glyph("undo-variant", TOOL));
ICON(HIDE_ICON_BW, glyph("eye", TOOL));
// The shape changes together with the colour, which PAIR cannot express, so this icon and
// HIDE_ICON_BW are defined one by one.
ICON(UNHIDE_ICON_COLOR, glyph("eye-off", TOOL, LIT));
// The glyph's box keeps 2 px free on every side: 2 + 14 + 2 = 18, which is SMALL.
ICON(RESIZE_ICON, Icon::blank(SMALL, SMALL, BRIGHT).tightGlyph("resize-bottom-right", {2, 2, 14, 14}));
ICON(CLOSE_NOTE_ICON, glyph("close", SMALL, BRIGHT));
ICON(DRAG_ICON, glyph("cursor-move", SMALL, BRIGHT));

// Viewing and page navigation
PAIR(FIT_WIDTH_ICON_BW, FIT_WIDTH_ICON_COLOR, Icon::blank(TOOL, TOOL, IDLE).drawing(embedded::art_fit_width));
PAIR(FIT_HEIGHT_ICON_BW, FIT_HEIGHT_ICON_COLOR, Icon::blank(TOOL, TOOL, IDLE).drawing(embedded::art_fit_height));
PAIR(ZOOM_ICON_BW, ZOOM_ICON_COLOR, glyph("magnify", TOOL));
PAIR(FULLSCREEN_BW, FULLSCREEN_COLOR, glyph("fullscreen", TOOL));
PAIR(NORMAL_SCREEN_BW, NORMAL_SCREEN_COLOR, glyph("fullscreen-exit", TOOL));
PAIR(LEFT_ICON_BW, LEFT_ICON_COLOR, glyph("chevron-left", TOOL));
PAIR(RIGTH_ICON_BW, RIGTH_ICON_COLOR, glyph("chevron-right", TOOL));
// The arrow spans 1 to 8 px and the tooltip 9 to 32, so 1 px separates them.
PAIR(LEFT_COMMENT_ICON_BW, LEFT_COMMENT_ICON_COLOR,
     Icon::blank(TOOL, TOOL, IDLE).tightGlyph("menu-left", {1, 9, 7, 14}).glyph("tooltip-edit", {9, 5, 23, 23}));
// An exact mirror of the left one: 32 - 8 = 24 is where the arrow starts, and the tooltip moves to
// 0. Change the boxes of both together.
PAIR(RIGTH_COMMENT_ICON_BW, RIGTH_COMMENT_ICON_COLOR,
     Icon::blank(TOOL, TOOL, IDLE).glyph("tooltip-edit", {0, 5, 23, 23}).tightGlyph("menu-right", {24, 9, 7, 14}));
PAIR(RETRY_ICON, RETRY_ICON_ACTIVE, glyph("reload", TOOL));

// Media player
ICON(AUDIO_BACKGROUND, Icon::blank(1280, 720, LIT).drawing(embedded::art_audio_background));
PAIR(PLAY_BW, PLAY_COLOR, glyph("play", TOOL));
PAIR(PAUSE_BW, PAUSE_COLOR, glyph("pause", TOOL));
PAIR(START_FRAME_BW, START_FRAME_COLOR, glyph("skip-backward", TOOL));
PAIR(PREV_FRAME_BW, PREV_FRAME_COLOR, glyph("step-backward", TOOL));
PAIR(NEXT_FRAME_BW, NEXT_FRAME_COLOR, glyph("step-forward", TOOL));
PAIR(LAST_FRAME_BW, LAST_FRAME_COLOR, glyph("skip-forward", TOOL));
PAIR(VOLUME_BW, VOLUME_COLOR, glyph("volume-high", TOOL));
PAIR(VOLUME_OFF_BW, VOLUME_OFF_COLOR, glyph("volume-off", TOOL));
PAIR(REPEAT_ICON_BW, REPEAT_ICON_COLOR, glyph("repeat", TOOL));
// The same glyph and size as FULLSCREEN_BW and FULLSCREEN_COLOR, but separate constants: a new
// picture for one pair does not reach the other.
PAIR(FULLSCREEN_ICON_BW, FULLSCREEN_ICON_COLOR, glyph("fullscreen", TOOL));
PAIR(HAND_ICON_BW, HAND_ICON_COLOR, glyph("cursor-pointer", TOOL));
PAIR(DOWNLOAD_ICON_BW, DOWNLOAD_ICON_COLOR, glyph("download", TOOL));
PAIR(INFO_ICON_BW_LARGE, INFO_ICON_COLOR_LARGE, glyph("information-outline", TOOL));

// Page toolbars
ICON(FOLDER_UP_ICON, glyph("folder", TOOL).tightGlyph("arrow-up-bold", {10, 12, 12, 12}, DARK));
// Repeats the expression of FOLDER_UP_ICON. The download and trash icons below are doubled in the
// same way, so edit both copies to keep them alike.
ICON(FOLDER_UP_ICON_EMBED, glyph("folder", TOOL).tightGlyph("arrow-up-bold", {10, 12, 12, 12}, DARK));
PAIR(FOLDER_DOWNLOAD_ICON, FOLDER_DOWNLOAD_ICON_ACTIVE, glyph("download", TOOL));
PAIR(FOLDER_DOWNLOAD_ICON_EMBED, FOLDER_DOWNLOAD_ICON_ACTIVE_EMBED, glyph("download", TOOL));
ICON(TRASH_ICON, glyph("delete", TOOL));
// Lights up in STOP, the colour of destructive actions, and not in LIT. PAIR always uses LIT, so
// the two states are written out.
ICON(TRASH_ICON_ACTIVE, glyph("delete", TOOL, STOP));
ICON(TRASH_ICON_EMBED, glyph("delete", TOOL));
ICON(TRASH_ICON_ACTIVE_EMBED, glyph("delete", TOOL, STOP));
PAIR(FLAG_ICON, FLAG_ICON_ACTIVE, glyph("star", TOOL));
PAIR(FOLDER_COPYMOVE_ICON, FOLDER_COPYMOVE_DOWN_ICON, glyph("folder-move", TOOL));
// With size 32 the unit in badged() is 2: the hole starts at 14 and reaches past the edge to 34,
// and the badge spans 17 to 31. That leaves 3 px between the tag and the badge at the top and
// left.
PAIR(TOOLBAR_CLEAR_TAGS_ICON, TOOLBAR_CLEAR_TAGS_ICON_ACTIVE, badged("tag", "close-circle", TOOL));
// The view switches are of rows and tiles far enough apart that the glow of the switch that is on leaves them apart.
PAIR(TOOLBAR_LIST_ICON_FLIP_EMBED, TOOLBAR_LIST_ICON_ACTIVE_FLIP_EMBED,
     Icon::blank(TOOL, TOOL, IDLE)
         .plate({2, 5, 5, 4}, 1)
         .plate({12, 5, 18, 4}, 1)
         .plate({2, 14, 5, 4}, 1)
         .plate({12, 14, 18, 4}, 1)
         .plate({2, 23, 5, 4}, 1)
         .plate({12, 23, 18, 4}, 1));
// The tiles stand 6 px apart across, from 13 to 19, and 5 px apart down, from 13 to 18.
PAIR(TOOLBAR_THUMBNAILS_ICON_FLIP_EMBED, TOOLBAR_THUMBNAILS_ICON_ACTIVE_FLIP_EMBED,
     Icon::blank(TOOL, TOOL, IDLE)
         .plate({3, 5, 10, 8}, 1)
         .plate({19, 5, 10, 8}, 1)
         .plate({3, 18, 10, 8}, 1)
         .plate({19, 18, 10, 8}, 1));
ICON(DETAILS_SWITCH_ICON_EMBED, glyph("view-module", TOOL));
ICON(LIST_SWITCH_ICON_EMBED, glyph("view-list", TOOL));
// The calendar and gantt switches stand 3 px into each other as one pair: the calendar keeps to the left of its box and
// the gantt's bars to the right of theirs, so that a gap stays between them, and the bars are far enough apart that the
// glow of the switch that is on leaves them apart.
PAIR(TOOL_BAR_CALENDAR_ICON_CLASS, TOOL_BAR_CALENDAR_ICON_BLUE_CLASS,
     Icon::blank(TOOL, TOOL, IDLE).glyph("calendar", {0, 1, TOOL - 2, TOOL - 2}));
// Each bar starts 5 px further right than the one above, at 6, 11 and 16, and the last ends at 29.
// With the boxes 3 px into each other, this box starts at 29 of the calendar's, so the first bar
// stands at 35, which is 5 px clear of the calendar's edge at 30.
PAIR(TOOL_BAR_GANTT_ICON_CLASS, TOOL_BAR_GANTT_ICON_BLUE_CLASS,
     Icon::blank(TOOL, TOOL, IDLE).plate({6, 5, 13, 4}, 1).plate({11, 14, 13, 4}, 1).plate({16, 23, 13, 4}, 1));
ICON(IMAGE_BTN_DOWNLOAD_ACTIVITY, glyph("download", TOOL));

// Places, files and thumbnails
ICON(ACCOUNT_FOLDER, accountFolder(FOLDER));
ICON(ACCOUNT_FOLDER_MEDIA, accountFolder(BUTTON_UP));
ICON(WORKSPACE_MEDIA_ICON, folder("folder-multiple", BUTTON_UP));
ICON(FOLDER_ICON, folder());
ICON(FOLDER_MEDIA_ICON, folder("image-multiple", BUTTON_UP));
// FOLDER_UP_ICON at three quarters of its size: 32 becomes 24, and the arrow's box {10, 12, 12,
// 12} becomes {7.5, 9, 9, 9}.
ICON(FOLDER_UP_SMALL_ICON, glyph("folder", 24).tightGlyph("arrow-up-bold", {7.5, 9, 9, 9}, DARK));
ICON(FOLDER_UPLOAD_ICON, folder("upload"));
ICON(FOLDER_ADD_ICON, glyph("folder-plus", TOOL));
ICON(MEDIA_ICON, sheet("image"));
ICON(ADD_FILES_ICON, sheet("plus").colored(AppColors::GRAY_6));
ICON(ADD_FOLDER_ICON, folder("plus", AppColors::GRAY_6));
ICON(ADD_WORKSPACE_ICON, folder("library-plus", AppColors::GRAY_6));
// A file without a picture of its own waits for its conversion and converts on this page, under "In queue" and
// "Encoding": it is the upload's page, so that the tile keeps one page from the upload to its picture.
ICON(BLANK_TASK_ICON, uploadSheet("format-align-left", AppColors::GRAY_8));
// The page is recoloured afterwards because uploadSheet() takes a colour for the emblem but none
// for the page.
ICON(UPLOAD_TASK_ICON, uploadSheet("upload").colored(BUTTON_UP));
ICON(UPLOAD_QUEUE_TASK_ICON, uploadSheet("timer-sand"));
ICON(THUMBNAILS_NEW_COMMENT_ICON, marker("comment", LIT, BRIGHT, 22));
// The plate fills the whole box in GO, and the caption takes the DARK base colour, with 2 px kept
// free around it.
ICON(THUMBNAILS_NEW_FILE_ICON, Icon::blank(32, 16, DARK).plate({0, 0, 32, 16}, 3, GO).caption("NEW", {2, 2, 28, 12}));
ICON(FILE_ICON_CLASS, glyph("file", TOOL));
ICON(FOLDER_ICON_CLASS, glyph("folder", TOOL));
ICON(STAR_ICON_BLUE_SMALL, tight("star", 14, 14, LIT));
ICON(ACCOUNT_OWNER, glyph("crown", 20, AppColors::YELLOW));

// Mode markers and close buttons
ICON(DELETE_MARKER_UP, marker("close", BRIGHT, DARK));
// Pressed markers swap the bright disc for a coloured one and the dark ink for a bright one: STOP
// here for deletion, LIT for the flag, upload and copy markers below.
ICON(DELETE_MARKER_DOWN, marker("close", STOP, BRIGHT));
ICON(FLAG_MARKER_UP, marker("star-outline", BRIGHT, DARK));
// Besides the colours, the glyph changes from the outlined to the filled star, so the state can be
// told by shape too.
ICON(FLAG_MARKER_DOWN, marker("star", LIT, BRIGHT));
ICON(UPLOAD_MARKER_UP, marker("download", BRIGHT, DARK));
ICON(UPLOAD_MARKER_DOWN, marker("download", LIT, BRIGHT));
ICON(COPYMOVE_MARKER, marker("content-copy", BRIGHT, DARK));
ICON(COPYMOVE_MARKER_DOWN, marker("content-copy", LIT, BRIGHT));
ICON(DRAWING_FRAME_ICON, glyph("bookmark", 20, LIT));

// Messenger, users, friends and groups
PAIR(USER_ICON_BW, USER_ICON_COLOR, glyph("account", ROW, DIM));
ICON(USER_BLUE_HD, portrait("account", LIT));
// The first picture may have a base colour other than IDLE: the people here start from DIM, and
// just the second one is bound to LIT.
PAIR(ICON_USER_GRAY_CLASS, ICON_USER_BLUE_CLASS, portrait("account", DIM));
ICON(ICON_GROUP_BLUE_CLASS, tight("account-multiple", 127, 84, LIT));
PAIR(GROUP_ICON_CLASS, GROUP_BLUE_ICON_CLASS, glyph("account-multiple", ROW, DIM));
ICON(ENVELOP_ICON_BW, glyph("email", 20));
ICON(EXPAND_LM_ICON_BW, glyph("arrow-expand", 20));
ICON(COLLAPSE_LM_ICON_BW, glyph("arrow-compress", 20));
ICON(NEW_MESSAGE_ICON, tight("email", 13, 10, AppColors::YELLOW));
ICON(ACTION_MAKEFRIEND_ICON_EMBED, glyph("account-plus", ACTION));
ICON(ACTION_MAKEUNFRIEND_ICON_EMBED, glyph("account-minus", ACTION));
ICON(ACTION_ADD_USER_GREEN_ICON_EMBED, glyph("account-plus", ACTION, GO));
ICON(ADD_REMOVE_FRIEND, glyph("account-star", ACTION));
ICON(MAKE_FREIND, marker("plus", BRIGHT, DARK));
// Adding lights up in GO and removing, two lines below, in STOP, so the two discs differ by more
// than their small glyphs.
ICON(MAKE_FREIND_ACTIVE, marker("plus", GO, BRIGHT));
ICON(MAKE_UNFREIND, marker("minus", BRIGHT, DARK));
ICON(MAKE_UNFREIND_ACTIVE, marker("minus", STOP, BRIGHT));
PAIR(ADD_PERSON_ICON_BW, ADD_PERSON_ICON_COLOR, glyph("account-plus", ACTION));
ICON(ACTION_HISTORY_ICON_EMBED, glyph("history", ACTION));
ICON(MORE_ICON_EMBED, glyph("dots-horizontal", ACTION));
ICON(ACTION_INFO_ICON_EMBED, glyph("information-outline", ACTION));
PAIR(REMOVE_ICON_BW, REMOVE_ICON_COLOR, glyph("minus-circle-outline", ACTION));

// Calls, conferences and video
PAIR(CONFERENCE_ICON_BW, CONFERENCE_ICON_COLOR, glyph("message-video", ACTION));
PAIR(CONFERENCE_ICON_EMBED, CONFERENCE_ICON_BLUE_EMBED, glyph("message-video", 43, DIM));
PAIR(ATTACH_VIDEO_ICON_BW, ATTACH_VIDEO_ICON_COLOR, glyph("webcam", 23));
ICON(COLLAPSE_VIDEO_ICON, marker("arrow-compress", BRIGHT, DARK, 22));
ICON(HANGUP_ICON_COLOR, glyph("phone-in-talk", 22, GO));
ICON(ACTION_VIDEOCHAT_GREEN_ICON_EMBED, glyph("video", ACTION, GO));
ICON(ACTION_VIDEOCHAT_RED_ICON_EMBED, glyph("phone-hangup", ACTION, STOP));
ICON(ACTION_VIDEOCHAT_GREEN_ICON, glyph("video", 22, GO));
ICON(ACTION_VIDEOCHAT_WHITE_SM_ICON, glyph("video", SMALL, BRIGHT));
ICON(CONFERENCE_LEADER_WHITE_ICON_EMBED, LEADER);
ICON(CONFERENCE_LEADER_WHITE_ICON_OLD_EMBED, glyph("sync", ACTION, BRIGHT));
// Derived from LEADER and not drawn again, so it keeps the shape of the white icon if that
// changes.
ICON(CONFERENCE_LEADER_BLUE_ICON_EMBED, LEADER.colored(LIT));
ICON(CONFERENCE_LEADER_BLUE_ICON, glyph("steering", 22, LIT));
ICON(CONFERENCE_LEADER_RED_SM_ICON, glyph("steering", SMALL, STOP));
ICON(CONFERENCE_LEADER_BLUE_SM_ICON, glyph("steering", SMALL, LIT));
ICON(ON_VIDEO_TOGGLE_THUMB_EMBED, switchThumb("video", LIT));
// Off differs from on by the crossed-out glyph and the IDLE colour, while the plate stays the
// same.
ICON(OFF_VIDEO_TOGGLE_THUMB_EMBED, switchThumb("video-off", IDLE));
ICON(ON_SOUND_TOGGLE_THUMB_EMBED, switchThumb("microphone", LIT));
ICON(OFF_SOUND_TOGGLE_THUMB_EMBED, switchThumb("microphone-off", IDLE));
PAIR(BLACK_BOARD_MESSENGER_ICON_CLASS, BLACK_BOARD_MESSENGER_ICON_BW_CLASS, glyph("presentation", ACTION));
ICON(VIDEO_QUALITY_EMBED, glyph("settings", ACTION));
ICON(FRONTCAM_ON, cameraChoice("camera-front-variant", LIT));
// Just the colour tells off from on here, since both states use the same glyph.
ICON(FRONTCAM_OFF, cameraChoice("camera-front-variant", IDLE));
ICON(BACKCAM_ON, cameraChoice("camera-rear-variant", LIT));
ICON(BACKCAM_OFF, cameraChoice("camera-rear-variant", IDLE));

// Sign-in, cloud storage and calendar services
ICON(QUILLBROOK_BTN_ICON, Icon::blank(140, 36, AppColors::GRAY_10)
                              .drawing(embedded::art_logo_mark, {0, 0, 36, 36})
                              .caption("Quillbrook", {38, 8, 102, 20}));
// The mark keeps a margin of 4 px: 4 + 102 + 4 = 110.
ICON(QUILLBROOK_BUTTON_ICON, Icon::blank(110, 110, LIT).drawing(embedded::art_logo_mark, {4, 4, 102, 102}));
ICON(GOOGLE_ICON, brand("google", 54, 0xDB4437));
ICON(GOOGLE_BUTTON_ICON, brand("google", 32, 0xDB4437));
ICON(DROPBOX_ICON, brand("dropbox", 54, DROPBOX_BLUE));
// The badge is laid out as a 36 px square first and widened afterwards, because brand() derives
// its margins from one size. The caption then fills the added room exactly: 38 + 84 = 122.
ICON(DROPBOX_BTN_ICON, brand("dropbox", 36, DROPBOX_BLUE).widened(122).caption("Dropbox", {38, 8, 84, 20}));
ICON(DROPBOX_FOLDER, folder("dropbox", DROPBOX_BLUE));
ICON(DROPBOX_FOLDER_ICON, glyph("folder", TOOL, DROPBOX_BLUE));
ICON(DROPBOX_FILE_ICON, glyph("file", TOOL));
ICON(DROPBOX_RETURN_ICON, glyph("keyboard-return", TOOL));
ICON(BOX_FOLDER_CLASS, folder("box", BOX_BLUE));
// The same steps as for the Dropbox button with a shorter caption: 38 + 42 = 80. Change the width
// and the caption's box together.
ICON(BOX_BTN_ICON_CLASS, brand("box", 36, BOX_BLUE).widened(80).caption("Box", {38, 8, 42, 20}));
ICON(BOX_BUTTON_ICON_CLASS, brand("box", 54, BOX_BLUE));
ICON(BOX_FOLDER_ICON_CLASS, glyph("folder", TOOL, BOX_BLUE));
ICON(BOX_FILE_ICON_CLASS, glyph("file", TOOL));

// Generic controls
PAIR(ARROW_DOWN_ICON_BW, ARROW_DOWN_ICON_COLOR, tight("menu-down", 12, 6));
PAIR(ARROW_UP_ICON_BW, ARROW_UP_ICON_COLOR, tight("arrow-up-bold", 12, 12));
ICON(ARROW_UP_ICON, tight("chevron-up", 16, 10, AppColors::GRAY_8));
ICON(ARROW_DOWN_ICON, tight("chevron-down", 16, 10, AppColors::GRAY_8));
ICON(DOUBLE_ARROW_ICON_BW, tight("chevron-double-right", 10, 10, DIM));
// A glyph of 14 px in a box of 16 leaves 1 px on each side, unlike DOUBLE_ARROW_ICON_BW, which
// fills its box of 10.
PAIR(DOUBLE_ARROW, DOUBLE_ARROW_COLOR, Icon::blank(16, 16, IDLE).tightGlyph("chevron-double-right", {1, 1, 14, 14}));
ICON(CLOSE_ICON, marker("close", AppColors::GRAY_8, DARK, 20));
PAIR(CLOSE_ICON_BW, CLOSE_ICON_COLOR, glyph("close", 20));
ICON(PLUS_ICON, tight("plus-box", 12, 12));
ICON(MINUS_ICON, tight("minus-box", 12, 12));
ICON(TF_BACKGROUND, Icon::blank(64, 32, IDLE).drawing(embedded::art_field_background));

// Quota buttons
ICON(BUTTON_ADD_GB_1_EMBED, quotaButton("Add GB", BUTTON_UP));
ICON(BUTTON_ADD_GB_2_EMBED, quotaButton("Add GB", BUTTON_OVER));
ICON(BUTTON_ADD_GB_3_EMBED, quotaButton("Add GB", BUTTON_DOWN));
// The fourth picture has the face of the first again, as it does for the users button, so just
// three faces exist.
ICON(BUTTON_ADD_GB_4_EMBED, quotaButton("Add GB", BUTTON_UP));
ICON(BUTTON_ADD_USERS_1_EMBED, quotaButton("Add users", BUTTON_UP));
ICON(BUTTON_ADD_USERS_2_EMBED, quotaButton("Add users", BUTTON_OVER));
ICON(BUTTON_ADD_USERS_3_EMBED, quotaButton("Add users", BUTTON_DOWN));
ICON(BUTTON_ADD_USERS_4_EMBED, quotaButton("Add users", BUTTON_UP));

} // namespace qb
