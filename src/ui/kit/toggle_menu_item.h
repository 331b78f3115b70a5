#pragma once

#include "platform/display/sprite.h"
#include "ui/controls/pressable.h"

namespace qb {

/// One tool of a `ToggleMenu`. It shows its active picture while it is on, or under the pointer. Its menu acts on the
/// press, which Enter or Space make while it has the focus.
class ToggleMenuItem : public Sprite, public Pressable {
public:
    ToggleMenuItem(Ref<DisplayObject> normalPicture, Ref<DisplayObject> activePicture)
        : Pressable(static_cast<Sprite&>(*this)), _normalPicture(std::move(normalPicture)),
          _activePicture(std::move(activePicture)) {}

    bool active() const { return _active; }
    void setActive(bool active);
    bool highlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

protected:
    void build() override;
    void showHover(bool over) override;
    void activateByKey() override;

private:
    void showState();

    Ref<DisplayObject> _normalPicture;
    Ref<DisplayObject> _activePicture;
    bool _active = false;
    bool _highlighted = false;
};

} // namespace qb
