#pragma once

#include "ui/controls/pressable.h"
#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// Shows one of two pictures, stretched to its size. Its owner listens to the press and sets the state; Enter or
/// Space presses it as the pointer does, and lets go of it with the key.
class ToogleButton : public NoScaleSprite, public Pressable {
public:
    enum State { STATE_UP, STATE_DOWN };

    /// The down picture's size is the basic one.
    ToogleButton(Ref<DisplayObject> downState, Ref<DisplayObject> upState);

    State state() const { return _state; }
    void setState(State state);

    void update() override;

    /// A new picture shows from the next change of state that selects it.
    Ref<DisplayObject> downState;
    Ref<DisplayObject> upState;

protected:
    void build() override;
    void activateByKey() override;
    void finishKeyPress() override;

private:
    State _state = STATE_UP;
    /// The picture that shows, which may no longer be either of the two.
    Ref<DisplayObject> _shown;
};

} // namespace qb
