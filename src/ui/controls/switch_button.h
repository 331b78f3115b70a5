#pragma once

#include "ui/controls/pressable.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// An on/off slide switch. A click flips it and announces `Event::CHANGE`.
class SwitchButton : public Container, public Pressable {
public:
    enum class IconType { NONE, SOUND, VIDEO };

    SwitchButton();

    using Container::on;
    bool on() const { return _on; }
    /// Without a slide, and without an announcement.
    void setOn(bool on);

    void setEnabled(bool enabled);
    IconType iconType() const { return _iconType; }
    void setIconType(IconType type);

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> addCaption(const std::string& text);
    double stripX() const;
    void flip();
    void showStateOnThumb();
    void switchComplete();

    Ref<Sprite> _strip;
    Ref<Shape> _stripMask;
    Ref<DisplayObject> _onBg;
    Ref<DisplayObject> _offBg;
    Ref<TextField> _onText;
    Ref<TextField> _offText;
    Ref<DisplayObject> _thumb;
    IconType _iconType = IconType::NONE;
    bool _on = false;
};

} // namespace qb
