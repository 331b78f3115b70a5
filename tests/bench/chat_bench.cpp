#include "bench/figure.h"
#include "features/messenger/chat/messages_board_list.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "platform/display/bitmap_data.h"

namespace qb::bench {
namespace {

// Adding a message to the chat board, with its band, and painting the board's end where its tab shows it.
Side appending(int messages) {
    const Ref<User> author = User::bare(7, 0x48B7F1);
    const auto message = [author] {
        return make<Message>(author, "The second cut is much better than the first, see https://example.com/cut?v=2",
                             Date(1'700'000'000'000.0));
    };
    const auto board = make<MessagesBoardList>();
    for (int count = 0; count < messages; ++count)
        board->addItem(message());
    return [board, message] {
        return [board, message] {
            constexpr double VIEW_HEIGHT = 300;
            board->addItem(message());
            BitmapData::snapshot(*board, {0, board->height() - VIEW_HEIGHT, board->width(), VIEW_HEIGHT});
        };
    };
}

// A long board against a short one, a message to each in turn.
const Figure APPEND("chat_append", 2, [] { return cpuRatio(21, 7, appending(2000), appending(20)); });

} // namespace
} // namespace qb::bench
