#pragma once

#include "base/timer.h"
#include "platform/display/sprite.h"

namespace qb {

/// Another user's laser pointer: a glowing dot with the user's name. All boards of the program share one list of
/// them, and each goes when no position came for it for a while.
class DrawingBoardLaserItem : public Sprite {
public:
    DrawingBoardLaserItem(std::string nick, Color color);

    /// The item of that name and colour, or null.
    static Ref<DrawingBoardLaserItem> find(const std::string& nick, Color color);
    static Ref<DrawingBoardLaserItem> make(const std::string& nick, Color color);
    static const std::vector<Ref<DrawingBoardLaserItem>>& items();

    const std::string nick;
    const Color color;

    void setX(double x) override;
    void setY(double y) override;
    /// Moves there in a quarter of a second.
    void glideTo(Point to);

protected:
    void build() override;

private:
    void expire();
    void fade();

    DelayedCall _expiry;
};

/// The dot that stands for a laser pointer, on its own or with a name.
Ref<Shape> makeLaserDot(Color color);

} // namespace qb
