#pragma once

#include "base/lists.h"
#include "ui/controls/lists/list.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

/// An ordinary row, or one of another class, whose `data()` is a `T`.
template <class T, class Base = ListRenderer> class DataRow : public Base {
public:
    DataRow(const ItemLabel& label, T data) : Base({label}), _record(std::move(data)) {}

    const T& data() const { return _record; }

private:
    T _record;
};

/// A list that knows the class of its rows.
///
///     _users = add<ListOf<DataRow<Ref<User>>>>();
///     _users->addItem(user->name(), user);
///     _users->sort(CompareUtils::compareByName);
///     invite(_users->selectedData());
template <class Renderer, class Base = List> class ListOf : public Base {
public:
    using Base::Base;

    /// Makes a row from these arguments; `addItem<Special>(...)` makes one of a derived class.
    template <class Made = Renderer, class... Args> Ref<Made> addItem(Args&&... args) {
        const auto row = make<Made>(std::forward<Args>(args)...);
        this->addRow(Ref<Renderer>(row));
        return row;
    }

    /// Makes a row from each argument, and lays the list out once.
    template <class Argument, class... Args> void addItems(std::vector<Argument> arguments, const Args&... args) {
        List::Rows rows;
        for (Argument& argument : arguments)
            rows.push_back(make<Renderer>(std::move(argument), args...));
        this->addRows(rows);
    }

    /// A copy, so rows may be removed in a loop over it.
    std::vector<Ref<Renderer>> items() const { return mapped(Base::items(), typed); }
    Ref<Renderer> itemAt(int index) const { return typed(Base::items().at(index)); }
    Ref<Renderer> selectedItem() const { return typed(Base::selectedItem()); }
    /// In either mode.
    std::vector<Ref<Renderer>> selectedItems() const {
        return filtered(items(), [](const auto& row) { return row->selected(); });
    }

    // For rows that have a `data()`.
    auto selectedData() const {
        return mapped(selectedItems(), [](const auto& row) { return row->data(); });
    }
    /// The first row with this data, or empty.
    template <class T> Ref<Renderer> itemFor(const T& data) const {
        return typed(findFirst(Base::items(), [&](const auto& row) { return typed(row)->data() == data; }));
    }
    /// Stable. `after` tells whether the first data must come after the second.
    template <class After> void sort(After after) {
        this->sortRows([&](const auto& a, const auto& b) { return after(typed(a)->data(), typed(b)->data()); });
    }

private:
    static Ref<Renderer> typed(const List::Row& row) { return row.as<Renderer>(); }
};

} // namespace qb
