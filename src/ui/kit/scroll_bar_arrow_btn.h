#pragma once

#include "ui/kit/scroll_bar_button.h"

namespace qb {

/// An arrow button of an unskinned scroll bar.
class ScrollBarArrowBtn : public ScrollBarButton {
public:
    /// In clockwise order, each a quarter turn from the one before.
    enum Type { TYPE_UP, TYPE_RIGHT, TYPE_DOWN, TYPE_LEFT };

    explicit ScrollBarArrowBtn(Type type = TYPE_DOWN) : _type(type) {}

    void update() override;

protected:
    /// How far an arrow that points up must be turned.
    double degrees() const { return 90 * _type; }

private:
    Type _type;
};

} // namespace qb
