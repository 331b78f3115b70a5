// One connection to the SQLite store. Statements take bound parameters and are prepared once.
#pragma once

#include "base/value.h"

#include <array>
#include <concepts>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qb::service {

class LogCopier;

/// A value bound to a "?" of a statement.
struct Parameter {
    Parameter(std::nullopt_t) {}
    Parameter(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    Parameter(double number) : value(number) {}
    Parameter(const char* text) : value(std::string_view(text)) {}
    Parameter(std::string_view text) : value(text) {}
    Parameter(const std::string& text) : value(std::string_view(text)) {}
    template <class Enum>
    requires std::is_enum_v<Enum> Parameter(Enum constant) : value(static_cast<std::int64_t>(constant)) {}

    std::variant<std::monostate, std::int64_t, double, std::string_view> value;
};

/// Binds 0 as NULL, for a column that refers to another table.
inline Parameter orNull(Id id) {
    return id ? Parameter(id) : Parameter(std::nullopt);
}

/// One row of a result, read by column name. NULL reads as 0, false or the empty text.
class Row {
public:
    std::int64_t integer(std::string_view column) const;
    double number(std::string_view column) const;
    std::string text(std::string_view column) const;
    Id id(std::string_view column = "id") const { return static_cast<Id>(integer(column)); }
    bool flag(std::string_view column) const { return integer(column) != 0; }
    bool isNull(std::string_view column) const { return cell(column).index() == 0; }

private:
    friend class Database;
    using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

    const Cell& cell(std::string_view column) const;
    const Cell* cells() const { return _shared ? _shared->data() + _first : _cells.data(); }

    std::shared_ptr<const std::vector<std::string>> _columns;
    /// A row alone holds its cells; the rows of a longer result share one block of them all, each from `_first`.
    std::vector<Cell> _cells;
    std::shared_ptr<const std::vector<Cell>> _shared;
    std::size_t _first = 0;
};

/// A change tried where only reading is allowed: a write on a reader connection, or a change of the service's shared
/// state while a read runs on this thread. It is no `std::exception`, so that no handler takes it for a failure of its
/// own and carries on without the change.
struct ChangeInRead {};

/// What the work on this thread may change beside the store. While a read runs, `noteChange` throws `ChangeInRead`;
/// while a write runs, it records that the work changed something.
class ChangeWatch {
public:
    explicit ChangeWatch(bool reading);
    ChangeWatch(const ChangeWatch&) = delete;
    ~ChangeWatch();

    bool changed() const { return _changed; }
    /// For every change of shared state outside the store that outlives the work.
    static void noteChange();

private:
    ChangeWatch* const _outer;
    const bool _reading;
    bool _changed = false;
};

/// For one thread at a time. Every failure throws.
class Database {
    friend class Transaction;

public:
    enum class Use {
        /// The one connection that writes; its transactions take the store's write lock as they begin.
        Writer,
        /// Reads in snapshots of what was committed, beside the writer; a write throws `ChangeInRead`.
        Reader,
    };

    explicit Database(const std::string& path, Use use = Use::Writer);
    ~Database();

    bool isReader() const { return _use == Use::Reader; }
    /// Statements run since it was opened that may change the store, whether or not they found anything to change.
    std::uint64_t writesTried() const { return _writesTried; }
    /// Rows that this connection has inserted, changed or deleted since it was opened, rolled back or not, in the
    /// tables that a kind of record reads.
    enum class Counted {
        /// `users`
        Users,
        /// `comments`, `users` and `thread_states`, which the triggers move for every change of a comment's item: what
        /// a thread of comments shows, and not the other items, whose renames and moves leave the threads as they were.
        Threads,
        /// `strokes`: the drawings of a board.
        Drawings,
        /// `responders`, `users` and `responder_states`: a file's participants.
        Responders,
        /// `users` and `member_states`: a place's members. `members` has no row ids, so its changes count by the
        /// state that each of them moves on.
        Members,
    };
    std::uint64_t rowChanges(Counted tables) const { return _rowChanges[static_cast<std::size_t>(tables)]; }
    /// The rows of `sessions` that this writer has inserted, changed or deleted, by any statement or cascade, since it
    /// was last asked, rolled back or not; each once.
    std::vector<Id> takeChangedSessions();
    /// The length of the log after the last commit of a writer, in pages. A writer's `LogCopier` copies it into the
    /// store beside the writes, but SQLite starts it again from its beginning only at a write that finds it all copied
    /// and no read using it.
    int logFrames() const { return _logFrames; }
    /// Copies the log into the store as far as the reads let it, on the writer's `LogCopier` and without this
    /// connection, so that it may run while another thread writes: the copy under way, if any, and then one of what
    /// is left. Waits for them; does nothing before the log first passed the copier's mark.
    void copyLogAside();
    /// Copies the whole log into the store and starts it again, once no read is using it. A failure leaves the log
    /// as it was, to be tried again after a later commit.
    void restartLog();

    /// Returns the number of rows changed.
    int run(std::string_view sql, const auto&... parameters) {
        execute(sql, {parameters...});
        return changedRows();
    }
    /// Returns the new row's id.
    Id insert(std::string_view sql, const auto&... parameters) {
        execute(sql, {parameters...});
        return insertedId();
    }
    std::vector<Row> rows(std::string_view sql, const auto&... parameters) { return execute(sql, {parameters...}); }
    std::optional<Row> row(std::string_view sql, const auto&... parameters) {
        return firstOf(execute(sql, {parameters...}));
    }
    /// The first column of every row.
    std::vector<Id> ids(std::string_view sql, const auto&... parameters) {
        return idsOf(execute(sql, {parameters...}));
    }
    /// The first column of the first row, or 0.
    Id id(std::string_view sql, const auto&... parameters) {
        const std::vector<Id> found = ids(sql, parameters...);
        return found.empty() ? 0 : found.front();
    }
    bool exists(std::string_view sql, const auto&... parameters) { return !execute(sql, {parameters...}).empty(); }

    /// Several statements without parameters.
    void runScript(const std::string& sql);

private:
    struct Prepared {
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
        std::shared_ptr<const std::vector<std::string>> columns;
    };

    std::vector<Row> execute(std::string_view sql, std::initializer_list<Parameter> parameters);
    const Prepared& prepared(std::string_view sql);
    int changedRows() const;
    Id insertedId() const;
    [[noreturn]] void fail(std::string_view doing) const;
    static int afterCommit(void* db, sqlite3* connection, const char* database, int frames);
    static void afterRowChange(void* db, int operation, const char* database, const char* table, long long row);
    /// Adds the cells of the row that the statement stands on.
    static void readCells(const Prepared& prepared, std::vector<Row::Cell>& cells);
    static std::optional<Row> firstOf(std::vector<Row> rows);
    static std::vector<Id> idsOf(const std::vector<Row>& rows);

    const Use _use;
    std::uint64_t _writesTried = 0;
    std::array<std::uint64_t, 5> _rowChanges{};
    std::vector<Id> _changedSessions;
    /// A reader's transaction begins at its first statement, so that work that reads nothing takes no snapshot.
    bool _beginPending = false;
    int _logFrames = 0;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    std::map<std::string, Prepared, std::less<>> _prepared;
    /// The writer's, from its first commit past the mark; it goes before the connection.
    std::unique_ptr<LogCopier> _logCopier;
};

/// Undoes everything since its construction unless it was committed. On a reader it holds one snapshot throughout.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& _db;
    bool _committed = false;
};

} // namespace qb::service
