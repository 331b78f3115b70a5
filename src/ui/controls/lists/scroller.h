#pragma once

#include "ui/controls/lists/base_scroller.h"
#include "ui/core/i_container.h"

#include <map>

namespace qb {

/// The scroll bar of the application's own screens, with both arrows at its lower end. The owner clips the content and
/// places the bar; `fit` does the rest of the usual routine.
class Scroller : public BaseScroller, public IContainer {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    /// From a style's name to the class name of its picture.
    using Styles = std::map<std::string, std::string>;

    Scroller();

    /// Joins `owner` and scrolls `content` while that is taller than the view, whose top is at `top`. Otherwise it
    /// leaves, and puts the content back at the top. Returns whether it is shown.
    bool fit(Sprite& owner, const Ref<DisplayObject>& content, double contentHeight, double viewHeight, double top = 0);

    /// It is drawn at the nearest whole pixel.
    double x() const override { return _position.x; }
    void setX(double x) override;
    double y() const override { return _position.y; }
    void setY(double y) override;
    void move(double x, double y) { setPosition(x, y); }

    double width() const override { return _size.width; }
    void setWidth(double width) override { setSize(width, _size.height); }
    double height() const override { return _size.height; }
    void setHeight(double height) override { setSize(_size.width, height); }
    void setSize(double width, double height) override;
    /// The size relative to the natural one.
    double scaleX() const override { return _size.width / _startSize.width; }
    void setScaleX(double scale) override { setWidth(_startSize.width * scale); }
    double scaleY() const override { return _size.height / _startSize.height; }
    void setScaleY(double scale) override { setHeight(_startSize.height * scale); }

    Direction direction() const { return _direction; }
    void setDirection(Direction direction);

    /// Replaces one part's picture. An unknown style or class name changes nothing.
    void setStyle(const std::string& style, const Ref<DisplayObject>& skin);
    void setStyle(const std::string& style, const std::string& className);
    static Styles getStyleDefinition();
    /// For each style, the first picture that is named.
    static Styles mergeStyles(const std::vector<Styles>& tables);

private:
    struct Skin {
        const char* style;
        const char* className;
        Part part;
        Ref<DisplayObject> (*create)();
    };
    /// In stacking order.
    static const Skin SKINS[4];

    void layOut();

    Point _position;
    Size _size;
    Size _startSize;
    Direction _direction = Direction::VERTICAL;
};

} // namespace qb
