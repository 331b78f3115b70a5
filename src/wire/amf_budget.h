#pragma once

#include "wire/bytes.h"

namespace qb {

inline constexpr int MAX_AMF_DEPTH = 64;

/// Keeps what is decoded from one input small, shallow and free of cycles; throws `WireError` otherwise.
///
/// A reference counts as a full copy of its target, because that is what it costs whoever walks the result.
class AmfBudget {
public:
    /// A place in a format's table of values that may be referred to.
    struct Entry {
        Value value;
        std::size_t weight = 0;
        int height = 0;
        bool complete = false;
    };
    using Table = std::vector<Entry>;

    explicit AmfBudget(std::size_t inputSize);

    void chargeValue();
    std::string chargeText(std::string_view text);

    /// Runs `read` one level deeper, and enters its result at the place in `table` that is next now.
    template <class Read> Value define(Table& table, Read read) {
        const Opening opening = open(table);
        return close(table, opening, read());
    }
    Value refer(const Table& table, std::size_t index);

private:
    struct Opening {
        std::size_t index;
        std::size_t spent;
        int deepest;
    };

    Opening open(Table& table);
    Value close(Table& table, const Opening& opening, Value value);
    void charge(std::size_t weight);
    void reach(int depth);

    std::size_t _allowance;
    std::size_t _spent = 0;
    int _depth = 0;
    int _deepest = 0;
};

} // namespace qb
