#pragma once

#include "ui/core/container.h"

#include <span>

namespace qb {

struct HelpPicture;

/// A dimmed sheet that explains what lies under it, until it is clicked. Its owner adds it on top while
/// `DataBase::isFirstStart()`, and passes its own size on, also after the sheet is gone.
class GuideSheet : public Container {
protected:
    void build() override;
    void draw() override;
    virtual std::span<const HelpPicture> pictures() const = 0;
};

/// Over the whole workplace.
class HelpGuide : public GuideSheet {
    std::span<const HelpPicture> pictures() const override;
};

/// Over the calendar view.
class CalendarHelpGuide : public GuideSheet {
    std::span<const HelpPicture> pictures() const override;
};

/// Over the gantt.
class GanttHelpGuide : public GuideSheet {
    std::span<const HelpPicture> pictures() const override;
};

} // namespace qb
