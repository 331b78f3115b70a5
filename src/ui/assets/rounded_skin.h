#pragma once

#include "ui/core/container.h"

namespace qb {

/// A rounded plate with a thin rim, whose corners keep their shape at any size.
class RoundedSkin : public Container {
public:
    struct Look {
        Size naturalSize;
        Color fill = 0;
        Color rim = 0;
        double corner = 0;
    };

    explicit RoundedSkin(const Look& look) : _look(look) {}

protected:
    void build() override;
    void draw() override;

private:
    Look _look;
};

} // namespace qb
