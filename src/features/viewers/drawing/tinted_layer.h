#pragma once

#include "platform/display/sprite.h"

#include <map>

namespace qb {

class Shape;

/// Translucent lines that are painted colour by colour, the way marker ink covers paper: lines of one colour show one
/// even tint where they cross, and a colour that came later covers an earlier one instead of mixing with it.
///
/// Each colour is a group that first cuts away what earlier groups left under its lines and then paints them opaque,
/// faded as one picture. Each line has a shape of its own in both, so a change repaints only the part that it touches.
class TintedLayer : public Sprite {
public:
    struct Line {
        Color color = 0;
        double thickness = 1;
        double alpha = 1;
        std::vector<Point> points;
    };

    /// `caps`: whether the ends and joins are round or flat.
    explicit TintedLayer(bool roundCaps);

    /// `key` names the line for later changes. A line of no finite width or position is left out.
    void addLine(const Object* key, const Line& line);
    /// Continues the line to one more point.
    void extendLine(const Object* key, Point to);
    /// Draws the line anew through these points.
    void replaceLine(const Object* key, const std::vector<Point>& points);
    void removeLine(const Object* key);
    void clearLines();

private:
    struct Group {
        Ref<Sprite> erase;
        Ref<Sprite> paint;
        double thickness = 1;
    };
    struct Drawn {
        Ref<Shape> erase;
        Ref<Shape> paint;
        const Group* group = nullptr;
        Color color = 0;
    };

    Group& groupOf(const Line& line);
    void trace(const Drawn& drawn, const std::vector<Point>& points) const;

    const bool _roundCaps;
    std::map<Color, Group> _groups;
    std::map<const Object*, Drawn> _lines;
};

} // namespace qb
