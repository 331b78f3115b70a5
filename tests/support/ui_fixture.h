#pragma once

#include "support/stage_fixture.h"
#include "ui/core/app_colors.h"
#include "ui/windows/overlay_layers.h"

namespace qb::test {

/// A stage with the application's layers: what a test adds lies under the windows, tool tips and pop-ups.
class UiFixture : public StageFixture {
protected:
    UiFixture() { stage().setColor(AppColors::GRAY_3); }

    Sprite& scene() { return *_scene; }
    /// Makes a `T` in the scene.
    template <class T, class... Args> Ref<T> add(Args&&... args) { return _scene->add<T>(std::forward<Args>(args)...); }
    template <class T, class... Args> Ref<T> addAt(Point position, Args&&... args) {
        const auto made = add<T>(std::forward<Args>(args)...);
        made->setPosition(position.x, position.y);
        return made;
    }

private:
    Ref<Sprite> _scene = stage().add<Sprite>();
    OverlayLayers _layers{stage()};
};

} // namespace qb::test
