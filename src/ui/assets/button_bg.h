#pragma once

#include "ui/core/container.h"

namespace qb {

/// The face of a text button: a body that darkens downward, inside a faint rim.
class ButtonBg : public Container {
protected:
    void draw() override;
};

} // namespace qb
