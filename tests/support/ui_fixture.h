#pragma once

#include "support/stage_fixture.h"
#include "ui/controls/tool_tip.h"
#include "ui/core/app_colors.h"
#include "ui/windows/overlay_layers.h"
#include "ui/windows/tool_tip_manager.h"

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

    /// The words of the tool tip that shows once the pointer has rested on what `find` finds, or "" when none shows.
    /// The pointer then leaves, and the tip with it.
    static std::string tipOver(const std::string& label) {
        const auto control = find(label);
        if (!control)
            return "";
        moveMouse(control);
        advance(ToolTipManager::showDelay + TIP_FADE_MS);
        std::string words;
        for (const Ref<ToolTip>& tip : findAll<ToolTip>())
            for (const auto& part : tip->children())
                words += part->shownText();
        moveMouse({0, 0});
        advance(TIP_FADE_MS);
        return words;
    }

private:
    static constexpr double TIP_FADE_MS = 400;

    Ref<Sprite> _scene = stage().add<Sprite>();
    OverlayLayers _layers{stage()};
};

} // namespace qb::test
