#pragma once

namespace qb {

/// An account's clock format, by the service's number. The 24-hour clock also puts the day before the month.
enum class TimeFormatType { HOURS_12 = 0, HOURS_24 = 1 };

} // namespace qb
