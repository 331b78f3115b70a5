#pragma once

#include "widgets/calendar/agenda/agenda_entry.h"
#include "widgets/calendar/agenda/agenda_line.h"
#include "widgets/calendar/style_item_vo.h"

namespace qb {

class ItemsContainer;

/// A named group of the agenda. Its rows are made when it is first opened.
class AgendaCell : public AgendaLine {
public:
    AgendaCell(const std::string& name, std::vector<AgendaEntry> entries, Ref<StyleItemVO> style);

    void draw() override;

protected:
    void showDetails() override;

private:
    void addRows();
    void fitHeight();

    std::vector<AgendaEntry> _entries;
    Ref<StyleItemVO> _style;
    Ref<ItemsContainer> _rows;
};

} // namespace qb
