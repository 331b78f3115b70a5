/*
 * Answers one API method with the media files made below a place within a span of days, newest
 * first. The call's day texts become moments in `dayStart` and `periodOf`, `sqlBound` fits the
 * later moment to the database's integers, and one recursive query finds the media. Each row must
 * then pass a rights check on its own task before it joins the answer. Nothing is written to the
 * database.
 */
#include "base/date.h"
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/refusal.h"
#include "service/site.h"
#include "service/store/database.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qb::service {
namespace {

constexpr double BYTES_PER_MEGABYTE = 1024.0 * 1024.0;
/// The last day that the activity feed sends when it wants a file's media whenever they were made.
constexpr std::string_view OPEN_END = "2030-12-31";

// The client writes its local days as "2024-3-7" or "2024-03-07"; a day is taken on the service's clock.
std::optional<Date> dayStart(const Value& text) {
    // An argument that is not text counts as no day given, which the caller may allow; text that
    // does not parse is refused.
    if (!text.isText())
        return std::nullopt;
    const std::vector<std::string> parts = split(text.toString(), "-");
    if (parts.size() != 3)
        throw Refusal::invalid("A date was not understood.");
    int fields[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // The end pointer must reach the end of the part, or "7x" would pass as 7; an empty part
        // fails with an error.
        const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), fields[i]);
        if (error != std::errc() || end != parts[i].data() + parts[i].size())
            throw Refusal::invalid("A date was not understood.");
    }
    // Months count from zero here: "2024-3-7" gives 2024, 2, 7.
    return Date::local(fields[0], fields[1] - 1, fields[2]);
}

// Both days count whole; without an end the start day is the only one.
std::pair<double, double> periodOf(const Call& call) {
    const std::optional<Date> start = dayStart(call[2]);
    if (!start)
        throw Refusal::invalid("No start date was given.");
    // Compared as exact text before any parsing, so this one spelling never stands for a day.
    if (call[3].isText() && call[3].toString() == OPEN_END)
        return {start->time(), double(std::numeric_limits<std::int64_t>::max())};
    const Date last = dayStart(call[3]).value_or(*start);
    Date end = last;
    // The end is exclusive, the start of the day after: 7 to 9 March runs up to, but not
    // including, 10 March 0:00.
    end.setDate(last.date() + 1);
    return {start->time(), end.time()};
}

// As a double, the largest 64-bit integer rounds up to 2^63, which no longer fits; converting it
// back would be undefined, so it is caught first.
std::int64_t sqlBound(double moment) {
    return moment >= double(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                      : std::int64_t(moment);
}

// Two decimals: 1,572,864 bytes give 1.5, and a file under about 5 KB gives 0.
double megabytes(std::int64_t bytes) {
    return std::round(double(bytes) / BYTES_PER_MEGABYTE * 100) / 100;
}

// Every media below the place, of files that the caller may see.
Value getFiles(Call& call) {
    // Passing the item's own kind lets a place of any kind through, so the right to see it
    // decides.
    const Item place = call.require(Right::See, getItem(call.db, call.id(0)).kind, call.id(0));
    const auto [from, to] = periodOf(call);
    Value files = Value::list();
    // The walk starts with the place itself, so a version given as the place yields its own media.
    for (const Row& row : call.db.rows(
             "WITH RECURSIVE below(id) AS (SELECT ? UNION ALL SELECT items.id FROM items JOIN below "
             "ON items.parent_id = below.id WHERE items.kind IN ('company', 'project', 'task', 'subtask')) "
             "SELECT media.id AS id, items.created AS created, tasks.id AS task_id, task.name AS name, "
             "contents.size AS size, contents.token AS token, contents.source_name AS source_name "
             "FROM items JOIN media USING (id) JOIN contents USING (token) "
             "JOIN items AS version ON version.id = items.parent_id JOIN tasks ON tasks.id = version.parent_id "
             "JOIN items AS task ON task.id = tasks.id "
             "WHERE items.parent_id IN (SELECT id FROM below) AND items.created >= ? AND items.created < ? "
             "ORDER BY items.created DESC, media.id DESC",
             place.id, std::int64_t(from), sqlBound(to))) {
        if (!call.access.may(call.user(), Right::See, row.id("task_id")))
            continue;
        files.push(Value::record({{"id", row.id()},
                                  {"created", row.text("created")},
                                  {"name", row.text("name")},
                                  {"size", megabytes(row.integer("size"))},
                                  {"taskId", row.id("task_id")},
                                  {"sourceUrl", call.records().mediaUrl(row, row.text("source_name"))}}));
    }
    return files;
}

} // namespace

void addFileListHandlers(Api& api) {
    api.method("Service_Account.getFiles", getFiles);
}

} // namespace qb::service
