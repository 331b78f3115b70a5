/*
 * Creates or finds a fixed set of users, gives each a fresh password and, on the first run, builds
 * a workspace for them to share. The samples are rendered into scratch folders, attached as media
 * and then given comments. Users travel as a list of ids in the order of PEOPLE, and the code
 * relies on that order: the first owns and uploads everything, and the second writes the opening
 * comments.
 */
#include "service/demo/demo.h"

#include "base/text.h"
#include "service/api/call.h"
#include "service/demo/artwork.h"
#include "service/handlers/linked_calendars.h"
#include "service/media/contents.h"
#include "service/store/items.h"
#include "service/store/places.h"
#include "service/store/tasks.h"
#include "service/store/users.h"
#include "service/system/time.h"

#include <filesystem>

namespace qb::service {
namespace {

struct Person {
    const char* firstName;
    const char* lastName;
    const char* accountName;
    Role role;
    const char* roleLabel;

    // The address is the key by which later runs find the user, so changing a first name creates
    // another user. First names must also differ in lower case.
    std::string email() const { return toLowerCase(firstName) + "@example.com"; }
};

constexpr Person PEOPLE[] = {
    {"Ada", "Lindqvist", "Larkspur Studio", Role::Owner, "Owner"},
    {"Ben", "Okafor", "Ben's account", Role::ProjectManager, "Project manager"},
    {"Cleo", "Marchetti", "Cleo's account", Role::User, "User"},
    {"Dev", "Raman", "Dev's account", Role::Viewer, "Viewer"},
};

// Each sample pairs a file name with the function that draws it. A null comment means no
// discussion at all, as a reply is looked at only when there is a comment to answer.
struct Sample {
    const char* name;
    const char* description;
    void (*write)(const std::string& path);
    const char* comment;
    const char* reply;
    /// Where the comment is pinned: pages count from 1, a video's seek points from 0.
    int frame = 1;
};

constexpr Sample SAMPLES[] = {
    {"Poster at dusk.png", "For stations", [](const std::string& path) { writePoster(path, TimeOfDay::Dusk); },
     "Lovely sky. Could the title sit a little lower?", "Good idea. Draw where you would put it."},
    {"Poster at dawn.jpg", "For outdoor shops", [](const std::string& path) { writePoster(path, TimeOfDay::Dawn); },
     "The second line is hard to read against the pale sky.", nullptr},
    {"Creative brief.pdf", "What we make, and why", writeBrief, nullptr, nullptr},
    {"Teaser.mp4", "First cut", writeTeaser, "The nearest ridge passes rather fast.", "I will try half the speed.", 0},
    {"Theme.wav", "First sketch", writeTheme, nullptr, nullptr},
};

void addSample(Call& call, const Sample& sample, Id project, const std::vector<Id>& users) {
    // Writers may leave further files beside their target. A folder of its own for each sample
    // lets all of them be removed together, once the media has been attached.
    const std::string work = call.site.folder.newScratchPath();
    std::filesystem::create_directory(work);
    const std::string path = work + "/" + sample.name;
    sample.write(path);
    const CreatedTask file = createTask(call.db, project, users[0], sample.name, sample.description);
    attachMedia(call.db, call.site.folder, file.version, users[0], sample.name, path);
    std::filesystem::remove_all(work);

    if (!sample.comment)
        return;
    const Id comment = createComment(call.db, file.version, users[1], sample.comment, sample.frame);
    addResponder(call.db, file.task, users[1]);
    // The reply hangs on the comment's id, where the comment itself hangs on the file's version.
    // Both carry the same frame.
    if (sample.reply)
        createComment(call.db, comment, users[0], sample.reply, sample.frame);
}

// The demo workspace and its first project show in the calendars too.
constexpr Listing IN_FILES_AND_CALENDARS{.inFiles = true, .inCalendars = true};

void addWorkspace(Call& call, const std::vector<Id>& users) {
    const Id account = ownedAccount(call.db, users[0]);
    const Id company = createCompany(call.db, account, users[0], "High Country", IN_FILES_AND_CALENDARS);
    for (std::size_t i = 0; i < users.size(); ++i) {
        // Roles are matched by index, so users must be as long as PEOPLE and in the same order.
        grant(call.db, users[i], account, PEOPLE[i].role);
        grant(call.db, users[i], company, PEOPLE[i].role);
        setAutoAdd(call.db, users[i], company, true);
        // Friendship is added from both sides, as each user takes a turn in the outer loop: four
        // users make 12 calls.
        for (const Id other : users) {
            if (other != users[i])
                addFriend(call.db, users[i], other);
        }
    }
    // Clients open a project of this name first.
    const Id project = createProject(call.db, company, users[0], "Tutorial", IN_FILES_AND_CALENDARS);
    // Its bar, and the workspace's calendar above it, as a project made in the client gets them.
    makeLinkedCalendar(call, getItem(call.db, project));
    // The others were invited into this account, so their clients open it first, as they would after an invitation.
    for (std::size_t i = 1; i < users.size(); ++i)
        setStartDirectory(call.db, users[i], account, company, project);
    createProject(call.db, company, users[0], "Your own files");
    for (const Sample& sample : SAMPLES)
        addSample(call, sample, project, users);
}

} // namespace

std::vector<DemoLogin> setUpDemo(Call& call) {
    // This must be asked before the loop, which creates the first user and would make every run
    // look like a later one. That user alone decides: anyone added to PEOPLE afterwards gets a
    // login but is not put into the workspace.
    const bool isFirstRun = !userWithEmail(call.db, PEOPLE[0].email());
    std::vector<DemoLogin> logins;
    std::vector<Id> users;
    for (const Person& person : PEOPLE) {
        Id user = userWithEmail(call.db, person.email());
        // The plain password leaves only through the returned list, while the store receives its
        // hash.
        const std::string password = randomPassword();
        const std::string hash = hashPassword(password, call.site.hashCost);
        // A known user gets the new password as a mailed one, valid for 365 days, instead of a
        // replaced account.
        if (user)
            setMailedPassword(call.db, user, hash, 365 * DAY_MS);
        else
            user = createUser(call.db, {person.email(), hash, person.firstName, person.firstName, person.lastName,
                                        person.accountName});
        users.push_back(user);
        logins.push_back({person.email(), password, person.roleLabel});
    }
    if (isFirstRun)
        addWorkspace(call, users);
    return logins;
}

} // namespace qb::service
