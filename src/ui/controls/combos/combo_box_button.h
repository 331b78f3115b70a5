#pragma once

#include "ui/core/container.h"

namespace qb {

class IconImage;

/// The arrow at the right end of a combo box.
class ComboBoxButton : public Container {
public:
    ComboBoxButton();

    bool active() const { return _active; }
    void setActive(bool active);

protected:
    void build() override;
    void draw() override;

private:
    Ref<IconImage> _arrow;
    bool _active = false;
};

} // namespace qb
