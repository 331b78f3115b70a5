#pragma once

#include "ui/windows/baloon.h"

namespace qb {

/// A calendar reminder. Making one shows it: it slides up at the bottom left corner for ten seconds.
class RemindBaloon : public Baloon {
public:
    explicit RemindBaloon(const RichText& text);

protected:
    void build() override;
    void draw() override;
    void addedToStageHandler() override;
};

} // namespace qb
