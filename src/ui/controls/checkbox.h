#pragma once

#include "ui/controls/check_box_icon.h"
#include "ui/controls/i_selectable.h"
#include "ui/controls/pressable.h"
#include "ui/core/container.h"

namespace qb {

/// A box that a click ticks or clears, announcing `Event::SELECT` either way. The click itself goes no further.
class Checkbox : public Container, public ISelectable, public Pressable {
public:
    Checkbox();

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    void setEnabled(bool enabled);

    /// The tick, and a transparent dark one above it. An owner that scales or moves one does so with both.
    const Ref<CheckBoxIcon>& icon() {
        makeTicks();
        return _icon;
    }
    const Ref<CheckBoxIcon>& iconActive() {
        makeTicks();
        return _iconActive;
    }

protected:
    void build() override;
    void draw() override;

private:
    /// The ticks are made when first asked for: a long list holds many boxes that are never ticked, or never seen.
    void makeTicks();
    void placeTicks();
    void onClick(MouseEvent& event);

    Ref<CheckBoxIcon> _icon;
    Ref<CheckBoxIcon> _iconActive;
    bool _selected = false;
};

} // namespace qb
