#pragma once

#include "ui/core/container.h"

namespace qb {

class TextField;

/// A panel with the caption "ADD USER".
class DropArea : public Container {
public:
    DropArea();

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> _caption;
};

} // namespace qb
