#pragma once

namespace qb {

/// An element that a list or group can select. When the user selects it, it announces `Event::SELECT`.
class ISelectable {
public:
    virtual bool selected() const = 0;
    /// Changes the look and announces nothing.
    virtual void setSelected(bool selected) = 0;

protected:
    ~ISelectable() = default;
};

} // namespace qb
