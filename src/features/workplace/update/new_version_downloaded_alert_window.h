#pragma once

#include "platform/display/sprite.h"

namespace qb {

class PlainTextField;
class Window;

/// Shows how far the installer's download has come.
class NewVersionDownloadedAlertWindow : public Sprite {
public:
    NewVersionDownloadedAlertWindow();

    /// From 0 to 1.
    void setProgress(double progress);
    void show();
    void kill();

private:
    Ref<PlainTextField> addText();

    Ref<PlainTextField> _percent;
    Weak<Window> _window;
};

} // namespace qb
