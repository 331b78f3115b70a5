#pragma once

#include "platform/display/sprite.h"
#include "platform/text/text_format.h"

namespace qb {

/// The column that names the 24 rows of the hour grid.
class HourLabels : public Sprite {
public:
    struct Look {
        TextFormat hours;
        TextFormat minutes;
        Color line = 0;
    };

    HourLabels(const Look& look, bool uses24Hours);

    /// Makes the labels buttons; `handler` is given the hour.
    void setPressHandler(Callback<int> handler);

private:
    void addLabel(int hour, const Look& look, bool uses24Hours);
};

} // namespace qb
