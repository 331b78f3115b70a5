#pragma once

#include "ui/core/container.h"

#include <span>
#include <vector>

namespace qb {

struct HelpPicture;
struct Selection;

/// A dimmed sheet that explains what lies under it, until it is clicked. Its owner adds it on top while
/// `DataBase::isFirstStart()`, and passes its own size on, also after the sheet is gone. A picture or a callout about
/// tools that the user lacks at the place selected when the sheet is made is left out.
class GuideSheet : public Container {
protected:
    void build() override;
    void draw() override;
    virtual std::span<const HelpPicture> pictures() const = 0;
    /// Whether the user may add and delete there: by default as the browsers of FILES decide.
    virtual bool editsAt(const Selection& place) const;

private:
    void clearOverlaps();
    void moveClear(int index, bool alongAColumn);
    bool coversAnother(int index, const Rect& place) const;

    std::vector<const HelpPicture*> _shown;
};

/// Over the whole workplace.
class HelpGuide : public GuideSheet {
    std::span<const HelpPicture> pictures() const override;
};

/// Over the calendar view.
class CalendarHelpGuide : public GuideSheet {
    std::span<const HelpPicture> pictures() const override;
};

/// Over the gantt, which lets only those who may add tasks add and move its entries.
class GanttHelpGuide : public GuideSheet {
    std::span<const HelpPicture> pictures() const override;
    bool editsAt(const Selection& place) const override;
};

} // namespace qb
