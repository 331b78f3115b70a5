// Encodings of lists and records that no longer change, kept beside them for the writers that meet them again.
#pragma once

#include "wire/amf3.h"

#include <memory>
#include <mutex>

namespace qb {

/// The encodings of a list or record that no longer changes, each for the sizes of the reader's tables at the point
/// where a writer met it (`Amf3Writer`): a record that many answers share is encoded once for all of those that meet
/// it at the same sizes, which the same answer to another viewer mostly does. Safe on any thread.
class Amf3Pieces final : public Value::Keeping {
public:
    /// A value encoded apart. Its references point at entries from `at` on, those that it adds itself.
    struct Piece {
        Amf3Tables at;
        Amf3Tables adds;
        /// The levels of lists and records that it holds, its own included.
        int height = 0;
        Bytes bytes;
    };

    /// Keeps encodings of `value` beside it from now on, for as long as it lives; it must not change any more.
    static void offer(const Value& value);

    std::shared_ptr<const Piece> find(const Amf3Tables& at) const;
    /// In place of the one used least lately, past `MOST_PIECES`.
    void keep(std::shared_ptr<const Piece> piece);

private:
    /// An answer to one viewer meets a record at other sizes than one to another only where what it holds before the
    /// record counts otherwise, such as a fetched place in which the viewer's own record, with his settings, comes
    /// before some of the members and after the others.
    static constexpr std::size_t MOST_PIECES = 4;

    mutable std::mutex _lock;
    /// The one used latest last.
    mutable std::vector<std::shared_ptr<const Piece>> _pieces;
};

} // namespace qb
