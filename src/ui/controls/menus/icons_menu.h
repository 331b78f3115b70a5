#pragma once

#include "ui/core/container.h"

namespace qb {

/// A panel of icons between small separators, which wraps at `maxWidth`. Its host gives it its width.
class IconsMenu : public Container {
public:
    void addIcon(const Ref<DisplayObject>& icon, double spaceBefore = 4, double spaceAfter = 4);
    bool hasIcon(const Ref<DisplayObject>& icon) const;

    /// 0 for no wrapping.
    double maxWidth() const { return _maxWidth; }
    void setMaxWidth(double width) { _maxWidth = width; }
    /// Always announces `Event::RESIZE`.
    void setHeight(double height) override;

protected:
    void draw() override;

private:
    void addSeparator(double x, double iconY, double iconHeight);

    std::vector<Ref<DisplayObject>> _icons;
    /// The right edge of the last separator.
    double _cursor = 0;
    double _maxWidth = 0;
};

} // namespace qb
