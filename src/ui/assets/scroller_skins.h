#pragma once

#include "ui/assets/rounded_skin.h"

namespace qb {

/// The four parts of a scroller. Each is `SCROLLER_THICKNESS` wide until it is sized.
inline constexpr double SCROLLER_THICKNESS = 10;

class ScrollerTrackSkin : public RoundedSkin {
public:
    ScrollerTrackSkin()
        : RoundedSkin({{SCROLLER_THICKNESS, 100}, AppColors::GRAY_1, AppColors::GRAY_1, SCROLLER_THICKNESS}) {}
};

class ScrollerBarSkin : public RoundedSkin {
public:
    ScrollerBarSkin()
        : RoundedSkin({{SCROLLER_THICKNESS, 30}, AppColors::GRAY_7, AppColors::GRAY_1, SCROLLER_THICKNESS}) {}
};

class ScrollerButtonUpSkin : public Sprite {
public:
    ScrollerButtonUpSkin();
};

class ScrollerButtonDownSkin : public Sprite {
public:
    ScrollerButtonDownSkin();
};

} // namespace qb
