#pragma once

#include "platform/display/icon.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/pressable.h"
#include "ui/core/conference_tool.h"
#include "ui/core/container.h"

namespace qb {

/// A button of two pictures, of which the active one shows, glowing, while it is pressed. It has the idle one's size.
class IconButton : public Container, public IConferenceTool, public Pressable {
public:
    static inline GlowFilter defaultGlow{.color = AppColors::ACCENT, .alpha = 0.9};

    IconButton(const Icon& icon, const Icon& iconActive);
    IconButton(const Ref<DisplayObject>& icon, const Ref<DisplayObject>& iconActive);

    /// Replaces the button's filters.
    void setEnabled(bool enabled);

    std::optional<GlowFilter> customGlow;
    bool useGlow = true;
    double disableAlpha = DIMMED_ALPHA;

protected:
    virtual void onPress();
    /// The release that follows a press, wherever it happens.
    virtual void onRelease();
    void showPressed(bool down) override { down ? onPress() : onRelease(); }

    void showPicture(bool active);
    void setPicturesGlowing(bool glowing);
    Filters glowFilters(bool glowing) const;

    Ref<DisplayObject> _icon;
    Ref<DisplayObject> _iconActive;
};

} // namespace qb
