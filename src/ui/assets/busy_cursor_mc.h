#pragma once

#include "ui/assets/busy_ring_mc.h"
#include "ui/core/text_field.h"

namespace qb {

/// The ring that follows the pointer while the application is busy, with room for a percentage beside it.
class BusyCursorMc : public BusyRingMc {
public:
    BusyCursorMc() : BusyRingMc(DIAMETER), _txt(add<TextField>(AppFontNames::ARIAL, 10, AppColors::WHITE)) {
        setName("BusyCursorMc");
        _txt->setName("txt");
        _txt->setPosition(DIAMETER + 2, 1);
    }

    const Ref<TextField>& txt() const { return _txt; }

private:
    static constexpr double DIAMETER = 20;

    Ref<TextField> _txt;
};

} // namespace qb
