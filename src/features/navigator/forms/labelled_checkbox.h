#pragma once

#include "ui/core/container.h"

namespace qb {

class Checkbox;
class HBox;
class TextField;

/// A check box with its label on the right; a click on either ticks or clears it, and announces `Event::SELECT`.
class LabelledCheckbox : public Container {
public:
    static constexpr double HEIGHT = 20;

    explicit LabelledCheckbox(std::string label);

    bool selected() const;
    /// Announces nothing.
    void setSelected(bool selected);

protected:
    void build() override;
    void draw() override;

private:
    void toggle();
    void onBoxChanged(Event& event);

    std::string _labelText;
    Ref<HBox> _row;
    Ref<Checkbox> _box;
    Ref<TextField> _label;
};

} // namespace qb
