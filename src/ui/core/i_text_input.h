#pragma once

#include "platform/display/display_object.h"
#include "platform/text/text_format.h"
#include "ui/core/soft_keyboard.h"

namespace qb {

/// The back-end that does the editing inside a text control. It announces `Event::CHANGE` and the focus and key events.
class ITextInput {
public:
    /// The back-end as a display object: add, place, size and hide it through this.
    virtual DisplayObject* node() = 0;

    template <class... Args> void on(Args&&... args) { node()->on(std::forward<Args>(args)...); }
    template <class... Args> void off(Args&&... args) { node()->off(std::forward<Args>(args)...); }

    virtual const std::string& text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual bool multiline() const = 0;

    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
    virtual TextAlign textAlign() const = 0;
    virtual void setTextAlign(TextAlign align) = 0;
    virtual void setFontFamily(const std::string& family) = 0;
    /// Drawn two pixels larger, as in a `TextField`.
    virtual void setFontSize(int size) = 0;
    /// "normal" or "italic".
    virtual void setFontPosture(const std::string& posture) = 0;
    /// "normal" or "bold".
    virtual void setFontWeight(const std::string& weight) = 0;

    virtual void setEditable(bool editable) = 0;
    virtual void setDisplayAsPassword(bool masked) = 0;
    virtual int maxChars() const = 0;
    virtual void setMaxChars(int count) = 0;
    virtual void setRestrict(const std::string& pattern) = 0;

    virtual int selectionActiveIndex() const = 0;
    virtual int selectionAnchorIndex() const = 0;
    virtual void setSelection(int anchorIndex, int activeIndex) = 0;
    virtual void setFocus() = 0;

    // The rest matters only to a back-end that the device draws.

    virtual void setAutoCapitalize(const std::string&) {}
    virtual void setAutoCorrect(bool) {}
    virtual void setLocale(const std::string&) {}
    /// One of `ReturnKeyLabels`.
    virtual void setReturnKeyLabel(const std::string&) {}
    /// One of `KeyboardType`.
    virtual void setSoftKeyboardType(const std::string&) {}
    virtual void unfreeze() {}
    /// To be called when an ancestor has moved.
    virtual void validate() {}

protected:
    ~ITextInput() = default;
};

} // namespace qb
