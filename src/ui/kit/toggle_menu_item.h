#pragma once

#include "platform/display/sprite.h"

namespace qb {

/// One tool of a `ToggleMenu`. It shows its active picture while it is on, or under the pointer.
class ToggleMenuItem : public Sprite {
public:
    ToggleMenuItem(Ref<DisplayObject> normalPicture, Ref<DisplayObject> activePicture)
        : _normalPicture(std::move(normalPicture)), _activePicture(std::move(activePicture)) {}

    bool active() const { return _active; }
    void setActive(bool active);
    bool highlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

protected:
    void build() override;

private:
    void showState();

    Ref<DisplayObject> _normalPicture;
    Ref<DisplayObject> _activePicture;
    bool _active = false;
    bool _highlighted = false;
};

} // namespace qb
