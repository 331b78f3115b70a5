#pragma once

#include "ui/controls/combos/combo_box.h"

#include <optional>

namespace qb {

/// A combo box, or one of its variants, whose choices each stand for a `T`.
///
///     _period = add<ComboBoxOf<int>>();
///     _period->addItem("7 days", 7);
///     _period->setSelectedItem(7);
///     filterBy(_period->selectedItem().value_or(0));
template <class T, class Base = ComboBox> class ComboBoxOf : public Base {
public:
    void addItem(const ItemLabel& label, T value) { Base::addItem(label, std::move(value)); }
    void removeItem(const T& value) { this->removeItemAt(indexOfItem(value)); }

    const T& itemAt(int index) const { return std::any_cast<const T&>(this->provider().at(index).data); }
    /// -1 for what is no choice.
    int indexOfItem(const T& value) const {
        for (int index = 0; index < this->length(); ++index)
            if (itemAt(index) == value)
                return index;
        return -1;
    }

    std::optional<T> selectedItem() const {
        return this->hasSelection() ? std::optional<T>(itemAt(this->selectedIndex())) : std::nullopt;
    }
    /// What is no choice changes nothing.
    void setSelectedItem(const T& value) { this->setSelectedIndex(indexOfItem(value)); }
};

} // namespace qb
