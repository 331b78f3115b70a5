#include "bench/figure.h"
#include "platform/display/bitmap_data.h"
#include "platform/text/plain_text_field.h"

namespace qb::bench {
namespace {

// Appending a message, measuring the text and painting its end.
Side appending(int messages) {
    const RichText message =
        "<font color='#48b7f1'>Ann:</font> - 10:15\nThe second cut is much better than the first\n\n";
    const auto transcript = make<PlainTextField>(TextFormat{.size = 14}, AutoSize::LEFT);
    transcript->setWordWrap(true);
    transcript->setWidth(200);
    for (int count = 0; count < messages; ++count)
        transcript->appendHtmlText(message);
    return [transcript, message] {
        return [transcript, message] {
            constexpr double VIEW_HEIGHT = 300;
            transcript->appendHtmlText(message);
            BitmapData::snapshot(*transcript,
                                 {0, transcript->height() - VIEW_HEIGHT, transcript->width(), VIEW_HEIGHT});
        };
    };
}

// A long transcript against a short one, a message to each in turn.
const Figure APPEND("text_append", 2, [] { return cpuRatio(21, 1, appending(2000), appending(20)); });

} // namespace
} // namespace qb::bench
