#include "base/text.h"
#include "service/records/records.h"
#include "service/records/task_status.h"
#include "service/refusal.h"
#include "service/site.h"
#include "service/store/access.h"
#include "service/store/board_changes.h"
#include "service/store/database.h"

namespace qb::service {
namespace {

std::optional<Row> mediaRow(Database& db, Id id) {
    return db.row("SELECT * FROM items JOIN media USING (id) JOIN contents USING (token) WHERE id = ?", id);
}

// A version's media, its oldest, as `childOf` finds it, in the same statement.
std::optional<Row> mediaOfVersion(Database& db, Id version) {
    return db.row("SELECT * FROM items JOIN media USING (id) JOIN contents USING (token) WHERE id = "
                  "(SELECT id FROM items WHERE parent_id = ? AND kind = 'file' ORDER BY id LIMIT 1)",
                  version);
}

// A media's notes travel as a list with gaps, indexed by frame.
Value indexedByFrame(const Value& byFrame) {
    Value list = Value::list();
    for (const auto& [frame, entries] : byFrame.fields())
        list.set(frame, entries);
    return list;
}

void addToFrame(Value& byFrame, const Row& row, Value entry) {
    const std::string frame = row.text("frame");
    Value entries = byFrame[frame];
    entries.push(std::move(entry));
    byFrame.set(frame, entries);
}

// A comment with what it shows of its author: his id, name and colour, which is all that a client reads of him there.
constexpr std::string_view COMMENT_COLUMNS =
    "items.id, items.parent_id, items.name, items.created, items.creator_id, comments.frame_number, "
    "users.name AS author_name, users.color AS author_color "
    "FROM items JOIN comments USING (id) JOIN users ON users.id = items.creator_id";

Value commentRecord(const Row& row) {
    return Value::record({{"itemType", "comment"},
                          {"id", row.id()},
                          {"name", row.text("name")},
                          {"created", row.integer("created")},
                          {"creator", Value::record({{"itemType", "user"},
                                                     {"id", row.id("creator_id")},
                                                     {"name", row.text("author_name")},
                                                     {"color", row.integer("author_color")}})},
                          {"frame_number", row.integer("frame_number")},
                          {"children", Value::list()}});
}

// Every comment of the threads, at any depth, with the place of its top comment among them.
template <class Visit> void eachComment(const Value& threads, Visit visit) {
    for (std::size_t top = 0; top < threads.size(); ++top) {
        std::vector<Value> open{threads[top]};
        while (!open.empty()) {
            const Value comment = std::move(open.back());
            open.pop_back();
            visit(comment, top);
            for (const Value& reply : comment["children"].items())
                open.push_back(reply);
        }
    }
}

} // namespace

Value Records::task(Id id) const {
    const Row row = existing(_db.row("SELECT * FROM items JOIN tasks USING (id) WHERE id = ?", id));
    return task(row, Access(_db).roleOf(_viewer, getItem(_db, id)));
}

Value Records::task(const Item& item) const {
    return task(item, Access(_db).roleOf(_viewer, item));
}

Value Records::task(const Item& item, Role role) const {
    return task(existing(_db.row("SELECT * FROM items JOIN tasks USING (id) WHERE id = ?", item.id)), role);
}

// Every version in the order it was made; the file's own fields are those of the first, which receives uploads.
Value Records::task(const Row& row, Role role, Comments depth) const {
    const std::vector<Row> versionRows =
        _db.rows("SELECT * FROM items WHERE parent_id = ? AND kind = 'subtask' ORDER BY id", row.id());
    if (versionRows.empty())
        throw Refusal::gone();
    Value versions = Value::list();
    std::optional<Row> content;
    for (const Row& versionRow : versionRows) {
        const std::optional<Row> shown = mediaOfVersion(_db, versionRow.id());
        Value version = item(versionRow);
        version.set("role", wordOf(role));
        version.set("description", row.text("description"));
        const bool listed = depth == Comments::WithReplies || versions.size() == 0;
        version.set("comments", listed ? comments(versionRow.id(), depth) : Value::list());
        version.set("media", shown ? media(*shown, row.id()) : Value(nullptr));
        if (versions.size() == 0)
            content = shown;
        versions.push(std::move(version));
    }
    const Value& version = versions[std::size_t{0}];

    // The file's media is the first version's, but a record of its own, whose drawings are the second shared copy.
    Value media = nullptr;
    if (const Value& shown = version["media"]; shown.kind() == Value::Kind::RECORD) {
        media = Value::record();
        for (const auto& [name, value] : shown.fields())
            media.set(name, name == "drawings" ? drawings(content->id()) : value.clone());
    }

    const TaskStatus status{content ? static_cast<MediaStatus>(content->integer("status")) : MediaStatus::Converted,
                            row.flag("upload_status")};
    Value record = item(row);
    // Copies, since a client converts in place and must not meet one record twice.
    for (const char* key : {"role", "description"})
        record.set(key, version[key].clone());
    record.set("media", media);
    record.set("comments", comments(versionRows.front().id(), depth));
    record.set("versions", versions);
    record.set("resposibilities", responders(row.id()));
    record.set("preview", content ? preview(*content) : Value(nullptr));
    record.set("progress", row.integer("progress"));
    record.set("upload_status", row.integer("upload_status"));
    record.set("media_status", status.mediaStatus());
    record.set("status", status.status());
    return record;
}

Value Records::media(Id id) const {
    return media(existing(mediaRow(_db, id)), getItem(_db, id).task);
}

Value Records::media(const Row& row, Id task) const {
    const Rendition made = renditionOf(row);
    const std::string source = mediaUrl(row, row.text("source_name"));
    Value record = Value::record({{"itemType", "file"},
                                  {"id", row.id()},
                                  {"task_id", task},
                                  {"name", row.text("name")},
                                  {"filename", row.text("token")},
                                  {"created", row.text("created")},
                                  {"size", row.integer("size")},
                                  {"status", row.integer("status")},
                                  {"type", made.type},
                                  {"url", made.viewName.empty() ? source : mediaUrl(row, made.viewName)},
                                  {"source_url", source},
                                  {"dimension", concat(made.width, "x", made.height)},
                                  {"frames", made.frames},
                                  {"fps", made.fps},
                                  {"duration", made.duration},
                                  {"keyframes", made.keyframes},
                                  {"qualities", made.qualities}});
    if (!made.details.empty())
        record.set("quality_details_string", made.details);
    addAnnotations(record, row.id());
    record.set("notes", indexedByFrame(record["notes"]));
    // The last change of the boards that the annotations show, which the pushes of later ones name as higher.
    record.set("change", lastBoardChange(_db));
    return record;
}

Value Records::preview(Id media) const {
    return preview(existing(mediaRow(_db, media)));
}

std::vector<Value> Records::previews(Id media, const std::vector<Id>& viewers) const {
    const Row content = existing(mediaRow(_db, media));
    std::vector<Value> found;
    found.reserve(viewers.size());
    for (const Id viewer : viewers)
        found.push_back(Records(_db, _site, viewer).preview(content));
    return found;
}

Value Records::preview(const Row& content) const {
    if (const std::string name = content.text("preview_name"); !name.empty())
        return mediaUrl(content, name);
    const std::string type = content.text("type");
    return type == "image" || type == "video" ? Value(_site.secureUrl + "/thumbs/" + type + ".png") : Value(nullptr);
}

std::string Records::mediaUrl(const Row& media, const std::string& name) const {
    return _site.mediaUrl({media.text("token"), media.id(), _viewer}, name);
}

Value Records::comment(Id id) const {
    const Row row = existing(_db.row(concat("SELECT ", COMMENT_COLUMNS, " WHERE items.id = ?"), id));
    Value record = commentRecord(row);
    // A comment's replies are read afresh: the threads that calls share are those of versions.
    record.set("children", threads(id, Comments::WithReplies, nullptr));
    return record;
}

// A second copy in one answer is a clone of the first, whose fields' names its encodings take.
template <class Build>
Value Records::sharedRecord(const SharedRecords::Stamp& stamp, std::uint64_t key, Build build) const {
    const int held = _recordsHeld[stamp.shared][key]++;
    const std::optional<Value> first = stamp.find(_db, key);
    if (held == 0 && first)
        return *first;
    if (held == 1) {
        if (std::optional<Value> second = stamp.find(_db, key | 1))
            return *second;
    }
    Value record = first ? first->clone() : build();
    if (held < 2)
        stamp.keep(_db, held == 0 ? key : key | 1, record, std::nullopt, first ? &*first : nullptr);
    return record;
}

// The first and the second that an answer holds are kept with what they show, and each grows from its own kept for an
// earlier state of the key, so that the two share nothing and neither is copied whole. The second is a copy of the
// first only where it has nothing of its own to grow from.
// What a whole build holds is sized once, for both copies, and a grown one's carried on from the kept one's.
template <class Removals, class Grow>
Value Records::grownRecord(const SharedRecords::Stamp& stamp, std::uint64_t key, Removals removals, Grow grow,
                           bool alike) const {
    const int held = _recordsHeld[stamp.shared][key]++;
    SharedRecords::Extent extent;
    if (held > 1) {
        const std::optional<Value> first = stamp.find(_db, key);
        return first ? first->clone() : grow(nullptr, extent);
    }
    const std::uint64_t copyKey = held == 0 ? key : key | 1;
    if (std::optional<Value> found = stamp.find(_db, copyKey))
        return *found;
    extent.removals = removals();
    auto& grownFirst = _grownFirst[stamp.shared];
    const auto built = grownFirst.find(key);
    Value record;
    // A record whose fields' names are known to be those of one kept, in the same order.
    std::optional<Value> like;
    if (const auto earlier = stamp.earlier(_db, copyKey); earlier && earlier->extent.removals == extent.removals) {
        extent.last = earlier->extent.last;
        extent.size = alike ? earlier->extent.size : 0;
        record = grow(&earlier->record, extent);
        if (alike && earlier->record.size())
            like = earlier->record;
    } else if (std::optional<Value> first =
                   held == 1 && built != grownFirst.end() ? stamp.find(_db, key) : std::nullopt) {
        extent = built->second;
        record = first->clone();
        like = std::move(first);
    } else {
        record = grow(nullptr, extent);
        if (stamp.holds(_db))
            extent.size = SharedRecords::sizeOf(record);
    }
    if (held == 0)
        grownFirst.emplace(key, extent);
    stamp.keep(_db, copyKey, record, extent, like ? &*like : nullptr);
    return record;
}

// The threads of an opened file change far less often than it is opened, so that they are built once for the calls
// that read the same state of the version's comments and their authors: a comment on one file leaves the threads of
// every other shared. An opened file holds its first version's threads twice, as its own and as the version's. The
// key holds the version above its two lowest bits (`THREADS_STATE`). A comment only added moves that state but leaves
// the version's count of removals and changes in place, so that the threads kept for the state before grow by the
// comments after their last, as a board's drawings grow by its strokes.
Value Records::comments(Id parent, Comments depth) const {
    if (!_shared)
        return threads(parent, depth, nullptr);
    const std::uint64_t key = static_cast<std::uint64_t>(parent) << 2 | (depth == Comments::OfFiles ? 2 : 0);
    return grownRecord(
        _shared->threads, key,
        [&] {
            return static_cast<std::int64_t>(_db.id("SELECT removed FROM thread_states WHERE version_id = ?", parent));
        },
        [&](const Value* kept, SharedRecords::Extent& extent) {
            return kept ? grownThreads(*kept, parent, depth, extent) : threads(parent, depth, &extent);
        },
        true);
}

// A thread is read in one statement, its authors with it, and put together here: a reply's id is always higher than
// that of the comment it answers, so that in the order of ids every comment comes before its replies.
Value Records::threads(Id parent, Comments depth, SharedRecords::Extent* extent) const {
    const std::vector<Row> rows =
        depth == Comments::OfFiles
            ? _db.rows(concat("SELECT ", COMMENT_COLUMNS,
                              " WHERE items.parent_id = ? AND items.kind = 'comment' ORDER BY items.id"),
                       parent)
            : _db.rows(concat("WITH RECURSIVE thread(id) AS (SELECT id FROM items WHERE parent_id = ? AND "
                              "kind = 'comment' UNION ALL SELECT items.id FROM items JOIN thread ON "
                              "items.parent_id = thread.id WHERE items.kind = 'comment') SELECT ",
                              COMMENT_COLUMNS, " JOIN thread USING (id) ORDER BY items.id"),
                       parent);
    SharedRecords::Extent counted;
    return placed(Value::list(), parent, rows, extent ? *extent : counted);
}

// The comments after the last that the threads kept show, each at the end of the list that it belongs to, as a whole
// build puts them: ids only grow (`items` numbers them with AUTOINCREMENT), so that they come after all that are
// there. Every comment names its version (`comments.version_id`), at any depth, and both statements read the range of
// ids after the last in an index of the version's comments or of the version's children.
Value Records::grownThreads(const Value& kept, Id parent, Comments depth, SharedRecords::Extent& extent) const {
    const bool replies = depth == Comments::WithReplies;
    const std::vector<Row> rows =
        _db.rows(concat("SELECT ", COMMENT_COLUMNS, " WHERE items.kind = 'comment' AND ",
                        replies ? "comments.version_id = ?1 AND comments.id > ?2 ORDER BY comments.id"
                                : "items.parent_id = ?1 AND items.id > ?2 ORDER BY items.id"),
                 parent, extent.last);
    return placed(kept, parent, rows, extent);
}

// The new threads share the comments of the kept ones, which nothing changes, but for each top comment that a reply
// reaches, which is a copy: cloning all of them was most of an opening after a comment on a file of some hundred. A
// comment whose thread is not there (one that answers a comment removed) is left out, as the whole build leaves it.
// What the threads hold in memory, where the kept ones' is known, grows by what each comment placed holds, its clones'
// taking the place of what they copy.
Value Records::placed(const Value& kept, Id parent, const std::vector<Row>& rows, SharedRecords::Extent& extent) const {
    Value list = Value::list();
    for (const Value& comment : kept.items())
        list.push(comment);
    // Where the replies go: each comment's list of them, by its id, among the comments added and in the copies of the
    // threads that replies reach; and the top comment of each comment kept, found once a reply needs it.
    std::unordered_map<Id, Value> repliesOf;
    std::unordered_map<Id, std::size_t> topOf;
    for (const Row& row : rows) {
        extent.last = row.id();
        Value comment = commentRecord(row);
        const std::size_t added = extent.size ? SharedRecords::sizeOf(comment) : 0;
        const Id answered = row.id("parent_id");
        if (answered == parent) {
            repliesOf.emplace(row.id(), comment["children"]);
            list.push(std::move(comment));
            extent.size += added;
            continue;
        }
        auto thread = repliesOf.find(answered);
        if (thread == repliesOf.end()) {
            if (topOf.empty())
                eachComment(kept, [&](const Value& each, std::size_t top) { topOf.emplace(each["id"].toId(), top); });
            const auto top = topOf.find(answered);
            if (top == topOf.end())
                continue;
            Value copy = list[top->second].clone();
            list.setAt(top->second, copy);
            eachComment(Value::list({copy}), [&](const Value& each, std::size_t) {
                repliesOf.emplace(each["id"].toId(), each["children"]);
            });
            thread = repliesOf.find(answered);
        }
        const Value children = comment["children"];
        thread->second.push(std::move(comment));
        repliesOf.emplace(row.id(), children);
        extent.size += added;
    }
    return list;
}

Value Records::note(Id id) const {
    return note(existing(_db.row("SELECT * FROM notes WHERE id = ?", id)));
}

Value Records::note(const Row& row) const {
    Value record = Value::record({{"itemType", "note"},
                                  {"name", row.text("name")},
                                  {"creator", user(row.id("creator_id"))},
                                  {"date", row.integer("created")}});
    for (const char* key : {"id", "creator_id", "color", "font_size", "x", "y", "width", "height"})
        record.set(key, row.number(key));
    return record;
}

Value Records::arrow(Id id) const {
    return arrow(existing(_db.row("SELECT * FROM arrows WHERE id = ?", id)));
}

Value Records::arrow(const Row& row) const {
    Value record = Value::record({{"creator", user(row.id("creator_id"))}, {"date", row.integer("created")}});
    for (const char* key : {"id", "creator_id", "x1", "y1", "x2", "y2"})
        record.set(key, row.number(key));
    return record;
}

// The strokes of a board that is drawn on come some times a second, and its openings more often still, so that they
// are built once for the calls that read the same state of the board's strokes (`DRAWINGS_STATE`). A stroke only
// added moves that state too, but leaves the board's count of removals: the drawings kept for the state before grow
// by the strokes after their last, rather than being read again whole, and show them in the same order, since ids
// only grow.
Value Records::drawings(Id board) const {
    const auto grow = [&](const Value* kept, SharedRecords::Extent& extent) {
        Value drawings = kept ? kept->clone() : Value::record();
        for (const Row& row : _db.rows("SELECT id, frame, text FROM strokes WHERE board_id = ? AND id > ? ORDER BY id",
                                       board, extent.last)) {
            addToFrame(drawings, row, row.text("text"));
            extent.last = row.integer("id");
        }
        return drawings;
    };
    if (!_shared) {
        SharedRecords::Extent extent;
        return grow(nullptr, extent);
    }
    return grownRecord(
        _shared->drawings, static_cast<std::uint64_t>(board) << 2,
        [&] {
            return static_cast<std::int64_t>(_db.id("SELECT removed FROM drawing_states WHERE board_id = ?", board));
        },
        grow);
}

// Every author of a comment on the file joins its participants, so that the busy file's list grows with its members,
// and every opening read and built all of them.
Value Records::responders(Id task) const {
    const auto build = [&] {
        Value list = Value::list();
        for (const Row& user : _db.rows("SELECT id, name, color FROM responders JOIN users ON id = user_id "
                                        "WHERE task_id = ? ORDER BY responders.rowid",
                                        task))
            list.push(
                Value::record({{"id", user.id()}, {"name", user.text("name")}, {"color", user.integer("color")}}));
        return list;
    };
    return _shared ? sharedRecord(_shared->responders, static_cast<std::uint64_t>(task) << 2, build) : build();
}

void Records::addAnnotations(Value& record, Id board) const {
    Value arrows = Value::record();
    for (const Row& row : _db.rows("SELECT * FROM arrows WHERE board_id = ? ORDER BY id", board))
        addToFrame(arrows, row, arrow(row));
    Value notes = Value::record();
    for (const Row& row : _db.rows("SELECT * FROM notes WHERE board_id = ? ORDER BY id", board))
        addToFrame(notes, row, note(row));
    record.set("drawings", drawings(board));
    record.set("arrows", arrows);
    record.set("notes", notes);
}

} // namespace qb::service
