/*
 * Holds the single shared mirror, built empty on first use.
 */
#include "features/calendar/calendar_mirror.h"

namespace qb {

CalendarMirror& CalendarMirror::installed() {
    static CalendarMirror mirror;
    return mirror;
}

} // namespace qb
