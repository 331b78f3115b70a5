#pragma once

#include "platform/display/sprite.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// The invisible handle at one edge of a bar, over which the pointer becomes a resize cursor.
class ResizeZone : public Sprite {
public:
    static constexpr const char* CURSOR_TYPE_LEFT_RIGHT = "calendar_resize_left_right";
    static constexpr const char* CURSOR_TYPE_TOP_BOT = "calendar_resize_top_bot";

    /// An upright bar has its edges at the top and the bottom.
    ResizeZone(ItemEdge edge, bool upright) : _edge(edge), _upright(upright) {}

    ItemEdge edge() const { return _edge; }
    void fitTo(Size bar);
    void setShowsCursor(bool shows) { _showsCursor = shows; }

protected:
    void build() override;

private:
    void showCursor();
    void restoreCursor();

    ItemEdge _edge;
    bool _upright;
    bool _showsCursor = true;
    bool _holdsCursor = false;
};

} // namespace qb
