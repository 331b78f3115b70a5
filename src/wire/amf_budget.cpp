/*
 * Meters one decode: each charge adds to a running total that is never lowered, and each level
 * opened is checked against the depth limit. `open` and `close` bracket the reading of one list or
 * record; in between its table entry stands incomplete, which is how `refer` catches a cycle.
 */
#include "wire/amf_budget.h"

namespace qb {

namespace {

constexpr std::size_t MEGABYTE = 1 << 20;
constexpr std::size_t BASE_ALLOWANCE = 16 * MEGABYTE;
constexpr std::size_t MAX_ALLOWANCE = 256 * MEGABYTE;
constexpr std::size_t ALLOWANCE_PER_BYTE = 64;

} // namespace

// An input of 1,000 bytes may spend 16 MiB plus 64,000 bytes; from 3,932,160 bytes on, the cap of
// 256 MiB holds.
AmfBudget::AmfBudget(std::size_t inputSize)
    : _allowance(std::min(MAX_ALLOWANCE, BASE_ALLOWANCE + ALLOWANCE_PER_BYTE * inputSize)) {}

void AmfBudget::chargeValue() {
    charge(sizeof(Value));
}

std::string AmfBudget::chargeText(std::string_view text) {
    charge(text.size());
    return std::string(text);
}

Value AmfBudget::refer(const Table& table, std::size_t index) {
    if (index >= table.size())
        throw WireError("a reference points at nothing");
    const Entry& entry = table[index];
    if (!entry.complete)
        throw WireError("a value contains itself");
    charge(entry.weight);
    reach(_depth + entry.height);
    return entry.value;
}

AmfBudget::Opening AmfBudget::open(Table& table) {
    // `_deepest` restarts at zero to measure this value alone; `close` merges the outer mark back
    // in.
    const Opening opening{table.size(), _spent, std::exchange(_deepest, 0)};
    charge(sizeof(Entry));
    reach(++_depth);
    table.emplace_back();
    return opening;
}

Value AmfBudget::close(Table& table, const Opening& opening, Value value) {
    --_depth;
    // Found by index, since nested reads may have reallocated the table.
    table[opening.index] = {value, _spent - opening.spent, _deepest - _depth, true};
    reach(opening.deepest);
    return value;
}

void AmfBudget::charge(std::size_t weight) {
    _spent += weight;
    if (_spent > _allowance)
        throw WireError("a value is too large");
}

void AmfBudget::reach(int depth) {
    if (depth > MAX_AMF_DEPTH)
        throw WireError("a value is nested too deeply");
    _deepest = std::max(_deepest, depth);
}

} // namespace qb
