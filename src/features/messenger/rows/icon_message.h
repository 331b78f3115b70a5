#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"

namespace qb {

class IconImage;

/// The blinking mark of unread messages, on a row, on the collapsed strip and on a tab's title.
class IconMessage : public Sprite {
public:
    static constexpr double WIDTH = 13;
    static constexpr double HEIGHT = 10;

    IconMessage();

private:
    void onAdded();
    void onRemoved();
    void fadeIn();
    void fadeOut();

    Ref<IconImage> _picture;
    DelayedCall _cycle;
};

} // namespace qb
