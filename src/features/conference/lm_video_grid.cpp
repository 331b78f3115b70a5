/*
 * Hides the camera button once built and resets the scale to 1 before each drawing.
 */
#include "features/conference/lm_video_grid.h"

#include "features/conference/video/camera_button.h"

namespace qb {

void LMVideoGrid::build() {
    VideoGrid::build();
    _cameraButton->setVisible(false);
}

void LMVideoGrid::draw() {
    setScaleX(1);
    setScaleY(1);
    VideoGrid::draw();
}

} // namespace qb
