#include "base/numbers.h"
#include "journeys/calendar_period.h"
#include "journeys/contact_steps.h"
#include "journeys/gantt_bar.h"
#include "journeys/navigation_steps.h"
#include "journeys/slow_media.h"
#include "model/time/date_utils.h"
#include "platform/net/http.h"
#include "service/store/database.h"
#include "support/calendar_series.h"
#include "support/journey.h"
#include "support/sample_media.h"
#include "support/saved_documents.h"
#include "support/service_client.h"
#include "support/virtual_screen.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>

namespace qb::test {
namespace {

using namespace testing;

/// How many steps each user takes, unless QB_RANDOM_STEPS asks for a longer run.
constexpr int STEPS_PER_CLIENT = 150;
/// The sizes that a user gives his window now and then while he works: the smallest that the shipped client allows,
/// the one that it starts with, the virtual screen's, and one larger than that screen.
constexpr std::array WINDOW_SIZES{Size{1080, 650}, Size{1280, 800}, Size{VirtualScreen::WIDTH, VirtualScreen::HEIGHT},
                                  Size{1920, 1080}};
constexpr int RESIZE_ONE_IN = 40;
/// Every so many steps the user goes somewhere on purpose, so that every screen gets its share.
constexpr int ERRAND_EVERY = 15;
/// Between which of those errands the service may die, to come back before the next one.
constexpr int FIRST_ERRAND_BEFORE_OUTAGE = 2;
constexpr int LAST_ERRAND_BEFORE_OUTAGE = 7;
constexpr std::array TABS{"ACTIVITY", "CALENDAR", "FILES", "DESKTOP", "SETTINGS"};
constexpr std::array FILE_VIEWS{"List view", "Thumb view"};
constexpr std::array FILES{"Poster.png", "Brief.pdf"};
constexpr std::array PERIODS{"Day", "Week", "Month"};
/// Down the middle of the calendar, over an hour or more.
constexpr int EVENT_DRAG = 80;
/// How often a series repeats, and what a series' window is ended with.
constexpr std::array FREQUENCIES{"Daily", "Weekly", "Monthly", "Yearly"};
constexpr std::array SERIES_ENDS{"Apply", "Cancel"};
/// The bars of events on the calendar's periods: of hours, of whole days, and of the month.
constexpr std::array EVENT_BARS{"HourTaskTool", "AllDayPlaceTool", "MonthCalendarTaskTool"};
/// The daily series on the project's calendar, from the day the run starts, at ten in the morning for an hour.
constexpr const char* SERIES_TITLE = "Standup";
constexpr int SERIES_DAYS = 7;
constexpr double SERIES_HOUR = 10;
/// The card that shows an event to one who may not change it.
constexpr const char* CARD = "CalendarTaskPreEditWindow";
/// What is done with an event that is opened, and which events of a series go with it.
constexpr std::array EVENT_CHANGES{"Modify", "Delete", "close"};
constexpr std::array SERIES_DELETIONS{"Only this instance", "All following", "All events in the series", "Cancel"};
/// The gantt's buttons that add an entry below the selected row.
constexpr std::array GANTT_ADDS{"IMAGE_BTN_ADD_TASK", "IMAGE_BTN_ADD_MILESTONE", "IMAGE_BTN_ADD_PROJECT"};
constexpr const char* GANTT_BAR = "GanttCalendarTaskTool";
/// Long enough for a bar's tool tip to come up under a pointer that rests on it.
constexpr double TOOLTIP_REST = 1500;
constexpr int GANTT_DRAG = 60;
constexpr std::array SETTINGS_PAGES{"PROFILE", "USERS", "QUOTA"};
/// What the users' page offers: its two forms, a user's form, and a group's removal.
constexpr std::array USERS_FORMS{"Invite new user", "Add new group", "Edit", "removeGroup"};
/// What a user's form is ended with, or does besides.
constexpr std::array USER_FORM_ACTIONS{"Save", "Cancel", "Delete user", "Collapse all", "Select all"};
/// What is done with the users of a group that is removed.
constexpr int GROUP_CHOICES = 3;
constexpr std::array GROUP_CHOICE_ENDS{"Ok", "Cancel"};
constexpr std::array GROUP_ENDS{"Create", "Cancel"};
/// What a call offers, in the contacts' column or through the tabs.
/// She only answers, when one of them adds her to his call.
constexpr const char* THIRD_MEMBER = "Cat";
constexpr std::array IN_CALL{"Blackboard", "Drive conference", "Expand messenger", "Add user to conference call",
                             "DESKTOP"};
/// A member's tile in a conference's grid, which opens his video over the whole window.
constexpr const char* MEMBER_VIDEO = "memberVideo";
/// The navigator's add buttons of the levels above the files, with the words of the forms that they open, and what
/// such a form is ended with.
struct PlaceForm {
    const char* level;
    const char* button;
    const char* title;
    const char* name;
    const char* create;
};
constexpr std::array PLACE_FORMS{
    PlaceForm{"ACCOUNTS", "Add Workspace", "Add workspace", "Workspace name", "Create workspace"},
    PlaceForm{"WORKSPACE", "Add Project", "Add project", "Project name", "Create project"}};
constexpr std::array PLACE_FORM_ENDS{"create", "close", "invite"};
/// The buttons over the contacts' lists that turn them into lists to pick people from, and the call's settings, which
/// pick a camera and a microphone.
constexpr std::array PICKS{"Add/Remove friend", "Create chat group", "Add/Remove user", "Call settings"};
/// Where in the navigator a list is opened, which decides whom it adds or removes and where: nowhere in particular,
/// the account, its workspace, or the project.
constexpr std::array LEVELS{"", "ACCOUNTS", "WORKSPACE", "PROJECTS"};
/// What the lists' choice windows offer, and the buttons that end a pick.
constexpr std::array PICK_OPTIONS{"Add friend",  "Remove friend", "Invite user",
                                  "Delete user", "Remove user",   "Add user"};
constexpr std::array PICK_ENDS{"Add users", "Delete users", "Delete user", "Remove user"};
/// The one whom a pick ticks, so that the two who act keep each other.
constexpr const char* PICKED = "Cat";
constexpr std::array CONTACT_TABS{"friendsTab", "usersTab"};
/// A chat group's row among the contacts, and what its members' dialogs do.
constexpr const char* GROUP_ROW = "GroupChatRenderer";
constexpr std::array GROUP_MEMBER_CHOICES{"Add user", "Remove user"};
/// Whom a chat group's dialogs tick: the picked one or the partner, as a group's members are not one's contacts.
constexpr std::array GROUP_MEMBERS{PICKED, "Bob"};
/// What a file page offers besides the pen: a download of the file, or of the page with what is drawn on it.
constexpr std::array SAVES{"Download file", "Save drawing", "Save drawing & text"};
/// What a user picks in a dialog that opens files: the samples, a file that only looks like a picture, or several.
constexpr const char* BROKEN_FILE = "Broken.png";
/// A file dialog is dismissed once in so many times.
constexpr int DISMISS_ONE_IN = 4;
/// Words of the texts that tell a user of a failure.
constexpr std::array COMPLAINTS{"fail",      "unable", "could not", "can not", "cannot",    "lost",
                                "not found", "wrong",  "error",     "sorry",   "try again", "no permission"};
/// The screens and windows that the run should reach, by the class that shows them: the tabs' pages, the file page
/// and its viewers, a call's windows and what it offers, the calendar's and the gantt's dialogs, the settings' pages
/// and forms, the lists that pick people and the windows that the navigator's add buttons open.
constexpr std::string_view SCREENS =
    "ActivityModule CalendarsModule CalendarViewModule GanttModule KVGantt ThumbsGallery Files Blog PagedDocument "
    "DesktopModule DesktopVideo DesktopBoard Blackboard AccountsManagment ProfileForm AccountUsersManagment "
    "AccountQuotasManagment UserAccountForm ChoiceGroupAction OutgoingConference IncomingConference VideoGrid "
    "LMVideoGrid LMWindow ConferenceVideoView CameraMicSettings CalendarTaskEditWindow CalendarTaskEditRepeatWindow "
    "CalendarTaskPreEditWindow CalendarRepeatTaskDeleteWindow CalendarCreateWindow PDFCreateWindow GanttTooltipWindow "
    "CreateGroupDialog AddUserToGroupDialog DelUserFromGroupDialog DeleteWorkersDialog MultiTaskAddForm "
    "AddCompanyForm2 AddProjectForm2 Reconnect Promt";
/// How the client's trace begins the line of a remote call, before the method's name.
constexpr const char* CALL_TRACE = "doRequest() ";
/// What a person answers to a question that holds every later click.
constexpr std::array ANSWERS{"OK", "Cancel", "No", "Accept"};
/// An errand looks for each thing it wants so many times, so far apart, before it goes on without it.
constexpr int LOOKS = 3;
constexpr int LOOK_MILLISECONDS = 100;
/// A calendar's pages are drawn one by one before it can be saved.
constexpr int EXPORT_LOOKS = 30;
// A click on a contact row takes effect when its double-click window has passed.
constexpr double CLICK_WINDOW = 500;
constexpr double FADE = 500;
constexpr std::array KEYS{"escape", "enter",  "tab",    "backspace", "delete",    "left",
                          "right",  "up",     "down",   "home",      "end",       "pageup",
                          "space",  "a",      "z",      "1",         "shift+tab", "shift+right",
                          "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x",    "ctrl+z",    "ctrl+shift+p"};
/// What a careless user types into whatever has the focus: markup, quotes, other scripts, a date, a long number.
constexpr std::array TEXTS{"Review",       "<b>bold</b> & <i>", "it's \"quoted\" \\",
                           "Größe ✓ 日本", "12/31/99",          "99999999999999999999"};

/// How many pixels of a saved document's first page, at one pixel a point, show in that colour.
int pixelsInColor(const std::string& pdf, Color color) {
    const QImage page = renderedPage(pdf);
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            count += looksLike(Color(page.pixel(x, y) & 0xFFFFFF), color) ? 1 : 0;
    return count;
}

/// The seed of the run: the environment's QB_RANDOM_SEED, or a new one, printed so that a failure can be replayed.
unsigned seedOfRun() {
    if (const char* given = std::getenv("QB_RANDOM_SEED"))
        return static_cast<unsigned>(std::stoul(given));
    return std::random_device()();
}

int stepsOfRun() {
    const char* given = std::getenv("QB_RANDOM_STEPS");
    // A shorter run would end before the service's outage and its comeback, and pass without them.
    return given ? std::max(STEPS_PER_CLIENT, std::stoi(given)) : STEPS_PER_CLIENT;
}

/// Random clicks, drags, wheel turns, keys and window sizes, as a careless user's, who now and then goes
/// somewhere on purpose: to a tab or a page of the settings, into a file with the pen taken up or to save it, to an
/// upload, into a call with his partner and through what a call offers, to the blackboard, to a calendar, to the
/// gantt, to a chat, to a list that picks people or to a chat group's members, to the form that adds a workspace or a
/// project, or he has the third member read an event. He answers the
/// file dialogs that he or his clicks opened. Each errand is printed as it ends, so that a failure shows where he had
/// been.
class RandomUser {
public:
    RandomUser(Client& client, std::string name, std::string partner, Client& partners, Client& third,
               std::function<void()> signBackIn, std::string folder, unsigned seed)
        : _client(client), _name(std::move(name)), _partner(std::move(partner)), _partners(partners), _third(third),
          _signBackIn(std::move(signBackIn)), _folder(std::move(folder)), _random(seed) {}

    void act(int step) {
        actOnce(step);
        noteScreens();
    }

    /// The screens of which he has seen something so far.
    const std::set<std::string>& reached() const { return _reached; }

private:
    /// Notes the screens that show now: after each step, and within errands before each answer, since what an errand
    /// opens it often closes again.
    void noteScreens() { noteScreensOf(_client); }
    /// Those of another user's screen, which his errand brought up there.
    void noteScreensOf(Client& client) {
        for (std::string& screen : client.run(concat("classes ", SCREENS)))
            _reached.insert(std::move(screen));
    }

    void actOnce(int step) {
        if (step % ERRAND_EVERY == 0)
            return runErrand();
        if (below(RESIZE_ONE_IN) == 0)
            return resize();
        const int choice = below(10);
        if (choice < 5)
            _client.run(concat("click ", spot()));
        else if (choice < 6)
            _client.run(concat("doubleclick ", spot()));
        else if (choice < 7)
            _client.run(concat("drag ", spot(), " ", spot()));
        else if (choice < 8)
            _client.run(concat("wheel ", spot(), " ", below(7) - 3));
        else if (choice < 9)
            _client.key(anyOf(KEYS));
        else
            _client.type(anyOf(TEXTS));
        // Timers, balloons and double-click windows get their turn.
        _client.advanceClock(below(1500));
    }

    int below(std::size_t bound) { return std::uniform_int_distribution<int>(0, int(bound) - 1)(_random); }
    std::string spot() { return concat("point:", below(width()), ",", below(height())); }
    int width() const { return int(_window.width); }
    int height() const { return int(_window.height); }

    /// Drags the window's corner, as it were, to another size, whatever is on the screen.
    void resize() {
        const Size asked = anyOf(WINDOW_SIZES);
        _window = _client.resize(int(asked.width), int(asked.height));
        std::cout << _name << "'s window is now " << width() << " x " << height() << std::endl;
    }
    template <class Choice, std::size_t N> Choice anyOf(const std::array<Choice, N>& choices) {
        return choices[below(N)];
    }

    /// Answers what asks him, or else leads back into the workplace when he has been signed out, and sets out.
    void runErrand() {
        answerDialog();
        tellComplaints();
        _client.key("escape");
        if (!answerOne() && _client.shows("Sign in with email"))
            _signBackIn();
        // In a call, every other errand takes up what it offers, which only a call shows.
        if (below(2) == 0 && _client.shows(tip("Hang up")))
            return inCall();
        (this->*nextErrand())();
    }

    using Errand = void (RandomUser::*)();

    /// The errands in a shuffled round, each once before any comes again: a short run then still takes up most of
    /// them, where a choice at random leaves some out of many runs.
    Errand nextErrand() {
        constexpr std::array<Errand, 13> ERRANDS{
            &RandomUser::goToTab,    &RandomUser::openFile,     &RandomUser::upload,       &RandomUser::call,
            &RandomUser::blackboard, &RandomUser::openCalendar, &RandomUser::openGantt,    &RandomUser::settings,
            &RandomUser::chat,       &RandomUser::pick,         &RandomUser::groupMembers, &RandomUser::thirdReadsEvent,
            &RandomUser::addPlace};
        if (_round.empty()) {
            _round.assign(ERRANDS.begin(), ERRANDS.end());
            std::ranges::shuffle(_round, _random);
        }
        const Errand errand = _round.back();
        _round.pop_back();
        return errand;
    }

    /// Answers a question that holds every later click, or closes such a window, and tells whether there was one.
    /// One at a time: an answer may take the others away with it, as a lost connection's alert takes every window.
    bool answerOne() {
        std::vector<Target> questions;
        for (const char* answer : ANSWERS)
            questions.push_back(exactly(answer));
        // A window that Escape leaves open would hold every later click just as well.
        questions.push_back(named("close"));
        return std::ranges::any_of(questions, [this](const Target& question) { return tap(question); });
    }

    /// Clicks it, covered or not, where it is now, and tells whether it was there: what shows may go by itself.
    bool tap(const Target& target) {
        noteScreens();
        return tap(_client, target);
    }
    static bool tap(Client& client, const Target& target) {
        return client.run(concat("tap ", target.anyway().words())).empty();
    }

    /// Drags from the one to the other, whatever covers them, and tells whether they were still there when the pointer
    /// came.
    bool dragIfThere(const Target& from, const Target& to) {
        return _client.ifThere(concat("drag ", from.anyway().words()), to.anyway());
    }

    /// Prints what the screen says of a failure, before it is answered and gone, so that a run shows what went wrong
    /// for the user even where nothing else fails.
    void tellComplaints() {
        for (const std::string& text : _client.texts())
            for (const char* word : COMPLAINTS)
                if (containsText(toLowerCase(text), word)) {
                    std::cout << _name << " is told: " << text << " (the last call asked " << lastCall() << ")"
                              << std::endl;
                    break;
                }
    }

    /// The remote call that the client asked last, from its trace, which tells what a refusal was for.
    std::string lastCall() const {
        const std::string log = _client.log();
        const auto start = log.rfind(CALL_TRACE);
        if (start == std::string::npos)
            return "nothing";
        const std::size_t method = start + std::strlen(CALL_TRACE);
        return log.substr(method, log.find_first_of(" \n", method) - method);
    }

    /// Clicks it, covered or not, if it comes up soon and stays until the pointer is there; what the random clicks left
    /// on the screen may keep it away, and a list that slides may take it.
    bool clickIfShown(const Target& target) {
        if (awaits(target, LOOKS) && _client.ifThere("click", target.anyway()))
            return true;
        _missed = target.words();
        return false;
    }

    void log(const std::string& errand, bool reached) {
        std::cout << _name << "'s errand: " << errand
                  << (reached ? "" : concat(" (stopped short", _missed.empty() ? "" : " at " + _missed, ")"))
                  << std::endl;
        _missed.clear();
    }

    /// A tab; the files in it shown as a list or as thumbnails.
    void goToTab() {
        const std::string tab = anyOf(TABS);
        const bool reached = clickIfShown(exactly(tab));
        if (!reached || tab != "FILES")
            return log(tab, reached);
        const char* view = anyOf(FILE_VIEWS);
        log(concat(tab, ", ", view, tap(tip(view)) ? "" : " (not there)"), true);
    }

    bool toStudio() { return toAccount() && toPlace("WORKSPACE", "Studio"); }

    /// A place of a level in the navigator, which the random clicks may have folded. He looks once the levels have
    /// slid to where the last click sent them: a level still opening, clicked, would fold before his eyes.
    bool toPlace(const char* level, const char* place) {
        _client.advanceClock(FADE);
        if (!_client.shows(exactly(place).in("DataMenu"))) {
            clickIfShown(exactly(level).in("DataMenu"));
            _client.advanceClock(FADE);
        }
        return clickIfShown(exactly(place).in("DataMenu"));
    }

    /// The thumbnails of the files, if they were shown as a list.
    void toThumbnails() {
        if (_client.shows(tip("Thumb view")) && !_client.shows(ofClass("ThumbsGallery")))
            tap(tip("Thumb view"));
    }

    /// The team's project among the files.
    bool toLaunchFiles() { return clickIfShown(exactly("FILES")) && toStudio() && toPlace("PROJECTS", "Launch"); }

    /// A file of the team's project, with the pen taken up, so that the drags that follow draw on it; or saved, as it
    /// is or with what is drawn on it, through the dialog that asks where.
    void openFile() {
        const char* file = anyOf(FILES);
        if (!toLaunchFiles())
            return log(concat("file ", file), false);
        toThumbnails();
        if (!clickIfShown(exactly(file).in("ThumbButton")))
            return log(concat("file ", file), false);
        if (below(2) == 0)
            return log(concat("file ", file, " with the pen"), clickIfShown(tip("Pen")));
        const char* save = anyOf(SAVES);
        const bool reached = clickIfShown(tip("Download")) && clickIfShown(named(save));
        if (reached)
            answerDialog();
        log(concat("file ", file, ": ", save), reached);
    }

    /// Files of the user's own, through the dialog that picks them, up to the team's project.
    void upload() {
        const bool reached =
            toLaunchFiles() && clickIfShown(tip("Add File")) && clickIfShown(exactly("Select files..."));
        if (reached && answerDialog())
            clickIfShown(exactly("Upload"));
        log("upload", reached);
    }

    /// Answers a file dialog that is open, now and then by dismissing it; tells whether it chose something.
    bool answerDialog() {
        const std::vector<std::string> asked = _client.run("asking");
        if (asked.empty())
            return false;
        std::vector<std::string> chosen;
        if (below(DISMISS_ONE_IN) != 0)
            chosen = answerTo(asked[0]);
        _client.willChoose(chosen);
        std::cout << _name << " answers \"" << asked[1] << "\" with " << chosen.size() << " path(s)" << std::endl;
        return !chosen.empty();
    }

    std::vector<std::string> answerTo(const std::string& kind) {
        const std::string saved = concat(_folder, "/saved-", _name);
        std::filesystem::create_directories(saved);
        if (kind == "save file")
            return {concat(saved, "/file-", below(1000))};
        if (kind == "choose folder")
            return {saved};
        constexpr std::array CHOICES{FILES[0], FILES[1], BROKEN_FILE};
        std::vector<std::string> files{concat(_folder, "/", anyOf(CHOICES))};
        if (kind == "open files" && below(2) == 0)
            files.push_back(concat(_folder, "/", anyOf(CHOICES)));
        return files;
    }

    /// Opens the contacts, unless they are open.
    bool toContacts() {
        if (_client.shows("FRIENDS"))
            return true;
        if (!clickIfShown(tip("Open Contacts")))
            return false;
        _client.advanceClock(FADE);
        return true;
    }

    /// A row of the friends, chosen.
    bool toContact(const std::string& name) {
        if (!clickIfShown(exactly(name).in("friendsTab")))
            return false;
        _client.advanceClock(CLICK_WINDOW);
        return true;
    }

    /// The partner's chat, chosen in the contacts.
    bool toPartner() { return toContacts() && toContact(_partner); }

    /// Calls the partner, who accepts when the call comes to him, and takes up one of the things that the call offers;
    /// in a call, takes up one of those.
    void call() {
        if (_client.shows(tip("Hang up")))
            return inCall();
        if (!toPartner() || !clickIfShown(tip("Call")))
            return log("call", false);
        const bool answered = answers(_partners);
        log(concat("call", answered ? ", answered" : ", not answered"), true);
        if (!answered || !awaits(tip("Hang up"), LOOKS))
            return;
        // Half of the calls grow into a conference at once, which only a third member brings.
        if (below(2) == 0)
            return addThird();
        inCall();
    }

    /// The board shared with the partner, chosen in the contacts, with a stroke drawn across it.
    void blackboard() {
        // A file viewer open behind the page has a board of that name too.
        const Target board = named("board").in("Blackboard");
        const bool reached = toPartner() && clickIfShown(tip("Blackboard")) && awaits(board, LOOKS);
        if (reached)
            dragIfThere(board.at(0.3, 0.5), board.at(0.7, 0.5));
        log("blackboard", reached);
    }

    /// A workspace or a project added through the navigator's form, named as he types; or the form closed, or its
    /// invitation opened, which the next errand leaves.
    void addPlace() {
        const PlaceForm& form = anyOf(PLACE_FORMS);
        const char* end = anyOf(PLACE_FORM_ENDS);
        const std::string errand = concat("add place: ", form.button, ", ", end);
        if (!toLevel(form.level) || !clickIfShown(tip(form.button)) || !awaits(exactly(form.title), LOOKS))
            return log(errand, false);
        tap(exactly(form.name));
        _client.type(anyOf(TEXTS));
        if (end == std::string_view("close"))
            return log(errand, tap(named("close")));
        if (end == std::string_view("invite"))
            return log(errand, tap(part("Invite users")));
        log(errand, tap(exactly(form.create)));
    }

    /// The blackboard, the lead taken or given back, a third member, the wide window, or the shared desktop.
    void inCall() {
        std::string offer = anyOf(IN_CALL);
        if (offer == "DESKTOP")
            return log("call: DESKTOP", clickIfShown(exactly(offer)));
        if (offer == "Drive conference" && _client.shows(tip("Stop driving conference")))
            offer = "Stop driving conference";
        // A third member makes the call a conference.
        if (offer == "Add user to conference call")
            return addThird();
        log("call: " + offer, clickIfShown(tip(offer)));
    }

    /// The third member added to the call, which makes it a conference; she accepts, and now and then a member's
    /// video is opened from the conference's grid.
    void addThird() {
        thirdIsFree();
        const char* offer = "Add user to conference call";
        const bool added = toContacts() && toContact(THIRD_MEMBER) && clickIfShown(tip(offer));
        const bool joined = added && answers(_third);
        log(concat("call: ", offer, joined ? ", joined" : ""), added);
        if (joined && below(2) == 0)
            log("call: a member's video", clickIfShown(named(MEMBER_VIDEO)));
    }

    /// She answers the alert of a lost service, if the service has died since she last looked, before she is called:
    /// the call's window would come over it.
    void thirdIsFree() { tap(_third, exactly("OK")); }

    /// The one who is called accepts, once the call has come to him; tells whether it came. The windows that ring on
    /// both sides are noted first, since the answer takes them away.
    bool answers(Client& called) {
        for (int look = 0; look < LOOKS; ++look) {
            noteScreens();
            noteScreensOf(called);
            if (tap(called, exactly("Accept")))
                return true;
            called.run(concat("wait ", LOOK_MILLISECONDS));
        }
        return false;
    }

    /// The calendar of the project, or of its workspace, in a period, with a stretch of it dragged over, which asks
    /// for a new event, an event opened, one of the series deleted, or sent out as a document to where a dialog says.
    void openCalendar() {
        const char* period = anyOf(PERIODS);
        const bool ofProject = below(2) == 0;
        const std::string errand = concat("calendar ", period, ofProject ? "" : " of the workspace");
        if (!clickIfShown(exactly("CALENDAR")) || !toStudio() || (ofProject && !toPlace("PROJECTS", "Launch")))
            return log(errand, false);
        // The tab may show the gantt instead, since the activity's bar opened it there.
        tap(tip("Calendar"));
        if (!clickIfShown(exactly(period)))
            return log(errand, false);
        const int choice = below(4);
        if (choice == 0) {
            _client.run(concat("drag point:", width() / 2, ",", height() / 2, " point:", width() / 2, ",",
                               height() / 2 + EVENT_DRAG));
            // On the workspace's calendar a stretch asks for a project.
            return log(errand + ", " + newEntry(exactly(ofProject ? "Add Event" : "Add project")), true);
        }
        if (choice == 1)
            return log(errand + ", " + openEvent(), true);
        if (choice == 2)
            return log(errand + ", " + deleteFromSeries(), true);
        const bool exported =
            clickIfShown(tip("Download")) && awaits(exactly("Complete"), EXPORT_LOOKS) && clickIfShown(exactly("Save"));
        if (exported)
            answerDialog();
        log(errand + ", exported", exported);
    }

    /// The dialog of a new event, gantt entry or project, if it comes: a name, now and then a series, and added or
    /// closed. Tells what was done.
    std::string newEntry(const Target& dialog) {
        if (!awaits(dialog, LOOKS))
            return "no dialog";
        if (tap(part("Untitled")) || tap(exactly("Project name")))
            _client.type(anyOf(TEXTS));
        const std::string series = below(2) == 0 ? repeat() : "";
        if (below(2) == 0)
            return concat("a new entry", series, ", closed", tap(named("close")) ? "" : " (gone)");
        const bool added = tap(exactly("Add")) || tap(exactly("Create project"));
        return concat("a new entry", series, added ? ", added" : ", not added");
    }

    /// Ticks "Repeat..." and sets the series out: how often, how it ends, applied or not.
    std::string repeat() {
        if (!tap(ofClass("Checkbox").near("Repeat...")) || !awaits(exactly("Repeats:"), LOOKS))
            return "";
        const char* frequency = anyOf(FREQUENCIES);
        if (tap(exactly("Daily")))
            tap(exactly(frequency));
        // Never, after a number of times that he types, or on a day.
        const int ending = 1 + below(3);
        tap(ofClass("RadioButton").in("CalendarTaskEditRepeatWindowEndingBox").nth(ending));
        if (ending == 2)
            _client.type(anyOf(TEXTS));
        const char* end = anyOf(SERIES_ENDS);
        tap(exactly(end));
        return concat(" in a series ", frequency, ", ", end);
    }

    /// An event on the shown period, opened: changed, deleted or left; a series asks which of its events go.
    std::string openEvent() {
        std::array bars = EVENT_BARS;
        std::ranges::shuffle(bars, _random);
        // Any of those shown, so that the events of a series, of which the period shows several, are often among them.
        const auto tapAny = [this](const char* bar) { return tapAnyOf(ofClass(bar)); };
        if (std::ranges::none_of(bars, tapAny))
            return "no event to open";
        return changeOpened(anyOf(EVENT_CHANGES));
    }

    /// An event of the seeded series on the shown period, opened and deleted, which asks which of the series go.
    std::string deleteFromSeries() {
        // The series runs from today, and the clicks may have moved the calendar elsewhere.
        tap(exactly("Today"));
        const auto tapAny = [this](const char* bar) { return tapAnyOf(part(SERIES_TITLE).in(bar)); };
        if (std::ranges::none_of(EVENT_BARS, tapAny))
            return "no event of the series";
        return changeOpened("Delete");
    }

    /// One of those shown, chosen at random, and whether it was still there.
    bool tapAnyOf(const Target& target) {
        const int shown = _client.count(target);
        return shown > 0 && tap(target.nth(1 + below(shown)));
    }

    /// The event just clicked, once its dialog comes: changed, deleted or left; a series asks which of its events go.
    std::string changeOpened(const std::string& change) {
        // A click on an event takes effect when its double-click window has passed.
        _client.advanceClock(CLICK_WINDOW);
        if (!awaits(part("Edit"), LOOKS))
            return "an event, not opened";
        tap(change == "close" ? named(change) : exactly(change));
        if (awaits(exactly("Delete recurring event"), LOOKS)) {
            const char* which = anyOf(SERIES_DELETIONS);
            tap(exactly(which));
            return concat("an event: ", change, ", ", which);
        }
        return concat("an event: ", change);
    }

    /// The gantt of the workspace: through the activity's line that its bar was made, which newer lines may have
    /// pushed out of sight, or through the calendar's switch.
    bool toGantt() {
        if (below(2) == 0)
            return clickIfShown(exactly("ACTIVITY")) && toStudio() && clickIfShown(tip("Last 7 days")) &&
                   clickIfShown(part("New gantt: Launch"));
        return clickIfShown(exactly("CALENDAR")) && toStudio() && clickIfShown(tip("Gantt"));
    }

    /// Whether it comes up within so many looks.
    bool awaits(const Target& target, int looks) {
        for (int look = 0; look < looks; ++look) {
            if (_client.shows(target)) {
                noteScreens();
                return true;
            }
            _client.run(concat("wait ", LOOK_MILLISECONDS));
        }
        return false;
    }

    /// The gantt of the project, and in it an entry added below a row, a bar's tool tip, a bar moved, or the delete
    /// mode, whose question the next errand answers.
    void openGantt() {
        if (!toGantt())
            return log("gantt", false);
        const Target row = exactly("Launch").in("GanttLeftPanel");
        switch (below(4)) {
        case 0: {
            const char* button = anyOf(GANTT_ADDS);
            const bool added = tap(row) && clickIfShown(icon(button));
            return log(concat("gantt: ", button, added ? ", " + newEntry(part("Add ")) : ""), added);
        }
        case 1: {
            const Target bar = ofClass(GANTT_BAR).anyway();
            const bool rested = awaits(bar, LOOKS) && _client.ifThere("hover", bar);
            _client.advanceClock(TOOLTIP_REST);
            return log("gantt: a bar's tool tip", rested);
        }
        case 2: {
            const Target bar = ofClass(GANTT_BAR);
            const bool moved =
                awaits(bar, LOOKS) && dragIfThere(bar, bar.by(below(2) == 0 ? GANTT_DRAG : -GANTT_DRAG, 0));
            return log("gantt: a bar moved", moved);
        }
        default:
            log("gantt: delete mode",
                clickIfShown(icon("TRASH_ICON")) && tap(row) && clickIfShown(exactly("Delete").in("GanttUpPanel")));
        }
    }

    /// A page of the settings, and on the users' page one of its forms.
    void settings() {
        const char* page = anyOf(SETTINGS_PAGES);
        // The contacts' column has a "USERS" of its own.
        bool reached = clickIfShown(exactly("SETTINGS")) && clickIfShown(exactly(page).in("Tabulator"));
        if (!reached || page != std::string_view("USERS"))
            return log(concat("settings ", page), reached);
        const std::string form = anyOf(USERS_FORMS);
        if (form == "Edit")
            return editUser();
        if (form == "removeGroup")
            return removeGroup();
        if (form == "Add new group")
            return addGroup();
        log("settings USERS: " + form, clickIfShown(exactly(form)));
    }

    /// The picked user's form on the users' page, saved, given up, or with its user deleted; what that asks, the next
    /// errand answers.
    void editUser() {
        const bool opened = clickIfShown(exactly(PICKED).in("AccountUsersManagment")) && clickIfShown(exactly("Edit"));
        const char* action = anyOf(USER_FORM_ACTIONS);
        if (opened)
            tap(exactly(action));
        log(concat("settings USERS: ", PICKED, "'s form, ", action), opened);
    }

    /// A group of the account, named as he types, or given up.
    void addGroup() { log("settings USERS: a new group, " + newGroup(anyOf(GROUP_ENDS)), true); }

    /// Names a new group as he types, and creates it or gives it up; tells which, or that the form did not come.
    std::string newGroup(const char* end) {
        if (!clickIfShown(exactly("Add new group")) || !awaits(exactly("Create"), LOOKS))
            return "no form";
        _client.type(anyOf(TEXTS));
        return concat(end, tap(exactly(end)) ? "" : " (gone)");
    }

    /// A group of the account removed, now and then with the picked user dragged into it first: an empty one asks,
    /// one with users asks where they go. The account's main group has no removal.
    void removeGroup() {
        // The main group has no removal: another is made first when there is none.
        if (!_client.shows(named("removeGroup")))
            newGroup("Create");
        if (!awaits(named("removeGroup"), LOOKS))
            return log("settings USERS: a group removed", false);
        const Target group = named("removeGroup").nth(1 + below(_client.count(named("removeGroup"))));
        const Target picked = exactly(PICKED).in("AccountUsersManagment");
        if (below(2) == 0 && _client.shows(picked))
            dragIfThere(picked, group);
        if (!clickIfShown(group))
            return log("settings USERS: a group removed", false);
        if (!awaits(ofClass("ChoiceGroupAction"), LOOKS))
            return log("settings USERS: an empty group removed", true);
        tap(ofClass("RadioButton").in("ChoiceGroupAction").nth(1 + below(GROUP_CHOICES)));
        const char* end = anyOf(GROUP_CHOICE_ENDS);
        tap(exactly(end));
        log(concat("settings USERS: a group with its users removed, ", end), true);
    }

    /// A line to the partner, sent.
    void chat() {
        const bool reached = toPartner() && clickIfShown(named("chatInput"));
        if (reached) {
            _client.type(anyOf(TEXTS));
            _client.key("enter");
        }
        log("chat", reached);
    }

    /// One of the lists in the contacts that picks people (friends, a chat group, the users of the place that the
    /// navigator shows), or the call's settings. He takes one of the choices it offers, ticks the one whom it picks
    /// and ends the pick; what it asks then is answered by the next errand.
    void pick() {
        const char* level = anyOf(LEVELS);
        const char* list = anyOf(PICKS);
        const std::string errand = concat("pick: ", list, *level ? concat(" in ", level) : "");
        if (*level && !toLevel(level))
            return log(errand, false);
        if (!toContacts() || !clickIfShown(opener(list)))
            return log(errand, false);
        if (const std::optional<std::string> option = shownOf(PICK_OPTIONS))
            tap(exactly(*option));
        if (tap(named("groupName")))
            _client.type(anyOf(TEXTS));
        const Target picked = exactly(PICKED).in(anyOf(CONTACT_TABS));
        if (!clickIfShown(picked))
            return log(errand + ", nobody ticked", true);
        _client.advanceClock(CLICK_WINDOW);
        if (const std::optional<std::string> end = shownOf(PICK_ENDS))
            tap(exactly(*end));
        log(errand, true);
    }

    /// A chat group among the contacts, made first when there is none, and one of its members' dialogs: a user ticked
    /// to join it or to leave it, and the pick ended; what a removal asks, the next errand answers.
    void groupMembers() {
        const Target group = ofClass(GROUP_ROW).in("usersTab");
        if (!toContacts() || (!_client.shows(group) && !newChatGroup()) || !clickIfShown(group))
            return log("chat group members", false);
        _client.advanceClock(CLICK_WINDOW);
        const char* choice = anyOf(GROUP_MEMBER_CHOICES);
        const std::string errand = concat("chat group members: ", choice);
        if (!clickIfShown(tip("Add/Remove user")) || !clickIfShown(exactly(choice)))
            return log(errand, false);
        if (!clickIfShown(exactly(anyOf(GROUP_MEMBERS)).in("usersTab")))
            return log(errand + ", nobody ticked", true);
        _client.advanceClock(CLICK_WINDOW);
        if (const std::optional<std::string> end = shownOf(PICK_ENDS))
            tap(exactly(*end));
        log(errand, true);
    }

    /// A chat group named as he types, with the picked one in it; tells whether its row came.
    bool newChatGroup() {
        if (!clickIfShown(tip("Create chat group")))
            return false;
        if (tap(named("groupName")))
            _client.type(anyOf(TEXTS));
        if (!clickIfShown(exactly(PICKED).in("usersTab")))
            return false;
        _client.advanceClock(CLICK_WINDOW);
        return tap(exactly("Add users")) && awaits(ofClass(GROUP_ROW).in("usersTab"), LOOKS);
    }

    /// The third member, who may read the project's events but not change them, opens one on its week and reads
    /// the card that it shows her, which she closes.
    void thirdReadsEvent() {
        thirdIsFree();
        tap(_third, exactly("CALENDAR"));
        tap(_third, tip("Open Navigation").nth(1));
        const bool opened =
            thirdTo("ACCOUNT", "Ann's account") && thirdTo("WORKSPACE", "Studio") && thirdTo("PROJECTS", "Launch");
        // The tab may show the gantt instead, since the activity's bar opened it there.
        tap(_third, tip("Calendar"));
        const bool card =
            opened && tap(_third, exactly("Week")) && tap(_third, ofClass(EVENT_BARS[0])) && thirdAwaits(ofClass(CARD));
        if (card) {
            noteScreensOf(_third);
            tap(_third, named("close").in(CARD));
        }
        log(concat(THIRD_MEMBER, " reads an event"), card);
    }

    /// A place of a level of the navigator on the third member's screen, once the levels have slid and filled.
    bool thirdTo(const char* level, const char* place) {
        const Target shown = exactly(place).in("DataMenu");
        if (!thirdAwaits(shown)) {
            tap(_third, exactly(level).in("DataMenu"));
            thirdAwaits(shown);
        }
        return tap(_third, shown);
    }

    /// Whether it comes up on the third member's screen within so many looks, her clock moved on between them.
    bool thirdAwaits(const Target& target) {
        for (int look = 0; look < LOOKS; ++look) {
            _third.advanceClock(FADE);
            if (_third.shows(target))
                return true;
            _third.run(concat("wait ", LOOK_MILLISECONDS));
        }
        return false;
    }

    /// What opens a list, or the call's settings: in the expanded messenger window, which has no call bar, the
    /// camera button of the call's tiles opens those.
    Target opener(std::string_view list) {
        const Target camera = icon("ATTACH_VIDEO_ICON_BW");
        if (list == "Call settings" && !_client.shows(tip(list)) && _client.shows(camera))
            return camera;
        return tip(list);
    }

    /// A level of the navigator: the account, the workspace in it, or the project in that.
    bool toLevel(std::string_view level) {
        if (level == "ACCOUNTS")
            return clickIfShown(exactly("FILES")) && toAccount();
        if (level == "WORKSPACE")
            return clickIfShown(exactly("FILES")) && toStudio();
        return toLaunchFiles();
    }

    bool toAccount() {
        tap(tip("Open Navigation").nth(1));
        return clickIfShown(exactly("Ann's account").in("DataMenu"));
    }

    /// One of the texts that shows, chosen at random.
    template <std::size_t N> std::optional<std::string> shownOf(const std::array<const char*, N>& texts) {
        std::vector<std::string> shown;
        for (const char* text : texts)
            if (_client.shows(exactly(text)))
                shown.emplace_back(text);
        if (shown.empty())
            return std::nullopt;
        return shown[below(shown.size())];
    }

    Client& _client;
    std::string _name;
    std::string _partner;
    Client& _partners;
    Client& _third;
    std::function<void()> _signBackIn;
    std::string _folder;
    std::mt19937 _random;
    Size _window = WINDOW_SIZES[1];
    std::set<std::string> _reached;
    /// The errands of the present round that are still to come.
    std::vector<Errand> _round;
    /// What the errand looked for last and did not find, or found gone when the pointer came.
    std::string _missed;
};

/// Prints the screens that neither user reached, so that a run that leaves some out shows it.
void tellScreensReached(const std::vector<const RandomUser*>& users) {
    const std::vector<std::string> screens = split(SCREENS, " ");
    std::vector<std::string> missed;
    for (const std::string& screen : screens)
        if (std::ranges::none_of(users, [&](const RandomUser* user) { return user->reached().contains(screen); }))
            missed.push_back(screen);
    std::cout << "Screens reached: " << screens.size() - missed.size() << " of " << screens.size()
              << (missed.empty() ? "" : "; never " + join(missed, ", ")) << std::endl;
}

/// Long enough for the drawing board to hand its marks to the service.
constexpr double MARKUP_SAVE = 2000;
constexpr Color POSTER_COLOR = 0x3070C0;
/// Fewer pixels than an event of three hours covers in an exported week, more than any text or line.
constexpr int EVENT_AREA = 3000;

// The random users' windows are on a display, so that a call's leader shares a screen that shows something.
struct WholeJourney : OnVirtualScreen, Journey, ContactSteps {
    Team team = service.addTeam();

    /// Unfolds the navigation column, unless it stayed open from another tab, and walks down to the workspace.
    static void toStudio(Client& client) {
        if (client.shows(tip("Open Navigation").nth(1)))
            client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click("Studio");
    }

    /// Unfolds the navigation column and goes to the team's project, which shows its thumbnails.
    static void openLaunch(Client& client) {
        toStudio(client);
        client.click(exactly("Launch").in("DataMenu"));
        client.sees(exactly("FILES").in("ThumbsGallery"));
    }

    static void openPoster(Client& client) {
        client.click(exactly("poster.png").in("ThumbButton"));
        client.sees(named("filePage"));
        client.sees(named("board"));
    }

    /// The week of the team's project on the CALENDAR tab, scrolled to start in the morning.
    static void openLaunchWeek(Client& client) {
        client.click("CALENDAR");
        toStudio(client);
        client.click(exactly("Launch").in("DataMenu"));
        client.sees("Today");
        client.click("Week");
        toMorning(client);
    }

    /// The gantt of the team's project, which its bar on the workspace's calendar announced. The bar was made when
    /// the day began, so the activity looks back over the week, which takes in a midnight passed meanwhile.
    static void openGantt(Client& client) {
        client.click("ACTIVITY");
        toStudio(client);
        client.click(tip("Last 7 days"));
        client.click(part("New gantt: Launch"));
        client.sees("Project/Task name");
    }

    static Target row(std::string_view title) { return ganttRow(title); }

    /// A point in the week's grid: in the column of a weekday, just inside the hour that a label names.
    static Point cell(Client& client, const std::string& weekday, const std::string& hour) {
        const Rect column = client.boundsOf(exactly(weekday));
        const Rect row = client.boundsOf(exactly(hour));
        return {column.x + column.width / 2, row.y + 4};
    }

    /// Whether the poster shows, and Ann's stroke across its middle.
    static bool showsStroke(Client& client) {
        return looksLike(client.colorAt(named("board").at(0.4, 0.4)), POSTER_COLOR) &&
               !looksLike(client.colorAt(named("board").at(0.4, 0.5)), POSTER_COLOR);
    }

    /// Whether both clocks of the header count 24 hours.
    static bool showsDayClocks(Client& client) {
        for (const int clock : {1, 2}) {
            const std::string text = client.textOf(ofClass("TimeView").nth(clock));
            if (text.find("am") != std::string::npos || text.find("pm") != std::string::npos)
                return false;
        }
        return true;
    }

    static void signOut(Client& client) {
        client.hover(named("userName"));
        client.click("Sign out");
        client.sees("Do you want to Sign out?");
        client.click("OK");
        client.sees("Sign in with email");
    }
};

// Ann invites Ivy, who signs up and follows the mailed link; Ann uploads, draws, writes a note and a comment, chats
// with Bob, calls and leads him, plans a review and exports the week; Ivy changes her settings, and all sign out. The
// service then dies at once, and what it had confirmed is all there when it comes back.
TEST_F(WholeJourney, AWorkingDaySurvivesTheServiceDyingAtOnce) {
    service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
    service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    addGanttBar(service, team);
    const TestUser ivy{.name = "Ivy", .email = "ivy@example.com", .password = "ivy's secret"};
    const std::string poster = makeImage(folder / "poster.png", 800, 600, POSTER_COLOR);

    Client& ann = signIn(team.a);
    ann.click("SETTINGS");
    ann.click("USERS");
    ann.click("Invite new user");
    ann.fill(named("email"), ivy.email);
    ann.click(exactly("Launch"));
    ann.click("Add this person");
    ann.sees(part("An invitation was sent to"));
    EXPECT_THAT(service.mails(), Contains(HasSubstr(ivy.email)));

    Client& ivys = startClient(ivy.name);
    signUp(ivys, ivy.email, ivy.password);
    // The link in her mail, with the password that she signed up with, gives her the places.
    ASSERT_EQ(acceptInvitations(service, ivy.email, ivy.password), 1);
    ivys.sees(part("Ann has added you to a project. Select OK to accept."));
    ivys.click("OK");
    // Her client knows of the account once it has reloaded.
    ivys.sees(exactly("Ann's account"));
    openLaunch(ivys);

    // The upload, confirmed when Ivy sees it converted.
    ann.click("FILES");
    openLaunch(ann);
    NavigationSteps::uploadFiles(ann, {poster}, "poster.png");
    ivys.sees(exactly("poster.png").in("ThumbButton"));
    ivys.seesNo(exactly("Encoding"));
    ann.seesNo(exactly("Encoding"));

    // A stroke, a note and a comment, confirmed when Ivy sees them on the open page.
    openPoster(ivys);
    openPoster(ann);
    ann.click(tip("Pen"));
    ann.drag(named("board").at(0.2, 0.5), named("board").at(0.6, 0.5));
    ann.click(tip("Text"));
    ann.click(named("board").at(0.3, 0.3));
    ann.type("Warmer sky");
    ann.advanceClock(MARKUP_SAVE);
    ann.click(named("comment"));
    ann.type("Crop the left edge");
    ann.click("Post");
    ivys.sees("Crop the left edge");
    ivys.waitUntil([&] { return showsStroke(ivys); }, "Ann's stroke");

    // The chat, confirmed when Bob reads it.
    Client& bob = signIn(team.b);
    openChatWith(ann, "Bob");
    write(ann, "Poster is up");
    openChatWith(bob, "Ann");
    bob.sees(part("Poster is up").in("chatBoard"));
    write(bob, "Looking now");
    ann.sees(part("Looking now").in("chatBoard"));

    // A call in which Ann leads Bob through the navigator for a while.
    ring(ann, bob);
    bob.click("Accept");
    bob.sees(tip("Hang up"));
    drive(ann, {&bob});
    ann.click(tip("Stop driving conference"));
    bob.sees(part("is no longer Driving."));
    ann.click(tip("Hang up"));
    bob.sees("Ann has left the call");

    // A review in the week, confirmed when Bob sees it in the same week.
    openLaunchWeek(ann);
    openLaunchWeek(bob);
    const std::string caption = periodCaption(ann);
    toPeriod(bob, caption);
    ann.drag(cell(ann, "Tuesday", "10am"), cell(ann, "Tuesday", "12pm"));
    ann.sees("Add Event");
    ann.fill("Untitled event", "Poster review");
    ann.click("Add");
    ann.sees("10:00am - 01:00pm");
    bob.sees(part("Poster review"));

    // The week goes out as a document with the review in it.
    const std::string exported = folder / "Launch.pdf";
    // The review's colour, taken inside it below its title, fills its hours on the page as well. The pointer leaves
    // it first: the review lights up under the pointer, and the card that shows its times names it too.
    ann.run("leave");
    ann.seesNo(part("Duration:"));
    const Rect title = ann.boundsOf(part("Poster review").in("HourTaskTool"));
    const Color review = ann.colorAt(Point{title.x + title.width / 2, title.y + 3 * title.height});
    ann.click(tip("Download"));
    ann.sees(exactly("Complete"));
    ann.willChoose({exported});
    ann.click(exactly("Save"));
    ann.waitUntil([&] { return std::filesystem::exists(exported); }, "the exported week");
    EXPECT_THAT(outputOf("pdftotext", {QString::fromStdString(exported), "-"}), HasSubstr(caption));
    EXPECT_GT(pixelsInColor(exported, review), EVENT_AREA) << "the review";

    // A task on the project's gantt, confirmed when Bob sees its row.
    openGantt(ann);
    openGantt(bob);
    addAllDayTaskToLaunch(ann, "Storyboard");
    bob.sees(row("Storyboard"));

    // Ivy sets her clocks to 24 hours and changes her password.
    ivys.click("SETTINGS");
    ivys.click("12 hour (9:30pm)");
    ivys.click("24 hour (21:30)");
    ivys.waitUntil([&] { return showsDayClocks(ivys); }, "both clocks use 24 hours");
    ivys.fill("Old password", ivy.password);
    ivys.fill("New password", "ivy's new secret");
    ivys.fill("Confirm new password", "ivy's new secret");
    ivys.click(named("savePassword"));
    ivys.sees("Your password has been changed.");
    ivys.click("OK");

    for (Client* client : {&ann, &ivys, &bob})
        signOut(*client);
    for (Client* client : {&ann, &ivys, &bob})
        client->quit();

    service.kill();
    service.start();

    // Ivy's account and her place in the project came through.
    Client& ivyAgain = signIn({.name = ivy.name, .email = ivy.email, .password = "ivy's new secret"});
    EXPECT_TRUE(showsDayClocks(ivyAgain));
    openLaunch(ivyAgain);
    ivyAgain.sees(exactly("poster.png").in("ThumbButton"));
    ivyAgain.seesNo(exactly("Encoding"));
    openPoster(ivyAgain);
    ivyAgain.sees("Crop the left edge");
    ivyAgain.sees(ofClass("NoteTool"));
    ivyAgain.waitUntil([&] { return showsStroke(ivyAgain); }, "Ann's stroke");
    ivyAgain.screenshot("whole-day-poster-after-restart");

    Client& annAgain = signIn(team.a);
    openChatWith(annAgain, "Bob");
    annAgain.sees(part("Poster is up").in("chatBoard"));
    annAgain.sees(part("Looking now").in("chatBoard"));
    openLaunchWeek(annAgain);
    toPeriod(annAgain, caption);
    annAgain.sees(part("Poster review"));
    annAgain.sees("10:00am - 01:00pm");
    annAgain.screenshot("whole-day-week-after-restart");
    openGantt(annAgain);
    annAgain.sees(row("Storyboard"));
    EXPECT_THAT(annAgain.errors(), IsEmpty());
    EXPECT_THAT(ivyAgain.errors(), IsEmpty());
}

// Ann's picture comes through a gate that takes the connection and passes nothing on, as a listener that never
// answers does: the page gives the picture up rather than buffering for ever, and shows it once it is opened again
// after the line is free.
TEST_F(WholeJourney, APictureThatStopsComingOnSaysSoAndShowsWhenItsPageIsOpenedAgain) {
    service.addFile(team.project, team.a, makeImage(folder / "poster.png", 800, 600, POSTER_COLOR));
    SlowMedia media(service, folder, 0);
    Client& ann = signIn(team.a, media.clientOptions());
    openLaunch(ann);
    ann.sees(exactly("poster.png").in("ThumbButton"));

    media.gate.hold();
    ann.click(exactly("poster.png").in("ThumbButton"));
    ann.sees(named("filePage"));
    ann.sees(part("Buffering"));
    // The silence counts from when the request went out, which the client hears of from its network thread in its own
    // time: under load, only after some turns of the clock. Each turn waits a little for that word.
    ann.waitUntil(
        [&] {
            if (ann.shows("Image not found"))
                return true;
            ann.advanceClock(HttpTransfer::ANSWER_WAIT_LIMIT_MS);
            return false;
        },
        "the picture given up");
    ann.seesNo(part("Buffering"));
    ann.screenshot("whole-day-picture-given-up");

    media.gate.release();
    ann.click(tip("Back to Files"));
    openPoster(ann);
    ann.waitUntil([&] { return looksLike(ann.colorAt(named("board").at(0.5, 0.5)), POSTER_COLOR); }, "the poster");
    ann.seesNo("Image not found");
    EXPECT_THAT(ann.errors(), IsEmpty());
}

TEST_F(WholeJourney, RandomClicksDragsAndKeysOverEveryScreenEndWithoutAnError) {
    const unsigned seed = seedOfRun();
    std::cout << "Random input seed: " << seed << " (set QB_RANDOM_SEED to replay)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    // The project keeps a calendar and a gantt, so that those tabs have something to show.
    service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
    service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    addGanttBar(service, team);
    // The third member may only read the series; the others may change it, and delete one or all of it.
    addDailySeries(service, team, {.title = SERIES_TITLE, .hour = SERIES_HOUR, .days = SERIES_DAYS});
    service.addFile(team.project, team.a, makeImage(folder / FILES[0]));
    service.addFile(team.project, team.b, makePdf(folder / FILES[1]));
    writeFile(folder / BROKEN_FILE, "not a picture");

    // Their clients trace their remote calls, so that a refusal that they are told of names its call.
    PipedProcess::Environment traced = screen.environment();
    traced["QUILLBROOK_TRACE"] = "1";
    Client& a = signIn(team.a, {.environment = traced});
    Client& b = signIn(team.b, {.environment = traced});
    Client& c = signIn(team.c);
    RandomUser first(
        a, team.a.name, team.b.name, b, c, [&] { signIn(a, team.a); }, folder.path(), seed);
    RandomUser second(
        b, team.b.name, team.a.name, a, c, [&] { signIn(b, team.b); }, folder.path(), seed + 1);
    // Once in each run the service dies at once, whatever the two are doing, and they go on clicking and typing without
    // it until their next errand, by when it is back. They answer what it left on their screens as they answer
    // anything else.
    std::mt19937 fate(seed + 2);
    const int lastErrand =
        std::uniform_int_distribution<int>(FIRST_ERRAND_BEFORE_OUTAGE, LAST_ERRAND_BEFORE_OUTAGE)(fate);
    const int death = lastErrand * ERRAND_EVERY + std::uniform_int_distribution<int>(1, ERRAND_EVERY - 1)(fate);
    const int comeback = (lastErrand + 1) * ERRAND_EVERY;
    const int steps = stepsOfRun();
    for (int step = 0; step < steps; ++step) {
        if (step == death) {
            std::cout << "The service dies at step " << step << std::endl;
            service.kill();
        }
        if (step == comeback) {
            std::cout << "The service starts again at step " << step << std::endl;
            service.start();
        }
        first.act(step);
        second.act(step);
    }
    tellScreensReached({&first, &second});
    a.screenshot("random-input-a");
    b.screenshot("random-input-b");
    c.screenshot("random-input-c");
    for (Client* client : {&a, &b, &c})
        EXPECT_THAT(client->errors(), IsEmpty());
    // A failure that the service only answered with an apology is one too.
    EXPECT_THAT(service.errors(), IsEmpty());
}

} // namespace
} // namespace qb::test
