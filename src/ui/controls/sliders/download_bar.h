#pragma once

#include "platform/display/sprite.h"

namespace qb {

/// The thin bar on a file that is being downloaded.
class DownloadBar : public Sprite {
public:
    explicit DownloadBar(double width = 90, double height = 9);

    /// From 0 to 1.
    void setDownloadProgress(double fraction);

private:
    Ref<Shape> _progress;
};

} // namespace qb
