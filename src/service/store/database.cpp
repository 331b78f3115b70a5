#include "service/store/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace qb::service {
namespace {

constexpr int BUSY_TIMEOUT_MS = 20000;
// SQLite's own mark for copying the log into the store.
constexpr int CHECKPOINT_FRAMES = 1000;

thread_local ChangeWatch* watching = nullptr;

// Before the first connection. SQLite counts every block that it takes and gives back under one lock of the whole
// process, for figures that nothing here reads: every reader's every statement took it several times.
void configureSqlite() {
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

} // namespace

/// Copies the writer's log into the store on a thread and a connection of its own. SQLite would copy it in the commit
/// that passes the mark, on the writer, and that copy syncs the log and the store to disk: while a backup or another
/// program writes a lot, a sync takes up to a second, for which the writer's lock held every write. Beside it, in
/// SQLite's passive copy, the writer goes on adding to the log, and its commits sync nothing.
class LogCopier {
public:
    explicit LogCopier(std::string path)
        : _path(std::move(path)), _thread([this](std::stop_token stop) { run(stop); }) {}
    LogCopier(const LogCopier&) = delete;
    ~LogCopier() {
        _thread.request_stop();
        _wake.notify_one();
    }

    void request() {
        {
            const std::scoped_lock lock(_lock);
            _due = true;
        }
        _wake.notify_one();
    }

    /// Asks for a copy and waits until one that began after the asking is over.
    void copy() {
        std::unique_lock lock(_lock);
        const std::uint64_t asked = ++_asked;
        _due = true;
        _wake.notify_one();
        _copied.wait(lock, [&] { return _finished >= asked || !_running; });
    }

    /// Waits for the copy in progress and holds the next one back: SQLite's restart of the log finds the lock that a
    /// copy takes and fails at once, without waiting, and the copier is at work nearly all the time the writes go on.
    [[nodiscard]] std::unique_lock<std::mutex> hold() { return std::unique_lock(_copying); }

private:
    void run(std::stop_token stop) {
        sqlite3* opened = nullptr;
        const int result =
            sqlite3_open_v2(_path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(opened, sqlite3_close_v2);
        // A read opens the log, which a copy needs.
        std::unique_lock lock(_lock);
        if (result != SQLITE_OK ||
            sqlite3_exec(opened, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr)) {
            _running = false;
            _copied.notify_all();
            return;
        }
        while (_wake.wait(lock, stop, [this] { return _due; })) {
            _due = false;
            const std::uint64_t taken = _asked;
            lock.unlock();
            // Whatever a copy leaves, because reads still use it or it failed, the next commit past the mark asks
            // again.
            {
                const std::scoped_lock copying(_copying);
                sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            lock.lock();
            _finished = taken;
            _copied.notify_all();
        }
        _running = false;
        _copied.notify_all();
    }

    const std::string _path;
    std::mutex _lock;
    std::mutex _copying;
    std::condition_variable_any _wake;
    std::condition_variable _copied;
    bool _due = false;
    bool _running = true;
    // The copies asked for by `copy`, and the last of them that a finished copy began after.
    std::uint64_t _asked = 0;
    std::uint64_t _finished = 0;
    std::jthread _thread;
};

// Counts the rows that change in the tables that records are built from (`SharedRecords`), and notes the sessions that
// change (`SessionTable`). SQLite calls it for every row that a statement, a trigger or a foreign key's action changes
// in a table with row ids.
void Database::afterRowChange(void* db, int, const char*, const char* table, long long row) {
    Database& writer = *static_cast<Database*>(db);
    auto& changes = writer._rowChanges;
    const std::string_view name(table);
    if (name == "sessions")
        writer._changedSessions.push_back(static_cast<Id>(row));
    if (name == "users")
        ++changes[static_cast<std::size_t>(Database::Counted::Users)];
    if (name == "users" || name == "comments" || name == "thread_states")
        ++changes[static_cast<std::size_t>(Database::Counted::Threads)];
    if (name == "strokes")
        ++changes[static_cast<std::size_t>(Database::Counted::Drawings)];
    if (name == "users" || name == "responders" || name == "responder_states")
        ++changes[static_cast<std::size_t>(Database::Counted::Responders)];
    if (name == "users" || name == "member_states")
        ++changes[static_cast<std::size_t>(Database::Counted::Members)];
}

namespace {

struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
    int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
    int operator()(std::string_view text) const {
        return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
};

} // namespace

const Row::Cell& Row::cell(std::string_view column) const {
    for (std::size_t i = 0; _columns && i < _columns->size(); ++i) {
        if ((*_columns)[i] == column)
            return cells()[i];
    }
    throw std::logic_error("The row has no column " + std::string(column));
}

std::int64_t Row::integer(std::string_view column) const {
    const Cell& found = cell(column);
    if (const auto* whole = std::get_if<std::int64_t>(&found))
        return *whole;
    const auto* real = std::get_if<double>(&found);
    return real ? static_cast<std::int64_t>(*real) : 0;
}

double Row::number(std::string_view column) const {
    const auto* real = std::get_if<double>(&cell(column));
    return real ? *real : static_cast<double>(integer(column));
}

std::string Row::text(std::string_view column) const {
    const Cell& found = cell(column);
    if (const auto* text = std::get_if<std::string>(&found))
        return *text;
    return found.index() == 0 ? std::string() : std::to_string(integer(column));
}

ChangeWatch::ChangeWatch(bool reading) : _outer(watching), _reading(reading) {
    watching = this;
}

ChangeWatch::~ChangeWatch() {
    watching = _outer;
}

void ChangeWatch::noteChange() {
    if (!watching)
        return;
    if (watching->_reading)
        throw ChangeInRead{};
    watching->_changed = true;
}

Database::Database(const std::string& path, Use use) : _use(use), _connection(nullptr, sqlite3_close_v2) {
    configureSqlite();
    sqlite3* connection = nullptr;
    // A connection serves one thread at a time, so SQLite need not take its own lock around every step and column.
    const int result = sqlite3_open_v2(path.c_str(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    _connection.reset(connection);
    if (result != SQLITE_OK)
        fail("opening " + path);
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    runScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
    if (isReader())
        runScript("PRAGMA query_only = ON");
    else {
        sqlite3_wal_hook(connection, afterCommit, this);
        sqlite3_update_hook(connection, afterRowChange, this);
    }
}

Database::~Database() = default;

// In place of SQLite's own copy of the log into the store after a commit; notes how long the log has grown for
// `restartLog`.
int Database::afterCommit(void* db, sqlite3* connection, const char*, int frames) {
    Database& writer = *static_cast<Database*>(db);
    writer._logFrames = frames;
    if (frames >= CHECKPOINT_FRAMES) {
        if (!writer._logCopier)
            writer._logCopier = std::make_unique<LogCopier>(sqlite3_db_filename(connection, "main"));
        writer._logCopier->request();
    }
    return SQLITE_OK;
}

void Database::runScript(const std::string& sql) {
    if (sqlite3_exec(_connection.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("running a script");
}

const Database::Prepared& Database::prepared(std::string_view sql) {
    if (const auto known = _prepared.find(sql); known != _prepared.end())
        return known->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr))
        fail(sql);
    auto columns = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        columns->emplace_back(sqlite3_column_name(statement, i));
    return _prepared.emplace(sql, Prepared{{statement, sqlite3_finalize}, std::move(columns)}).first->second;
}

std::vector<Id> Database::takeChangedSessions() {
    std::vector<Id> changed = std::move(_changedSessions);
    _changedSessions.clear();
    std::ranges::sort(changed);
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

std::vector<Row> Database::execute(std::string_view sql, std::initializer_list<Parameter> parameters) {
    if (std::exchange(_beginPending, false))
        execute("BEGIN", {});
    const Prepared& found = prepared(sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> running(found.statement.get(), sqlite3_reset);
    if (!sqlite3_stmt_readonly(running.get()))
        ++_writesTried;
    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(running.get()))
        throw std::logic_error("Wrong number of parameters for " + std::string(sql));
    int index = 0;
    for (const Parameter& parameter : parameters) {
        if (std::visit(Binder{running.get(), ++index}, parameter.value) != SQLITE_OK)
            fail(sql);
    }

    // The cells of all the rows, one row after another, in one block that the rows share, where a block for each row
    // was most of the blocks that a call took and gave back: 300 users' records in a start-up record, 300 rows.
    std::vector<Row::Cell> cells;
    std::size_t count = 0;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(running.get())) == SQLITE_ROW) {
        readCells(found, cells);
        ++count;
    }
    if (result != SQLITE_DONE)
        fail(sql);
    std::vector<Row> rows(count);
    if (count == 1)
        rows.front()._cells = std::move(cells);
    const auto shared = count > 1 ? std::make_shared<const std::vector<Row::Cell>>(std::move(cells)) : nullptr;
    for (std::size_t index = 0; index < count; ++index) {
        rows[index]._columns = found.columns;
        rows[index]._shared = shared;
        rows[index]._first = index * found.columns->size();
    }
    return rows;
}

void Database::readCells(const Prepared& prepared, std::vector<Row::Cell>& cells) {
    sqlite3_stmt* statement = prepared.statement.get();
    const int columns = static_cast<int>(prepared.columns->size());
    if (cells.empty())
        cells.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        Row::Cell& cell = cells.emplace_back();
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_INTEGER) {
            cell = static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        } else if (type == SQLITE_FLOAT) {
            cell = sqlite3_column_double(statement, column);
        } else if (type != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            cell.emplace<std::string>(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
    }
}

std::optional<Row> Database::firstOf(std::vector<Row> rows) {
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

std::vector<Id> Database::idsOf(const std::vector<Row>& rows) {
    std::vector<Id> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows)
        ids.push_back(row.id(row._columns->front()));
    return ids;
}

int Database::changedRows() const {
    return sqlite3_changes(_connection.get());
}

void Database::copyLogAside() {
    if (_logCopier)
        _logCopier->copy();
}

void Database::restartLog() {
    std::unique_lock<std::mutex> copying;
    if (_logCopier)
        copying = _logCopier->hold();
    if (sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK)
        _logFrames = 0;
}

Id Database::insertedId() const {
    return static_cast<Id>(sqlite3_last_insert_rowid(_connection.get()));
}

void Database::fail(std::string_view doing) const {
    if (isReader() && sqlite3_errcode(_connection.get()) == SQLITE_READONLY)
        throw ChangeInRead{};
    throw std::runtime_error(std::string(sqlite3_errmsg(_connection.get())) + " (" + std::string(doing) + ")");
}

Transaction::Transaction(Database& db) : _db(db) {
    if (_db.isReader())
        _db._beginPending = true;
    else
        _db.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (_committed || std::exchange(_db._beginPending, false))
        return;
    try {
        _db.run("ROLLBACK");
    } catch (const std::runtime_error&) {
        // After some failures, such as a full disk, SQLite has rolled back by itself.
    }
}

void Transaction::commit() {
    if (!std::exchange(_db._beginPending, false))
        _db.run("COMMIT");
    _committed = true;
}

} // namespace qb::service
