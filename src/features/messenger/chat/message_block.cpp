/*
 * Formats one message as rich text for a transcript, with a shorter time for messages of today.
 */
#include "features/messenger/chat/message_block.h"

#include "model/messenger/message.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/utils/text_utils.h"

namespace qb {
namespace {

constexpr Color TIME_COLOR = 0x5E656C;

} // namespace

std::string MessageBlock::timeText(Date date, bool fourDigitYear) {
    if (DateUtils::isToday(date))
        return DateUtils::toTimeString(date);
    return DateUtils::toDateString(date, true, ".", " - ", fourDigitYear);
}

// A message without a creator gets an empty name, so its heading starts with a bare colon in the
// colour of the time. The two closing line breaks leave the empty line between blocks.
RichText MessageBlock::of(const Message& message) {
    const std::string author = message.creator ? message.creator->name() : std::string();
    const Color color = message.creator ? message.creator->color() : TIME_COLOR;
    return colored(author + ":", color) + colored(" - " + timeText(message.date), TIME_COLOR) + "\n" +
           TextUtils::replaceURLWithHTMLLinks(message.text) + "\n\n";
}

} // namespace qb
