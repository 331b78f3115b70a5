/*
 * Plays the world around the client, such as file dialogs, browser, speaker, camera and desktop,
 * and gives the driver commands to script and question it. The commands reach it through one
 * pointer, which the Surroundings object sets when it is built and clears when it goes, so it must
 * be alive while they run. Dialog questions and prepared choices may arrive in either order;
 * answerIfReady() runs after both and brings them together.
 */
#include "support/driver/surroundings.h"

#include "base/text.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/stage.h"
#include "support/driver/command.h"
#include "support/driver/query.h"
#include "support/sample_media.h"

#include <map>

namespace qb::driver {
namespace {

// Not owned. The commands use it without a test for null.
Surroundings* surroundings = nullptr;

// All paths of one request answer a single dialog. Without any, the list is empty, which dismisses
// it.
void choose(Request& request) {
    FileDialogs::Files files;
    while (!request.atEnd())
        files.emplace_back(request.text());
    surroundings->dialogs.willChoose(std::move(files));
}

// Leaves the dialog open; only a choice answers it.
void awaitDialog(Request& request) {
    waitOut([] { return surroundings->dialogs.isOpen() ? "" : "no file dialog is open"; });
    request.answer(surroundings->dialogs.question().title);
    request.answer(surroundings->dialogs.question().start.path());
}

// Tells at once, without waiting, what the open dialog asks for.
void tellDialog(Request& request) {
    // at() throws for a kind that has no row, so a new kind of dialog needs one here.
    static const std::map<FileDialogs::Kind, std::string> KINDS{{FileDialogs::Kind::OPEN_FILE, "open file"},
                                                                {FileDialogs::Kind::OPEN_FILES, "open files"},
                                                                {FileDialogs::Kind::SAVE_FILE, "save file"},
                                                                {FileDialogs::Kind::CHOOSE_FOLDER, "choose folder"}};
    if (!surroundings->dialogs.isOpen())
        return;
    request.answer(KINDS.at(surroundings->dialogs.question().kind));
    request.answer(surroundings->dialogs.question().title);
}

void answerWith(Request& request, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        request.answer(line);
}

void awaitAddress(Request& request) {
    std::vector<std::string>& opened = surroundings->browser.opened;
    if (request.atEnd())
        return answerWith(request, opened);
    const std::string part = request.text();
    // Searches anew at each call, because addresses may be added during the wait and would
    // invalidate a kept iterator.
    const auto find = [&] {
        return std::ranges::find_if(opened, [&](auto& address) { return containsText(address, part); });
    };
    waitOut([&] { return find() != opened.end() ? "" : "opened were only: " + join(opened, ", "); });
    request.answer(*find());
    // An address that was waited for is used up, so the next wait for the same text needs another
    // opening. Listing them removes nothing.
    opened.erase(find());
}

void awaitSound(Request& request) {
    // Lasts across requests and counts the successful waits for each sound. If one was started
    // twice, the first two waits pass at once, and the third lasts until the count is 3.
    static std::map<std::string, int> alreadyHeard;
    const std::vector<std::string>& started = surroundings->devices.soundsStarted();
    if (request.atEnd())
        return answerWith(request, started);
    const std::string name = request.text();
    waitOut([&] {
        return std::ranges::count(started, name) > alreadyHeard[name] ? "" : "played were only: " + join(started, ", ");
    });
    ++alreadyHeard[name];
}

void awaitTones(Request& request) {
    std::vector<int> wanted;
    while (!request.atEnd())
        wanted.push_back(toInt(request.number()));
    // The order of the arguments does not matter, but whole lists are compared, so tones() has to
    // come in ascending order. Each tone must be there and no other. Without arguments this waits
    // for silence.
    std::ranges::sort(wanted);
    waitOut([&] {
        const std::vector<int> heard = surroundings->devices.tones();
        return heard == wanted ? "" : "the speaker plays: " + join(heard, ", ");
    });
}

// The camera's pictures carry the time of their capture, which every process of the machine reads alike.
void tellPictureAge(Request& request) {
    const Match shown = Query(request, Purpose::LOOK).await();
    // Reads the number from the stage as painted, not from the camera, so the age includes the
    // whole way to the screen.
    const Ref<BitmapData> picture = BitmapData::snapshot(Stage::instance(), shown.bounds, 0xFF000000);
    const int number = test::pictureNumber([&](int x, int y) { return picture->getPixel(x, y); }, picture->rect());
    request.answer(concat(test::SyntheticDevices::pictureAge(number)));
}

const Commands AROUND{
    {"choose", "[PATH...]", "answers the open or the next file dialog; no path dismisses it", choose},
    {"dialog", "", "waits for a file dialog, and tells its title and where it starts", awaitDialog},
    {"asking", "", "tells what the open file dialog asks for and its title, or nothing if none is open", tellDialog},
    {"opened", "[TEXT]", "waits for an opened address with the text, or lists them", awaitAddress},
    {"heard", "[SOUND]", "waits for one more playing of the sound, or lists those started", awaitSound},
    {"playing", "", "lists the sounds that play now",
     [](Request& request) { answerWith(request, test::SyntheticDevices::soundsPlaying()); }},
    {"tones", "[HERTZ...]", "waits until the speaker plays just these tones", awaitTones},
    {"age", "TARGET", "tells how many milliseconds ago its camera picture was taken", tellPictureAge},
    {"attention", "", "tells how often the window asked for attention",
     [](Request& request) { request.answer(concat(surroundings->desktop.attentionRequests)); }},
};

} // namespace

// A new question takes the place of the last one and its callback. If a choice was prepared in
// advance, it is used right away.
void ScriptedDialogs::ask(const Question& question, Callback<const Files&> answer) {
    _question = question;
    _waiting = std::move(answer);
    answerIfReady();
}

// Choices queue up, and each dialog takes the oldest.
void ScriptedDialogs::willChoose(Files files) {
    _choices.push_back(std::move(files));
    answerIfReady();
}

void ScriptedDialogs::answerIfReady() {
    if (!isOpen() || _choices.empty())
        return;
    // Posted rather than called, so the answer does not arrive while ask() is still running. The
    // callback is moved out first, which keeps it from being answered twice and leaves room for a
    // new question. The files are copied into the closure before pop_front() destroys them.
    EventLoop::post([answer = std::exchange(_waiting, {}), files = _choices.front()] { answer(files); });
    _choices.pop_front();
}

Surroundings::Surroundings(std::vector<Color> cameras, std::vector<double> microphones)
    : credentials(LocalStore("fake-keychain")), devices(std::move(cameras), std::move(microphones)) {
    // Set in the body, when all members are ready for the commands to use.
    surroundings = this;
}

Surroundings::~Surroundings() {
    surroundings = nullptr;
}

// May only be called while a Surroundings object exists.
Surroundings& Surroundings::current() {
    return *surroundings;
}

} // namespace qb::driver
