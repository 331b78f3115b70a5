#pragma once

#include "ui/controls/icon_button.h"

namespace qb {

/// The small square button in the corner of the own tile that opens the camera and microphone settings.
class CameraButton : public IconButton {
public:
    static constexpr double SIDE = 25;

    CameraButton();

protected:
    void build() override;
};

} // namespace qb
