#pragma once

#include "ui/controls/i_selectable.h"
#include "ui/controls/pressable.h"
#include "ui/core/container.h"

namespace qb {

class CircleShape;

/// A round button that a click selects, announcing `Event::SELECT`. Its owner deselects the others of its group.
class RadioButton : public Container, public ISelectable, public Pressable {
public:
    RadioButton();

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    void setEnabled(bool enabled);

protected:
    void build() override;
    void draw() override;
    void showHover(bool over) override;

private:
    void onClick();

    Ref<CircleShape> _circle;
    bool _selected = false;
};

} // namespace qb
