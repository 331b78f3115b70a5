/*
 * Exercises the path of media from signed upload form to conversion, preview, download and
 * removal, against a real service process. The fixture pairs that process with a backend of the
 * test's own, opened on the same state folder. A test can thus ask over HTTP as a client, change
 * the store as a handler would, and look at the files on disk. Conversions run in the process, so
 * tests wait for its pushes, or read the store again after each, before they check a result.
 * Qualities and media passes are tested as plain functions, without a process.
 */
#include "base/json.h"
#include "base/text.h"
#include "service/api/backend.h"
#include "service/media/bucket.h"
#include "service/media/contents.h"
#include "service/media/ffmpeg.h"
#include "service/media/media_pass.h"
#include "service/media/sweeping.h"
#include "service/media/video.h"
#include "service/store/items.h"
#include "service/store/marks.h"
#include "service/store/tasks.h"
#include "service/system/crypto.h"
#include "support/sample_media.h"
#include "support/service_client.h"

#include <filesystem>
#include <latch>
#include <thread>

namespace qb::service {
// googletest finds this by argument-dependent lookup, so it has to stand in the namespace of
// VideoQuality. A failed comparison then reads "720 (75%) 1280 x 720" instead of raw bytes.
void PrintTo(const VideoQuality& quality, std::ostream* out) {
    *out << quality.key << " (" << quality.percent << "%) " << quality.width << " x " << quality.height;
}
} // namespace qb::service

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using service::Command;
using service::MediaStatus;
using service::operator+;

class ServiceMedia : public testing::Test {
protected:
    // Asks the service anew at each call, so a loop around it sees a conversion move on.
    Value firstFile() {
        return ann.data("Service_Auth.getUserData")["accounts"][0]["companies"][0]["projects"][0]["tasks"][0];
    }
    // Takes the first file of the list for the one just added. A test may call it twice, as
    // DocumentsAndSoundsAreDescribed does, because the newest file comes first.
    Value mediaOf(const std::string& path) {
        service.addFile(team.project, team.a, path);
        return firstFile()["media"];
    }
    // An ASSERT cannot be used in a function that returns a value, so a bad answer is reported
    // here and its body is probed all the same. Each call overwrites the same file.
    service::Probe probeDownload(const std::string& url) {
        const HttpAnswer answer = ann.get(url);
        EXPECT_EQ(answer.status, 200) << url << ": " << answer.body;
        writeFile(folder / "download.mp4", answer.body);
        return service::probe(folder / "download.mp4");
    }
    /// Works on the service's store as one of its own handlers would.
    void asHandler(const std::function<void(service::Call&)>& work) {
        // Whatever the work throws leaves through transact(), which is how attach() can be tested
        // for a Refusal.
        backend.transact([&](service::Call& call) {
            // No client has signed in on this call, so its user is set by hand before the work
            // runs: it acts as Ann.
            call.session.user = team.a.id;
            work(call);
        });
    }
    // Makes a new task and ties the uploaded object to that task's first version. The source name
    // is what ann.upload() returned; the file name is the one the user would see.
    Id attach(const std::string& fileName, const std::string& sourceName) {
        Id media = 0;
        asHandler([&](service::Call& call) {
            const Id version = createTask(call.db, team.project, team.a.id, fileName).version;
            media = attachUpload(call, getItem(call.db, version), fileName, sourceName);
        });
        return media;
    }

    // The order of these members matters. The site reads the state folder of the started service,
    // the backend holds the site and the api, and the client needs both the service and the team.
    // Destruction runs the other way, so the client goes before the process it talks to.
    TemporaryFolder folder;
    ServiceProcess service;
    service::Site site{service::StateFolder(service.stateFolder())};
    service::Api api;
    service::Backend backend{site, api};
    Team team = service.addTeam();
    ServiceClient ann{service, team.a};
};

TEST_F(ServiceMedia, TheBucketTakesOnlySignedFormsWithSafeKeys) {
    const std::string url = service.deployment()["uploadUrlInsecure"].text();
    const std::string name(32, 'a');
    // The key pads the account's number to three digits, while the file in the bucket does not:
    // for account 7 the key "007/aaa..." is stored as "7-aaa...".
    const std::string folder = zeroPadded(team.a.account, 3) + "/";
    const Value form = ann.uploadForm(folder + name);
    // Each case spoils one field of a form that is otherwise good, so the status is due to that
    // field alone: 403 for the proof of the form, 422 for the shape of the key.
    const std::tuple<const char*, std::string, int> faults[] = {{"signature", "AAAAAAAAAAAAAAAAAAAAAAAAAAA=", 403},
                                                                {"policy", "e30=", 403},
                                                                {"key", "../" + name, 422},
                                                                {"key", folder + name + "/x", 422},
                                                                {"key", folder + "abc", 422}};
    // The form is cloned for each case, so that no fault carries over to the next or to the good
    // form posted below.
    for (const auto& [field, value, status] : faults)
        EXPECT_EQ(ann.postFile(url, "data", form.clone().set(field, value)).status, status) << value;
    // A refused post may leave nothing behind, not even a partial file.
    EXPECT_TRUE(std::filesystem::is_empty(service.stateFolder() + "/bucket"));

    EXPECT_EQ(ann.postFile(url, "first", form).status, 200);
    // A signed form is good for one object: posting it again is a conflict, and the first content
    // stays.
    EXPECT_EQ(ann.postFile(url, "second", form).status, 409);
    EXPECT_EQ(readFile(concat(service.stateFolder(), "/bucket/", team.a.account, "-", name)), "first");
}

TEST_F(ServiceMedia, AnUploadIsAttachedOnceInItsOwnAccountAndWithinTheQuota) {
    // The sums that follow: 6 bytes are attached, 6 more would make 12 and are refused at the
    // upload, and 4 more make exactly 10 and are let in.
    service.db().run("UPDATE accounts SET quota = 10");
    EXPECT_THROW(ann.upload(team.b.account, "123456"), std::runtime_error);
    const std::string name = ann.upload(team.a.account, "123456");
    attach("../a.bin", name);
    EXPECT_THROW(attach("again.bin", name), service::Refusal);
    EXPECT_THROW(ann.upload(team.a.account, "123456"), std::runtime_error);
    const std::string late = ann.upload(team.a.account, "1234");
    // The quota is checked again when an upload is attached: 6 + 4 is now above 6, though the
    // upload itself was accepted.
    service.db().run("UPDATE accounts SET quota = 6");
    EXPECT_THROW(attach("late.bin", late), service::Refusal);

    // The refused calls of attach() had each created a task first. The first file is still a.bin,
    // stored without the "../" of its name.
    const Value media = firstFile()["media"];
    EXPECT_EQ(media["name"].text(), "a.bin");
    EXPECT_EQ(ann.get(media["source_url"].text() + "?0.123").body, "123456");
    // Removing the workspace cuts off the files of the projects within it at once; the sweep is
    // what must then empty the media folder.
    service::removeItem(service.db(), team.company);
    EXPECT_EQ(ann.get(media["source_url"].text()).status, 404);
    sweepUnusedFiles(backend);
    EXPECT_TRUE(std::filesystem::is_empty(site.folder.media()));
}

TEST_F(ServiceMedia, ConversionsResumeAfterACrashAndEndInPushes) {
    const std::string clip = ann.upload(team.a.account, readFile(makeClip(folder / "clip.mov", {.seconds = 20})));
    const std::string second = ann.upload(team.a.account, readFile(folder / "clip.mov"));
    service.kill();
    // The process is down while this is written, so the store looks as it would after a crash in
    // the middle of a conversion.
    setMediaStatus(service.db(), tokenOf(service.db(), attach("a.mov", clip)), MediaStatus::Converting);
    service.start();
    // The kill ended the old connection. The new one is made before the second file is attached,
    // so that none of that file's pushes is missed.
    ASSERT_TRUE(ann.connect());
    const Id media = attach("b.mov", second);

    std::vector<int> statuses;
    // The emptiness is tested first because back() of an empty vector is undefined. Pushes about
    // a.mov are taken from the queue and passed over.
    while (statuses.empty() || statuses.back() != 0) {
        if (const Value push = ann.next("file"); push["mediaId"].toId() == media)
            statuses.push_back(push["status"].toInt());
    }
    EXPECT_THAT(statuses, testing::ElementsAre(2, 0));
    const Value change = ann.received("task").back();
    EXPECT_EQ(change["media_status"], Value(0));
    EXPECT_EQ(change["status"], Value(3));
    EXPECT_THAT(ann.get(change["preview"].text()).body, testing::StartsWith("\xFF\xD8"));
    EXPECT_EQ(firstFile()["media"]["status"], Value(0));
    // The file is not new to Ann, who uploaded it, but it is to Bob.
    EXPECT_EQ(firstFile()["is_new"], Value(false));
    EXPECT_TRUE(service::marksOf(service.db(), team.b.id, firstFile()["id"].toId()).isNew);
}

TEST_F(ServiceMedia, APlaylistPosingAsAVideoFails) {
    // The file named in the playlist really exists, so the conversion cannot fail merely because
    // it is missing. ffmpeg goes by content rather than by extension and could otherwise follow
    // the entry to a local file.
    makeClip(folder / "private.ts", {.seconds = 1});
    attach("a.avi",
           ann.upload(team.a.account, concat("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\n",
                                             folder / "private.ts", "\n#EXT-X-ENDLIST\n")));
    service.restart();
    ASSERT_TRUE(ann.connect());
    // The task's media_status falls to zero on failure too; the failure shows in the status of the
    // media itself. A conversion that ended before the client connected ends the loop without a
    // wait.
    while (firstFile()["media_status"].truthy())
        ann.next("file");
    EXPECT_EQ(firstFile()["media"]["status"], Value(3));
    // A failed video gets a stock picture as its preview, and that address must work.
    EXPECT_THAT(firstFile()["preview"].text(), testing::EndsWith("/thumbs/video.png"));
    EXPECT_EQ(ann.get(firstFile()["preview"].text()).status, 200);
}

// Only the uploader can mend a file that is not what its name says, so the log, which is for the service's keeper,
// hears nothing of it.
TEST_F(ServiceMedia, AnUploadThatIsNotWhatItsNameSaysFailsWithoutAWordInTheLog) {
    constexpr std::array NAMES{"a.png", "b.jpg", "c.pdf", "d.mp4", "e.wav"};
    for (const char* name : NAMES)
        attach(name, ann.upload(team.a.account, "not what its name says"));
    service.restart();
    ASSERT_TRUE(ann.connect());
    // Counts in the store rather than by pushes, since some files may fail before the client is
    // connected.
    const auto failed = [&] {
        return service.db().id("SELECT count(*) FROM contents WHERE status = ?", MediaStatus::Failed);
    };
    while (failed() < Id(NAMES.size()))
        ann.next("file");
    EXPECT_EQ(service.errors(), "");
}

TEST_F(ServiceMedia, AVideoHasQualitiesAndStartsAtAnySeekPoint) {
    const Value media = mediaOf(makeClip(folder / "clip.mp4", {.seconds = 2, .width = 1280, .height = 720, .fps = 30}));
    const Value details = parseJson(media["quality_details_string"].text());
    // The clip has a key frame every 5 pictures, at 30 a second. Times are rounded up to the
    // millisecond: picture 10 is at 0.3333 and is listed as 0.334, so a seek to a listed time
    // never falls just before its key frame.
    EXPECT_THAT(details["i_frames"].text(), testing::StartsWith("0,0.167,0.334,0.5,"));
    ASSERT_EQ(details["qualities"].size(), 2u);
    const std::string url = media["url"].text();
    EXPECT_EQ(probeDownload(replaceAll(url, "100", details["qualities"][1]["quality"].text())).height, 480);

    // A cut begins at the last key frame not after the start. 1.1 s is picture 33, so the cut
    // begins at picture 30 and holds 60 - 30 = 30; 99 s is past the end and gives the last 5.
    for (const auto& [start, pictures] : {std::pair{"0", 60}, {"0.334", 50}, {"0.667", 40}, {"1.1", 30}, {"99", 5}}) {
        const service::Probe rest = probeDownload(url + "?start=" + start);
        EXPECT_EQ(rest.frames, pictures) << start;
        // The tolerance is less than one picture, which lasts 0.033 s.
        EXPECT_NEAR(rest.duration, pictures / 30.0, 0.03) << start;
    }
    EXPECT_THAT(url, testing::Not(testing::HasSubstr("?"))) << "a player appends its own query";
    EXPECT_EQ(probeDownload(url + "?48213").frames, 60) << "a download's cache breaker asks for the whole video";
}

// A source keeps its own size in its best quality, up to 1080 lines, whether or not it has one of the keys' heights.
TEST(VideoQualities, TheBestKeepsTheSourcesOwnLinesUpTo1080) {
    using service::VideoQuality;
    // The best quality takes the lowest key that is not below the source's height, at most 1080:
    // 800 lines go under "1080", 500 under "720". Lower ones are scaled to their key's height and
    // the nearest even width: 1918 x 1078 at 720 lines is 1281.04 wide, hence 1282. The percent
    // goes by rank, not by size.
    const struct {
        int width, height;
        std::vector<VideoQuality> qualities;
    } cases[] = {
        {3840, 2160, {{"1080", "100", 1920, 1080}, {"720", "75", 1280, 720}, {"480", "50", 854, 480}}},
        {1918, 1078, {{"1080", "100", 1918, 1078}, {"720", "75", 1282, 720}, {"480", "50", 854, 480}}},
        {1024, 800, {{"1080", "100", 1024, 800}, {"720", "75", 922, 720}, {"480", "50", 614, 480}}},
        {1280, 720, {{"720", "100", 1280, 720}, {"480", "75", 854, 480}}},
        {1000, 500, {{"720", "100", 1000, 500}, {"480", "75", 960, 480}}},
        {320, 180, {{"480", "100", 320, 180}}},
    };
    for (const auto& [width, height, qualities] : cases)
        EXPECT_EQ(service::videoQualities(width, height), qualities) << width << " x " << height;
}

// Players choose a quality by putting its percent in place of every "100" in a video's address, so a pass holds no
// digit, whatever its ids and proof; and it is read back only as it was written, for its own token.
TEST(MediaPasses, HoldNoDigitAndReadOnlyAsWritten) {
    using service::MediaPass;
    const std::string key = service::randomToken();
    // These ids would show "100" if written plainly, in decimal or, for 0x100, in hexadecimal; the
    // last is the largest of 32 bits.
    for (const Id media : {Id{1}, Id{100}, Id{1001}, Id{0x100}, Id{4294967295}}) {
        for (const Id viewer : {Id{0}, Id{100}, Id{2100}}) {
            // The proof changes with the token, so several tokens are tried: a single one could
            // lack digits by chance.
            for (int each = 0; each < 20; ++each) {
                const MediaPass pass{service::randomToken(), media, viewer};
                const std::string text = pass.text(key);
                ASSERT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
                // The token is not part of the text that is read; the reader has to supply it
                // along with the key.
                const std::optional<MediaPass> read = MediaPass::read(key, pass.token, text);
                ASSERT_TRUE(read) << text;
                EXPECT_EQ(std::pair(read->media, read->viewer), std::pair(media, viewer)) << text;
            }
        }
    }

    const MediaPass pass{service::randomToken(), 300, 7};
    const std::string text = pass.text(key);
    // The pieces are the media, the viewer and the proof, in that order.
    const std::vector<std::string> pieces = split(text, "-");
    const std::string others = MediaPass{pass.token, 300, 8}.text(key);
    // All but the last keep the genuine proof. The one with digits even names the same two ids,
    // and is refused for how they are written.
    const std::pair<const char*, std::string> forgeries[] = {
        {"another viewer", concat(pieces[0], "-", split(others, "-")[1], "-", pieces[2])},
        {"another spelling", "a" + text},
        {"digits", concat(pass.media, "-", pass.viewer, "-", pieces[2])},
        {"a longer id", concat("baaaaaaaa-", pieces[1], "-", pieces[2])},
        {"no proof", concat(pieces[0], "-", pieces[1])},
    };
    for (const auto& [forgery, forged] : forgeries)
        EXPECT_FALSE(MediaPass::read(key, pass.token, forged)) << forgery << ": " << forged;
    EXPECT_FALSE(MediaPass::read(key, service::randomToken(), text)) << "another token";
}

// The texts kept for the passes given so far are those of each pass alone, asked in any order and again, and of the
// key that they are asked for: a site whose key is another gives passes that its own key reads.
TEST(MediaPasses, KeptTextsAreThoseOfTheirPassAndKey) {
    using service::MediaPass;
    const service::MediaPassTexts texts;
    const std::string token = service::randomToken();
    // Each of the others differs from the first in a single field, so a text kept under too few
    // fields would come back for the wrong pass.
    const std::vector<MediaPass> passes{
        {token, 300, 7}, {token, 300, 8}, {token, 301, 7}, {service::randomToken(), 300, 7}};
    // The second key is asked for when the texts of the first are already kept, and the second
    // round when those of all passes are.
    for (const std::string& key : {service::randomToken(), service::randomToken()}) {
        for (int round = 0; round < 2; ++round) {
            for (const MediaPass& pass : passes) {
                const std::string text = texts.text(pass, key);
                EXPECT_EQ(text, pass.text(key)) << pass.media << " " << pass.viewer << ", round " << round;
                EXPECT_TRUE(MediaPass::read(key, pass.token, text));
            }
        }
    }
}

TEST_F(ServiceMedia, AVideoBetweenTwoKeysIsServedAtItsOwnSize) {
    const Value media = mediaOf(makeClip(folder / "wide.mp4", {.seconds = 1, .width = 1918, .height = 1078}));
    // The address as given asks for the best quality, which must not be stretched to 1920 x 1080.
    const service::Probe best = probeDownload(media["url"].text());
    EXPECT_EQ(best.width, 1918);
    EXPECT_EQ(best.height, 1078);
}

// A leader's seek brings all who follow him to one point at once.
TEST_F(ServiceMedia, ViewersWhoSeekToOnePointAtOnceGetOneCut) {
    constexpr int VIEWERS = 6;
    const std::string url = mediaOf(makeClip(folder / "clip.mp4", {.seconds = 2, .fps = 30}))["url"].text();
    // Counts the entries of the scratch folder; a default directory_iterator is the end.
    const auto cutsMade = [&] {
        return std::distance(std::filesystem::directory_iterator(service.stateFolder() + "/scratch"), {});
    };
    const auto before = cutsMade();
    // Sized before the threads start, so the elements never move, and each thread writes its own.
    std::vector<HttpAnswer> answers(VIEWERS);
    {
        // The latch is declared before the threads and so outlives them. The threads are joined at
        // the end of this block, before any answer is read.
        std::latch ready(VIEWERS);
        std::vector<std::jthread> viewers;
        for (HttpAnswer& answer : answers)
            viewers.emplace_back([&] {
                ServiceClient viewer(service);
                // Holds every viewer until all have a client, so that the requests overlap.
                ready.arrive_and_wait();
                answer = viewer.get(url + "?start=1.1");
            });
    }
    EXPECT_EQ(cutsMade(), before + 1);
    for (const HttpAnswer& answer : answers) {
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, answers.front().body);
    }
    writeFile(folder / "cut.mp4", answers.front().body);
    EXPECT_EQ(service::probe(folder / "cut.mp4").frames, 30);
}

TEST_F(ServiceMedia, DocumentsAndSoundsAreDescribed) {
    const Value sound = mediaOf(makeSound(folder / "b.wav", 3));
    EXPECT_EQ(sound["type"].text(), "audio");
    EXPECT_NEAR(sound["duration"].toNumber(), 3, 0.1);
    // The extension is in capitals to show that case does not matter.
    const Value document = mediaOf(makePdf(folder / "a.PDF", 4));
    // The frames of a document are its pages.
    EXPECT_EQ(document["frames"], Value(4));
    EXPECT_EQ(document["dimension"].text(), "600x800");
    EXPECT_EQ(ann.get(document["url"].text()).body, readFile(folder / "a.PDF"));
}

TEST_F(ServiceMedia, RangesAreConfinedToTheFile) {
    writeFile(folder / "digits.bin", "0123456789");
    // Both ends of a range count, "-2" means the last two bytes, and an end past the file is cut
    // to it. A start at the length, 10, has nothing to give and is answered with 416.
    const std::string url = mediaOf(folder / "digits.bin")["source_url"].text();
    for (const auto& [range, body] : {std::pair{"2-4", "234"}, {"7-", "789"}, {"-2", "89"}, {"8-99", "89"}})
        EXPECT_EQ(ann.get(url, range).body, body) << range;
    EXPECT_EQ(ann.get(url, "10-").status, 416);
    // The encoded slashes would lead out of the file's folder to the store, so the name must not
    // be found.
    EXPECT_EQ(ann.get(replaceAll(url, "source.bin", "..%2F..%2Fstore.sqlite")).status, 404);
}

TEST(WireJourney, CurlUploadsByTheFormAndReadsARange) {
    const TemporaryFolder folder;
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const std::string content = readFile(makeImage(folder / "card.bmp"));
    // The service's own certificate is named as the authority, proxies of the environment are
    // bypassed, and an HTTP error makes curl exit with a failure.
    const Command curl{"curl",      "--fail", "--silent", "--show-error",
                       "--noproxy", "*",      "--cacert", service.stateFolder() + "/certificate.pem"};

    const std::string name(32, 'c');
    const Value form = ann.uploadForm(zeroPadded(team.a.account, 3) + "/" + name);
    Command post = curl;
    // --form-string sends the value literally, whereas --form would give a leading "@" or "<" a
    // meaning of its own.
    for (const auto& [field, value] : form.fields())
        post = post + Command{"--form-string", field + "=" + value.text()};
    service::runProgram(
        post + Command{"--form", "file=@" + folder / "card.bmp", service.deployment()["uploadUrl"].text()}, 60s);

    // The object in the bucket has no extension, so it is copied under a name that has one before
    // it is added as a file.
    std::filesystem::copy(concat(service.stateFolder(), "/bucket/", team.a.account, "-", name), folder / "arrived.bmp");
    service.addFile(team.project, team.a, folder / "arrived.bmp");
    const Value task = ann.data("Service_Auth.getUserData")["accounts"][0]["companies"][0]["projects"][0]["tasks"][0];
    EXPECT_EQ(task["media"]["size"].toUint(), content.size());
    // The range includes both ends: 899999 - 300000 + 1 = 600000 bytes. Comparing inside
    // EXPECT_TRUE keeps a mismatch from printing both bodies.
    EXPECT_TRUE(service::runProgram(curl + Command{"--range", "300000-899999", task["media"]["source_url"].text()},
                                    60s) == content.substr(300000, 600000));
}

} // namespace
} // namespace qb::test
