#pragma once

#include "ui/controls/switch_button.h"

namespace qb {

/// A switch on a small panel, with a label to its left or above it. It passes on the switch's `Event::CHANGE`.
class LabelSwitchButton : public Container {
public:
    explicit LabelSwitchButton(bool labelPlaceTop = false);

    const std::string& label() const;
    void setLabel(const std::string& label);

    using Container::on;
    bool on() const { return _btn->on(); }
    void setOn(bool on) { _btn->setOn(on); }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> _text;
    Ref<SwitchButton> _btn;
    bool _labelPlaceTop;
    bool _enabled = true;
};

} // namespace qb
