// What the writer spends on the two answers that the mix reads most: an opened file and a fetched project, put
// together as the service builds them, their shared records kept with their encodings, for viewers in turn.
#include "base/text.h"
#include "bench/figure.h"
#include "wire/amf3_pieces.h"
#include "wire/remoting.h"

#include <algorithm>
#include <ctime>

namespace qb::bench {
namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// As the service keeps a shared record: with room for its encodings, once built.
Value shared(Value record) {
    Amf3Pieces::offer(record);
    return record;
}

Value commentOf(int id) {
    return Value::record(
        {{"itemType", "comment"},
         {"id", id},
         {"name", concat("Note ", id % 40, "/", id)},
         {"created", 1700000000 + id},
         {"creator",
          Value::record(
              {{"itemType", "user"}, {"id", 100 + id % 40}, {"name", concat("User ", id % 40)}, {"color", id % 7}})},
         {"frame_number", 0},
         {"children", Value::list()}});
}

Value threadOf(int comments, int first) {
    Value thread = Value::list();
    for (int id = first; id < first + comments; ++id)
        thread.push(commentOf(id));
    return shared(thread);
}

Value drawingsOf(int strokes) {
    Value frame = Value::list();
    for (int i = 0; i < strokes; ++i)
        frame.push(concat("1|255|2|", 100 + i % 8, "|curve|0|1:1/2:2"));
    return shared(Value::record({{"0", frame}}));
}

/// An item's own fields, whose marks and creator are the viewer's.
Value itemFor(std::string_view kind, int id, int viewer) {
    return Value::record({{"itemType", kind},
                          {"id", id},
                          {"name", concat("Cut ", id)},
                          {"created", "2026-12-31T20:00:00Z"},
                          {"creator", "Owner"},
                          {"creator_id", 1},
                          {"is_new", viewer % 3 == 0},
                          {"is_changed", viewer % 5 == 0},
                          {"is_new_comments", viewer % 2 == 0},
                          {"is_flag", false}});
}

Value mediaFor(int viewer, const Value& drawings) {
    const std::string token = concat("t", viewer * 7919);
    return Value::record({{"itemType", "file"},
                          {"id", 30},
                          {"task_id", 10},
                          {"name", "board.png"},
                          {"filename", "a1b2c3"},
                          {"created", "1767211200"},
                          {"size", 48213},
                          {"status", 2},
                          {"type", "image"},
                          {"url", concat("https://127.0.0.1:8443/media/", token, "/view.jpg")},
                          {"source_url", concat("https://127.0.0.1:8443/media/", token, "/board.png")},
                          {"dimension", "320x240"},
                          {"frames", 1},
                          {"fps", 0},
                          {"duration", 0},
                          {"keyframes", Value::list()},
                          {"qualities", Value::list()},
                          {"drawings", drawings},
                          {"arrows", Value::record()},
                          {"notes", Value::record()},
                          {"change", 4000}});
}

/// The busy file as it stands after `answers` openings: a comment comes with every 16th, a stroke with every 6th, as
/// the mix at 200 users has them, and each rebuilds its shared record.
struct BusyFile {
    void advance(int answers) {
        if (answers % 16 == 0 || threads.empty()) {
            comments += 1;
            threads = {threadOf(comments, 1000), threadOf(comments, 1000)};
        }
        if (answers % 6 == 0 || drawings.empty()) {
            strokes += 1;
            drawings = {drawingsOf(strokes), drawingsOf(strokes)};
        }
    }

    Value answerFor(int viewer) const {
        const char* role = viewer % 4 == 0 ? "owner" : "member";
        Value version = itemFor("subtask", 20, viewer);
        version.set("role", role);
        version.set("description", "");
        version.set("comments", threads[0]);
        version.set("media", mediaFor(viewer, drawings[0]));
        Value task = itemFor("task", 10, viewer);
        task.set("role", role);
        task.set("description", "");
        task.set("media", mediaFor(viewer, drawings[1]));
        task.set("comments", threads[1]);
        task.set("versions", Value::list({version}));
        task.set("resposibilities", responders);
        task.set("preview", concat("https://127.0.0.1:8443/media/t", viewer, "/preview.jpg"));
        task.set("progress", 0);
        task.set("upload_status", 0);
        task.set("media_status", 0);
        task.set("status", 0);
        return task;
    }

    int comments = 60;
    int strokes = 40;
    std::vector<Value> threads;
    std::vector<Value> drawings;
    Value responders = shared(Value::list({Value::record({{"id", 1}, {"name", "Owner"}, {"color", 3}})}));
};

Value userOf(int id, bool own) {
    Value user = Value::record({{"itemType", "user"},
                                {"id", id},
                                {"name", concat("User ", id)},
                                {"first_name", "User"},
                                {"last_name", concat(id)},
                                {"email", concat("user", id, "@example.com")},
                                {"color", id % 7},
                                {"userpic", nullptr},
                                {"role", "member"},
                                {"type", 1},
                                {"phone_home", ""},
                                {"phone_mobile", ""},
                                {"phone_work", ""},
                                {"is_invited", false},
                                {"invite", nullptr},
                                {"created", "2026-01-01T00:00:00Z"},
                                {"group", nullptr}});
    // A viewer's own record holds his settings and more of his own texts, as many as he has filled in.
    if (own) {
        user.set("email_notifications_type", 1);
        user.set("display_media_type", 0);
        user.set("start_directory", concat("/projects/", id % 5));
        for (int phone = 0; phone < id % 4; ++phone)
            user.set(phone == 0   ? "phone_home"
                     : phone == 1 ? "phone_mobile"
                                  : "phone_work",
                     concat("+1 555 01", id, phone));
    }
    return user;
}

/// A project of 200 members, each a shared record, and three files of its threads; each viewer's own record stands
/// in his place, with his settings, so that the members and threads after it stand at other sizes of the tables for
/// viewers of other settings.
struct Project {
    Project() {
        for (int id = 1; id <= 200; ++id)
            members.push_back(shared(userOf(id, false)));
        for (int file = 0; file < 3; ++file)
            threads.push_back(threadOf(100, 2000 + 100 * file));
    }

    Value answerFor(int viewer) const {
        Value project = itemFor("project", 5, viewer);
        project.set("role", viewer == 1 ? "owner" : "member");
        project.set("is_auto_add", false);
        Value users = Value::list();
        for (const Value& member : members)
            users.push(member["id"].toInt() == viewer ? userOf(viewer, true) : member);
        project.set("users", users);
        Value files = Value::list();
        for (int file = 0; file < 3; ++file) {
            Value record = itemFor("task", 10 + file, viewer);
            record.set("comments", threads[file]);
            files.push(record);
        }
        project.set("tasks", files);
        return project;
    }

    std::vector<Value> members;
    std::vector<Value> threads;
};

/// The writer's processor time for one answer, in µs: the best of rounds of 200 answers, one to each viewer in turn,
/// the answers put together before the clock starts. The best, since on a shared machine a round's time moves by half
/// with what the other processes do to the caches.
template <class Answers> double encodingMicroseconds(Answers& answers) {
    constexpr int VIEWERS = 200;
    std::vector<double> rounds;
    int opened = 0;
    for (int round = 0; round < 30; ++round) {
        double spent = 0;
        for (int viewer = 1; viewer <= VIEWERS; ++viewer) {
            if constexpr (requires { answers.advance(opened); })
                answers.advance(opened);
            ++opened;
            const RemotingPacket packet{
                {RemotingMessage::resultOf({"Service.get", "/1", {}}, answers.answerFor(viewer))}};
            const double start = threadSeconds();
            const Bytes bytes = encodeRemoting(packet);
            spent += threadSeconds() - start;
            if (bytes.empty())
                return 0;
        }
        rounds.push_back(spent * 1e6 / VIEWERS);
    }
    return *std::ranges::min_element(rounds);
}

const Figure TASK("encode_busy_file_answer_us", 40, [] {
    BusyFile file;
    return encodingMicroseconds(file);
});

const Figure PROJECT("encode_200_member_project_answer_us", 80, [] {
    Project project;
    return encodingMicroseconds(project);
});

} // namespace
} // namespace qb::bench
