// The walk behind `make screenshots`: three users of a team with real content, and a photograph of every tab, window
// and pop-up that they open, at each of the window sizes and pixel ratios that users have. The pictures go to
// QB_SCREENSHOTS/<size>/ (build/screenshots/ by default), under names that stay from one walk to the next, so that
// two walks can be compared picture by picture. A step that fails is reported and the walk goes on with the next
// scene, so that one fault hides no other picture.
#include "base/numbers.h"
#include "journeys/calendar_period.h"
#include "journeys/gantt_bar.h"
#include "model/time/date_utils.h"
#include "service/store/database.h"
#include "support/calendar_series.h"
#include "support/journey.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/virtual_screen.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

namespace qb::test {
namespace {

namespace fs = std::filesystem;

struct WindowSize {
    /// The folder of its pictures, and the name of its test.
    const char* name;
    const char* test;
    int width;
    int height;
    int pixelRatio;
};

constexpr std::array SIZES{WindowSize{"1280x800", "Laptop", 1280, 800, 1},
                           WindowSize{"1920x1080", "Desktop", 1920, 1080, 1},
                           WindowSize{"1280x800@2x", "DoubleDensity", 1280, 800, 2}};

/// A click on a row takes effect when its double-click window has passed; lists and panels slide in that long.
constexpr double CLICK_WINDOW = 500;
constexpr double FADE = 500;
/// Long enough for a tool tip to come up under a pointer that rests.
constexpr double TOOLTIP_REST = 1500;
constexpr double MARKUP_SAVE = 2000;
constexpr double CONFERENCE_SETTLES = 3000;
/// More than the stops of any one window, so that a Tab that never comes round ends.
constexpr std::size_t MOST_STOPS = 90;

fs::path shotsFolder() {
    if (const char* given = std::getenv("QB_SCREENSHOTS"); given && *given)
        return given;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "screenshots";
}

/// The walk's display, as large as its windows: real windows, so that a shared screen shows the leader's window
/// whole. It comes first among the bases, since it must outlive the clients.
struct WalkDisplay {
    static const WindowSize& size() { return testing::WithParamInterface<WindowSize>::GetParam(); }
    const VirtualScreen screen{size().width * size().pixelRatio, size().height* size().pixelRatio};
};

class ScreenshotWalk : public WalkDisplay, public Journey, public testing::WithParamInterface<WindowSize> {
protected:
    ScreenshotWalk() : _folder(shotsFolder() / GetParam().name) {}

    /// Makes the folder of a test's pictures, without those of its last walk; each test has its own.
    static void clear(const fs::path& pictures) {
        fs::create_directories(pictures);
        for (const auto& old : fs::directory_iterator(pictures))
            if (old.path().extension() == ".png")
                fs::remove(old.path());
    }

    /// A client whose window has the walk's size, on the walk's display at the walk's pixel ratio.
    ClientOptions options() const {
        ClientOptions chosen{.environment = screen.environment()};
        chosen.environment["QT_SCALE_FACTOR"] = concat(GetParam().pixelRatio);
        return chosen;
    }

    Client& open(const TestUser& user) {
        Client& client = signIn(user, options());
        client.resize(GetParam().width, GetParam().height);
        client.seesNo(ofClass("BusyCursorMc"));
        return client;
    }

    /// Photographs the client's window as `<name>.png`, the pointer moved off first unless it rests on purpose.
    void shoot(Client& client, const std::string& name, bool resting = false) {
        // A tool tip of the last button clicked would fade over the picture.
        if (!resting)
            client.run("leave");
        client.advanceClock(FADE);
        client.run("wait 100");
        client.run(concat("screenshot ", quote((_folder / (name + ".png")).string())));
    }

    /// Runs the steps of one scene; a failure is reported, and what it left open is closed for the next scene.
    void scene(const std::string& name, Client& client, const std::function<void()>& steps) {
        std::cout << "Scene: " << name << std::endl;
        try {
            steps();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "The scene " << name << " stopped: " << failure.what();
            try {
                client.key("escape");
                closeWindow(client);
            } catch (const std::exception&) {
                // A client that is gone leaves the scenes after it to fail on their own.
            }
        }
    }

    static void toStudio(Client& client) {
        client.advanceClock(FADE);
        if (client.shows(tip("Open Navigation").nth(1)))
            client.click(tip("Open Navigation").nth(1));
        client.advanceClock(FADE);
        if (!client.shows(exactly("Studio").in("DataMenu")))
            client.click(exactly("Ann's account").in("DataMenu"));
        client.click(exactly("Studio").in("DataMenu"));
        client.advanceClock(FADE);
    }

    static void toLaunch(Client& client) {
        toStudio(client);
        client.click(exactly("Launch").in("DataMenu"));
        client.advanceClock(FADE);
    }

    static void toLaunchFiles(Client& client) {
        client.click(exactly("FILES"));
        toLaunch(client);
        client.sees(exactly("FILES").in("ThumbsGallery"));
    }

    static void toLaunchCalendar(Client& client) {
        client.click(exactly("CALENDAR"));
        toLaunch(client);
        if (client.shows(tip("Calendar")))
            client.click(tip("Calendar"));
        client.sees("Today");
        client.click("Week");
        // Scrolled to the top of the day, then down to the morning.
        const Rect header = client.boundsOf(exactly("Today"));
        const Point grid{header.x + header.width, header.y + 200};
        client.wheel(grid, -60);
        client.wheel(grid, 5);
        client.sees(exactly("10am"));
    }

    static void toContacts(Client& client) {
        if (!client.shows("FRIENDS"))
            client.click(tip("Open Contacts"));
        client.advanceClock(FADE);
        client.sees("FRIENDS");
    }

    static void toFriend(Client& client, const std::string& name) {
        toContacts(client);
        client.click(Target(name).in("friendsTab"));
        client.advanceClock(CLICK_WINDOW);
    }

    static void write(Client& client, const std::string& text) {
        client.click(named("chatInput"));
        client.type(text);
        client.key("enter");
        client.advanceClock(200);
    }

    static void closeWindow(Client& client) { client.run(concat("tap ", named("close").anyway().words())); }

    /// Goes round the stops that Tab leads to from where the focus is, photographing each one with its ring and what
    /// stands around it as `focus/<name>-NN-<class>.png`, until Tab is back at the first.
    void tabRound(Client& client, const std::string& name) {
        const fs::path pictures = _folder / "focus";
        client.run("leave");
        std::vector<std::string> stops;
        while (stops.size() < MOST_STOPS) {
            client.key("tab");
            const std::vector<std::string> focus = client.run("focus");
            ASSERT_GE(focus.size(), 4U) << name << ": Tab leaves nothing with the focus";
            const std::string stop = focus[0] + " " + focus[3];
            if (!stops.empty() && stop == stops.front())
                break;
            stops.push_back(stop);
            // A button's halo fades in.
            client.advanceClock(FADE);
            client.run("wait 50");
            const std::string picture = concat(name, "-", stops.size() < 10 ? "0" : "", stops.size(), "-", focus[0]);
            std::cout << picture << ": " << quote(focus[1]) << " " << quote(focus[2]) << " at " << focus[3]
                      << std::endl;
            client.run(concat("screenshot ", quote((pictures / (picture + ".png")).string()), " around:focus"));
        }
    }

    Team team = service.addTeam();
    fs::path _folder;
};

TEST_P(ScreenshotWalk, EveryScreen) {
    clear(_folder);
    service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
    service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    addGanttBar(service, team);
    addDailySeries(service, team, {.title = "Standup", .hour = 10, .days = 5, .color = 0x7FC97F});
    const TestFile poster =
        service.addFile(team.project, team.a, makeImage(folder / "Poster.png", 1600, 1000, 0x3070C0));
    service.addFile(team.project, team.b, makePdf(folder / "Brief.pdf", 3));
    service.addFile(team.project, team.b, makeClip(folder / "Teaser.mp4", {.seconds = 6, .width = 640, .height = 360}));
    service.addFile(team.project, team.c, makeSound(folder / "Voice-over.m4a", 4));
    const Id first = service.addComment(poster.version, team.b, "The sky is too cold; warm it up a little.");
    service.addComment(first, team.a, "Agreed, I will try a warmer gradient.");
    service.addComment(poster.version, team.c, "Logo needs more room at the top edge.");
    // Commenting through the service makes the author a participant of the file; the seeded comments do so here.
    for (const TestUser* author : {&team.b, &team.c})
        ServiceClient{service, *author}.data("Service_User.addTaskResponsibility", {poster.task, author->id});
    const std::string upload = makeImage(folder / "Storyboard.png", 1200, 800, 0xC07030);

    {
        Client& visitor = startClient("Visitor", options());
        visitor.resize(GetParam().width, GetParam().height);
        scene("sign-in", visitor, [&] {
            visitor.sees("Sign in with email");
            shoot(visitor, "01-sign-in");
            visitor.click("Create free account");
            visitor.sees(named("Type your email address"));
            shoot(visitor, "02-sign-up");
            closeWindow(visitor);
            visitor.click("Forgot your password?");
            visitor.sees(ofClass("RecoverPasswordForm"));
            shoot(visitor, "02-password-recovery");
        });
        visitor.quit();
    }

    Client& ann = open(team.a);
    Client& bob = open(team.b);
    Client& cat = open(team.c);

    scene("activity", ann, [&] {
        ann.click("ACTIVITY");
        toStudio(ann);
        ann.click(tip("Last 7 days"));
        // Near midnight the day's stand-ups lead the list and push its older entries below the fold.
        ann.sees(part("New file: Teaser.mp4"));
        shoot(ann, "03-activity");
    });

    scene("files", ann, [&] {
        toLaunchFiles(ann);
        ann.sees(exactly("Poster.png").in("ThumbButton"));
        shoot(ann, "04-files-thumbs");
        ann.click(tip("List view"));
        shoot(ann, "05-files-list");
        ann.click(tip("Thumb view"));
        ann.hover(tip("List view"));
        ann.advanceClock(TOOLTIP_REST);
        shoot(ann, "06-files-tool-tip", true);
    });

    scene("upload", ann, [&] {
        ann.click(tip("Add File"));
        ann.sees("Select files...");
        shoot(ann, "07-upload");
        ann.willChoose({upload});
        ann.click("Select files...");
        ann.sees("Storyboard.png");
        shoot(ann, "08-upload-chosen");
        ann.click("Upload");
        ann.sees(exactly("Storyboard.png").in("ThumbButton"));
        shoot(ann, "09-upload-tile");
        ann.seesNo(exactly("Encoding"));
    });

    scene("picture", ann, [&] {
        ann.click(exactly("Poster.png").in("ThumbButton"));
        ann.sees(named("board"));
        ann.sees(part("The sky is too cold"));
        shoot(ann, "10-file-picture");
        ann.click(tip("Pen"));
        ann.drag(named("board").at(0.2, 0.5), named("board").at(0.6, 0.5));
        ann.click(tip("Text"));
        ann.click(named("board").at(0.3, 0.3));
        ann.type("Warmer sky");
        ann.advanceClock(MARKUP_SAVE);
        shoot(ann, "11-file-picture-marked");
        ann.click(tip("Download"));
        shoot(ann, "12-file-download");
        ann.key("escape");
        ann.click(tip("Back to Files"));
    });

    scene("document", ann, [&] {
        toLaunchFiles(ann);
        ann.click(exactly("Brief.pdf").in("ThumbButton"));
        ann.sees(named("board"));
        shoot(ann, "13-file-document");
        ann.click(tip("Back to Files"));
    });

    scene("film", ann, [&] {
        toLaunchFiles(ann);
        ann.click(exactly("Teaser.mp4").in("ThumbButton"));
        ann.sees(named("board"));
        shoot(ann, "14-file-film");
        ann.click(tip("Back to Files"));
    });

    scene("sound", ann, [&] {
        toLaunchFiles(ann);
        ann.click(exactly("Voice-over.m4a").in("ThumbButton"));
        ann.sees(named("filePage"));
        shoot(ann, "15-file-sound");
        ann.click(tip("Back to Files"));
    });

    scene("calendar", ann, [&] {
        toLaunchCalendar(ann);
        ann.sees(part("Standup"));
        shoot(ann, "16-calendar-week");
        ann.click("Day");
        shoot(ann, "17-calendar-day");
        ann.click("Month");
        shoot(ann, "18-calendar-month");
        ann.click("Week");
        const Rect column = ann.boundsOf(exactly("Today"));
        ann.drag(Point{column.x + column.width + 40, column.y + 250},
                 Point{column.x + column.width + 40, column.y + 330});
        ann.sees("Add Event");
        shoot(ann, "19-calendar-new-event");
        ann.click(ofClass("Checkbox").near("Repeat..."));
        ann.sees(exactly("Repeats:"));
        shoot(ann, "20-calendar-repeat");
        ann.click(exactly("Cancel"));
        ann.fill("Untitled event", "Poster review");
        ann.click("Add");
        ann.sees(part("Poster review").in("HourTaskTool"));
        ann.advanceClock(TOOLTIP_REST);
        ann.click(part("Poster review").in("HourTaskTool"));
        ann.advanceClock(CLICK_WINDOW);
        ann.sees("Edit event");
        shoot(ann, "21-calendar-event");
        closeWindow(ann);
        ann.click(tip("Download"));
        ann.sees(exactly("Complete"));
        shoot(ann, "22-calendar-export");
        ann.click(exactly("Cancel"));
    });

    scene("event card", cat, [&] {
        toLaunchCalendar(cat);
        cat.click(part("Standup").in("HourTaskTool"));
        cat.advanceClock(CLICK_WINDOW);
        cat.sees(ofClass("CalendarTaskPreEditWindow"));
        shoot(cat, "24-calendar-event-card");
        closeWindow(cat);
    });

    scene("gantt", ann, [&] {
        ann.click(exactly("CALENDAR"));
        toStudio(ann);
        ann.click(tip("Gantt"));
        ann.sees("Project/Task name");
        shoot(ann, "25-gantt");
        // A project's bar is a thin line along the top of what it holds, beside its label.
        ann.hover(ofClass("GanttCalendarTaskTool").at(0.3, 0.3));
        ann.advanceClock(TOOLTIP_REST);
        shoot(ann, "26-gantt-tool-tip", true);
        ann.run("leave");
        ann.click(exactly("Launch").in("GanttLeftPanel"));
        ann.advanceClock(CLICK_WINDOW);
        ann.click(icon("IMAGE_BTN_ADD_TASK"));
        ann.sees("Add Task");
        shoot(ann, "27-gantt-add-task");
        ann.fill("Untitled task", "Storyboard");
        ann.click("Add");
        ann.sees(exactly("Storyboard").in("GanttLeftPanel"));
        shoot(ann, "28-gantt-with-task");
        ann.click(tip("Calendar"));
    });

    scene("settings", ann, [&] {
        ann.click("SETTINGS");
        shoot(ann, "29-settings-profile");
        ann.click(exactly("USERS").in("Tabulator"));
        ann.sees(exactly("Cat").in("AccountUsersManagment"));
        shoot(ann, "30-settings-users");
        ann.click(exactly("Invite new user"));
        ann.sees(named("email"));
        shoot(ann, "31-settings-invite");
        ann.click(exactly("Cancel"));
        ann.click(exactly("Cat").in("AccountUsersManagment"));
        ann.click(exactly("Edit"));
        ann.sees(exactly("Delete user"));
        shoot(ann, "32-settings-user-form");
        ann.click(exactly("Cancel"));
        ann.click(exactly("Add new group"));
        ann.sees(exactly("Create"));
        shoot(ann, "33-settings-new-group");
        ann.click(exactly("Cancel"));
        ann.click(exactly("QUOTA").in("Tabulator"));
        shoot(ann, "34-settings-quota");
    });

    scene("chat", ann, [&] {
        toFriend(ann, "Bob");
        shoot(ann, "35-contacts");
        write(ann, "Poster is up, have a look when you can.");
        toFriend(bob, "Ann");
        bob.sees(part("Poster is up").in("chatBoard"));
        write(bob, "Looking now. The crop works for me.");
        ann.sees(part("Looking now").in("chatBoard"));
        shoot(ann, "36-chat");
        shoot(bob, "37-chat-other-side");
        ann.click(tip("Chat history"));
        ann.sees("HISTORY BOB");
        shoot(ann, "37-chat-history");
        closeWindow(ann);
        ann.click(tip("Create chat group"));
        shoot(ann, "38-contacts-new-group");
        ann.key("escape");
        closeWindow(ann);
        ann.click(tip("Add/Remove friend"));
        shoot(ann, "39-contacts-friends");
        ann.key("escape");
        closeWindow(ann);
    });

    scene("blackboard", ann, [&] {
        toFriend(ann, "Bob");
        ann.click(tip("Blackboard"));
        const Target board = named("board").in("Blackboard");
        ann.sees(board);
        ann.drag(board.at(0.3, 0.5), board.at(0.7, 0.5));
        shoot(ann, "40-blackboard");
        closeWindow(ann);
    });

    scene("call", ann, [&] {
        toFriend(ann, "Bob");
        ann.click(tip("Call"));
        bob.sees(part("Incoming call from"));
        // The caller's column makes room for the video of the call when the service has answered, and the chat slides
        // on to its end after it: the picture waits for both, however late the answer comes.
        ann.sees(part("NO VIDEO AVAILABLE"));
        ann.seesNo(ofClass("BusyCursorMc"));
        ann.advanceClock(CONFERENCE_SETTLES);
        shoot(ann, "41-call-outgoing");
        shoot(bob, "42-call-incoming");
        bob.click("Accept");
        bob.sees(tip("Hang up"));
        ann.sees(tip("Hang up"));
        shoot(ann, "43-call");
        ann.click(tip("Call settings"));
        ann.sees(ofClass("CameraMicSettings"));
        shoot(ann, "44-call-settings");
        ann.key("escape");
        closeWindow(ann);
        ann.click(tip("Drive conference"));
        bob.sees(part("is driving conference."));
        shoot(bob, "45-call-driven");
        ann.click(tip("Stop driving conference"));
        toFriend(ann, "Cat");
        ann.click(tip("Add user to conference call"));
        cat.sees(part("Incoming call from"));
        cat.click("Accept");
        cat.seesNo(part("Incoming call from"));
        // The conference's chat is found over the network, however far the clock is moved on meanwhile: only once its
        // caption shows and the busy cursor of the lookup is gone does the column share its height out anew.
        ann.sees(exactly("Conference").in("chatTab"));
        ann.seesNo(ofClass("BusyCursorMc"));
        ann.advanceClock(CONFERENCE_SETTLES);
        shoot(ann, "46-conference");
        shoot(cat, "47-conference-third");
        ann.click(tip("Expand messenger"));
        shoot(ann, "48-conference-expanded");
        ann.key("escape");
        ann.click(exactly("DESKTOP"));
        shoot(ann, "49-call-desktop");
        // The members follow the leader to his screen, which plays on their page once it has buffered.
        bob.sees("Ann desktop");
        bob.seesNo(part("Buffering"));
        bob.advanceClock(FADE);
        shoot(bob, "50-desktop-shared");
        // With the conference's row chosen, the call button in its hang-up state keeps the tool tip "Call".
        ann.click(tip("Call"));
        ann.seesNo(exactly("Conference").in("usersTab"));
        // Bob hangs up once his column takes clicks again: choosing Cat, who is left with him, fetched their chat under
        // the busy cursor, which took a tap meant for the button. Cat's call ends with his.
        bob.click(tip("Hang up"));
    });

    scene("desktop", bob, [&] {
        // The call ends for Bob when the service has told him so: the video leaves his column and the page asks for a
        // conference again. The picture waits for both, while the notice that Ann has left still shows.
        bob.seesNo(part("NO VIDEO AVAILABLE"));
        bob.click(exactly("DESKTOP"));
        bob.sees(part("To share your desktop"));
        shoot(bob, "50-desktop");
    });

    scene("navigator forms", ann, [&] {
        ann.click(exactly("FILES"));
        toStudio(ann);
        ann.click(tip("Add Project"));
        ann.sees(exactly("Add project"));
        shoot(ann, "51-add-project");
        closeWindow(ann);
        ann.click(exactly("Ann's account").in("DataMenu"));
        ann.advanceClock(FADE);
        ann.click(tip("Add Workspace"));
        ann.sees(exactly("Add workspace"));
        shoot(ann, "52-add-workspace");
        closeWindow(ann);
    });

    scene("sign out", ann, [&] {
        ann.hover(named("userName"));
        shoot(ann, "53-user-menu", true);
        ann.click("Sign out");
        ann.sees("Do you want to Sign out?");
        shoot(ann, "54-sign-out");
        ann.click("Cancel");
    });

    std::cout << "Screenshots in " << _folder.string() << std::endl;
}

// A keyboard user's way through the sign-in screen, the messenger, a file page and the calendar: every control that
// Tab leads to, photographed with its focus shown.
TEST_P(ScreenshotWalk, KeyboardPath) {
    clear(_folder / "focus");
    service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
    service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    addDailySeries(service, team, {.title = "Standup", .hour = 10, .days = 5, .color = 0x7FC97F});
    const TestFile poster =
        service.addFile(team.project, team.a, makeImage(folder / "Poster.png", 1600, 1000, 0x3070C0));
    service.addComment(poster.version, team.b, "The sky is too cold; warm it up a little.");

    Client& ann = startClient("Ann", options());
    ann.resize(GetParam().width, GetParam().height);
    ann.sees("Sign in with email");
    tabRound(ann, "sign-in");
    signIn(ann, team.a);
    ann.seesNo(ofClass("BusyCursorMc"));

    scene("messenger", ann, [&] {
        toFriend(ann, "Bob");
        ann.click(named("chatInput"));
        tabRound(ann, "messenger");
    });
    scene("file page", ann, [&] {
        toLaunchFiles(ann);
        ann.click(exactly("Poster.png").in("ThumbButton"));
        ann.sees(part("The sky is too cold"));
        tabRound(ann, "file-page");
    });
    scene("calendar", ann, [&] {
        toLaunchCalendar(ann);
        tabRound(ann, "calendar");
    });
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotWalk, testing::ValuesIn(SIZES),
                         [](const testing::TestParamInfo<WindowSize>& size) { return size.param.test; });

} // namespace
} // namespace qb::test
