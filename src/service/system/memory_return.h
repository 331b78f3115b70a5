// Giving the heaps' free pages back to the system after a burst of calls.
#pragma once

#include <cstddef>
#include <stop_token>

namespace qb::service {

/// A body of this size or more, read or written, leaves as much free in the heaps behind it.
constexpr std::size_t LARGE_BODY = 1 << 20;

/// Tells that a call read or wrote a body of this many bytes. Nearly always one load of a flag that a look of
/// `returnMemory` cleared, and a store once after each look.
void noteCall(std::size_t bodyBytes);

/// Until stopped, gives back what the heaps hold free, below their tops too, once a second has gone by without calls
/// after some came, and within a second of a large body while calls go on. A burst leaves free blocks behind blocks
/// still in use, which no bar of the allocator gives back; the busy path pays nothing for it.
void returnMemory(const std::stop_token& stop);

} // namespace qb::service
