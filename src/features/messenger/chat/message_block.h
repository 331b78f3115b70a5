#pragma once

#include "base/date.h"
#include "base/rich_text.h"
#include "model/fwd.h"

namespace qb {

/// How a chat message is written into a transcript.
class MessageBlock {
public:
    MessageBlock() = delete;

    /// The clock time alone for a message of today, otherwise the date, " - " and the time.
    static std::string timeText(Date date, bool fourDigitYear = true);
    /// The author and the time, the text with its addresses linked, and an empty line.
    static RichText of(const Message& message);
};

} // namespace qb
