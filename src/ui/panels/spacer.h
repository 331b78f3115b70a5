#pragma once

#include "platform/display/display_object.h"

namespace qb {

/// Empty room in a toolbar. Without a size it shares the free width; with one it stands in for the gap at its place.
class Spacer : public DisplayObject {
public:
    /// `altSize` is reported in place of the width; a negative one lets the neighbours overlap.
    explicit Spacer(std::optional<double> size = {}, std::optional<double> altSize = {})
        : altSize(altSize), _width(size.value_or(0)), _float(!size) {}

    bool isFloat() const { return _float; }

    double width() const override { return altSize.value_or(_width); }
    void setWidth(double width) override { _width = width; }
    double height() const override { return HEIGHT; }

    std::optional<double> altSize;

private:
    static constexpr double HEIGHT = 30;

    double _width;
    bool _float;
};

} // namespace qb
