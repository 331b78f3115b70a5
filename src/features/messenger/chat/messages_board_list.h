#pragma once

#include "features/messenger/chat/text_messages.h"

namespace qb {

/// The chat board of the messenger: a transcript without a scroll bar that grows to the height of its text, and
/// announces `Event::RESIZE` so that its host scrolls it.
class MessagesBoardList : public TextMessages {
public:
    static constexpr double WIDTH = 235;
    static constexpr double RIGHT_MARGIN = 35;

    MessagesBoardList();

protected:
    void contentChanged() override;
    void draw() override;
    double textWidth() const override;

private:
    double measuredHeight() const;
};

} // namespace qb
