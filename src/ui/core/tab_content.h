#pragma once

#include "base/value.h"
#include "ui/core/container.h"

namespace qb {

/// The life of a page behind a tab.
class ITabContent {
public:
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual bool active() const = 0;
    /// Lets go of listeners, timers and children. A page that is showing is closed before it is deactivated.
    virtual void close() = 0;

protected:
    ~ITabContent() = default;
};

/// Base of every module page.
class TabContent : public Container, public ITabContent {
public:
    enum class Position {
        DOWN, ///< below the tab row
        UP,   ///< over the tab row, from the stage's corner
    };

    void activate() override { _active = true; }
    void deactivate() override { _active = false; }
    bool active() const override { return _active; }
    void close() override {}

    /// What the host hands the page after creating it.
    const Value& initialData() const { return _initialData; }
    virtual void setInitialData(Value data) { _initialData = std::move(data); }

    Position position = Position::DOWN;

protected:
    bool _active = false;

private:
    Value _initialData;
};

} // namespace qb
