#pragma once

#include "ui/assets/rounded_skin.h"

namespace qb {

/// The frame and background of a window.
class WindowBorder : public RoundedSkin {
public:
    WindowBorder() : RoundedSkin({{100, 100}, AppColors::GRAY_2, AppColors::GRAY_6, 10}) {}
};

} // namespace qb
