#pragma once

#include "base/event_dispatcher.h"
#include "base/geometry.h"
#include "platform/system/facility.h"

namespace qb {

class BitmapData;

/// A tablet's own text entry, which the system draws above the whole application. Besides the events named here it
/// sends `Event::CHANGE` and the focus and key events of a text field.
class NativeTextOverlay : public EventDispatcher {
public:
    static constexpr EventName<> SOFT_KEYBOARD_ACTIVATING{"softKeyboardActivating"};
    static constexpr EventName<> SOFT_KEYBOARD_ACTIVATE{"softKeyboardActivate"};
    static constexpr EventName<> SOFT_KEYBOARD_DEACTIVATE{"softKeyboardDeactivate"};

    struct Settings {
        std::string fontFamily;
        std::string fontPosture = "normal";
        std::string fontWeight = "normal";
        int fontSize = 12;
        Color color = 0;
        std::string textAlign = "start";
        bool editable = true;
        bool displayAsPassword = false;
        int maxChars = 0;
        std::string restrict;
        std::string autoCapitalize = "none";
        bool autoCorrect = false;
        std::string locale = "en";
        std::string returnKeyLabel = "default";
        std::string softKeyboardType = "default";
    };

    virtual void configure(const Settings& settings) = 0;

    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual int selectionAnchorIndex() const = 0;
    virtual int selectionActiveIndex() const = 0;
    virtual void selectRange(int anchorIndex, int activeIndex) = 0;
    virtual void assignFocus() = 0;

    /// Whether it belongs to the stage. Only then can it be seen.
    virtual void setAttached(bool attached) = 0;
    virtual void setVisible(bool visible) = 0;
    /// In stage coordinates.
    virtual void setViewPort(const Rect& viewPort) = 0;
    /// Paints what it shows into a bitmap of the view port's size.
    virtual void drawViewPort(BitmapData& target) const = 0;
};

class NativeTextProvider : public Facility<NativeTextProvider> {
public:
    /// Empty when the device cannot make one.
    virtual Ref<NativeTextOverlay> createOverlay(bool multiline) = 0;
};

} // namespace qb
