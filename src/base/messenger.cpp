/*
 * Creates the shared event bus on first use and keeps it.
 */
#include "base/messenger.h"

namespace qb {

namespace {
class Bus : public EventDispatcher {};
} // namespace

EventDispatcher& Messenger::bus() {
    static const Ref<Bus> bus = make<Bus>();
    return *bus;
}

} // namespace qb
