#pragma once

#include "platform/text/text_format.h"
#include "widgets/calendar/agenda/agenda_entry.h"
#include "widgets/calendar/agenda/agenda_line.h"

namespace qb {

/// The row of one item in the agenda. It opens to show the description.
class AgendaSubCell : public AgendaLine {
public:
    AgendaSubCell(const AgendaEntry& entry, const TextFormat& format);

protected:
    void showDetails() override;

private:
    Ref<PlainTextField> _description;
};

} // namespace qb
