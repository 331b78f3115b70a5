// Encodings of lists and records that no longer change, kept beside them for the writers that meet them again.
#pragma once

#include "wire/amf3.h"

#include <memory>
#include <mutex>

namespace qb {

/// The encodings of a list or record that no longer changes, each for the numbers of the names of its fields in the
/// reader's table where a writer met it (`Amf3Writer`): a record that many answers share is encoded once for all of
/// those that meet it so, wherever in the answer they meet it, which the same answer to another viewer mostly does.
/// They hold no more memory than their room, its own list of names included. Safe on any thread.
class Amf3Pieces final : public Value::Keeping {
public:
    /// The number of a name that the reader's table does not hold.
    static constexpr std::size_t UNKNOWN = SIZE_MAX;

    /// A value encoded apart. Its references point at entries from `at` on, those that it adds itself, and at the
    /// names of its fields that the reader's table held already; a writer whose tables hold other sizes numbers the
    /// former from its own.
    struct Piece {
        Amf3Tables at;
        /// For each of `names()`, its number in the reader's table, or `UNKNOWN`.
        std::vector<std::size_t> numbers;
        /// Those of `names()` that it writes whole, by their index, with their places among the texts that it adds.
        std::vector<std::pair<std::size_t, std::size_t>> namesWritten;
        Amf3Tables adds;
        /// The levels of lists and records that it holds, its own included.
        int height = 0;
        Bytes bytes;
        /// Its references to its own entries, in the order of their offsets.
        std::vector<Amf3Reference> references;
    };

    /// Keeps encodings of `value` beside it from now on, for as long as it lives, in `room` bytes, unless that is too
    /// little for any; it must not change any more. Where `like` keeps encodings and the fields of `value` have the
    /// same names in the same order as its own, at every depth, `value` takes its list of names rather than walk for
    /// them.
    static void offer(const Value& value, std::size_t room = SIZE_MAX, const Value* like = nullptr);

    Amf3Pieces(const Value& value, std::size_t room);
    Amf3Pieces(std::shared_ptr<const Amf3Names> names, std::size_t room);

    /// The names of the value's fields at every depth, each once, in the order first met, up to `MOST_NAMES`: those
    /// that one record after another of an answer repeats, such as a member's.
    const Amf3Names& names() const { return *_names; }
    /// The encoding for a reader whose tables hold `at` and these `numbers` of the names; or else one for the same
    /// numbers at other sizes, whose references to its own entries a writer numbers from its own; or none.
    std::shared_ptr<const Piece> find(const Amf3Tables& at, const std::vector<std::size_t>& numbers) const;
    /// In place of those used least lately, past `MOST_PIECES` or past the room, those for the same numbers first; not
    /// at all if it is larger.
    void keep(std::shared_ptr<const Piece> piece);
    /// What the encodings kept hold in memory, with the list of names.
    std::size_t bytes() const;

private:
    /// An answer to one viewer meets a record at other sizes than one to another where what it holds before the
    /// record counts otherwise, such as a fetched place in which the viewer's own record, with his settings, comes
    /// before some of the members and after the others, or an opened file whose thread has grown since; and with other
    /// numbers of its names only where what it holds before names them otherwise.
    static constexpr std::size_t MOST_PIECES = 4;
    /// Each is looked up wherever the value is written; a board's strokes are named by their frames, which have no
    /// bound of their own.
    static constexpr std::size_t MOST_NAMES = 64;

    std::size_t namesBytes() const;

    std::shared_ptr<const Amf3Names> _names;
    /// What the encodings may hold, once `_names` have taken theirs.
    std::size_t _room = 0;
    mutable std::mutex _lock;
    /// The one used latest last.
    mutable std::vector<std::shared_ptr<const Piece>> _pieces;
    /// What `_pieces` hold.
    std::size_t _bytes = 0;
};

} // namespace qb
