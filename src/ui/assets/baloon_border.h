#pragma once

#include "ui/assets/rounded_skin.h"

namespace qb {

/// The frame and background of a balloon.
class BaloonBorder : public RoundedSkin {
public:
    BaloonBorder() : RoundedSkin({{100, 100}, AppColors::GRAY_2, AppColors::GRAY_7, 10}) {}
};

} // namespace qb
