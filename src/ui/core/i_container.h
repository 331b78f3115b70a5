#pragma once

namespace qb {

/// Something whose size is given by its owner, whatever it draws.
class IContainer {
public:
    virtual double width() const = 0;
    virtual void setWidth(double width) = 0;
    virtual double height() const = 0;
    virtual void setHeight(double height) = 0;
    virtual void setSize(double width, double height) = 0;

protected:
    ~IContainer() = default;
};

} // namespace qb
