#pragma once

#include "ui/core/app_colors.h"
#include "ui/core/container.h"
#include "ui/core/i_text_input.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"

namespace qb {

class FocusEvent;
class KeyboardEvent;

/// The text entry of every form: a sunken box, 100 by 20 at first, with a focus ring and a prompt while it is empty.
/// It announces `Event::CHANGE`, the focus events, `TextInputEvent::ENTER` and `TextInputEvent::ESCAPE`.
class TextInput : public Container {
public:
    explicit TextInput(const std::string& font = AppFontNames::ARIAL, int size = 12, int numberOfLines = 1);

    /// Whether the device's own text entry does the typing.
    static bool isStageTextAvaible();

    /// For limits, the selection and key events.
    const Ref<ITextInput>& input() const { return _input; }
    const std::string& text() const { return _input->text(); }
    virtual void setText(const std::string& text);
    void setFocus() { _input->setFocus(); }
    /// A stop of the focus chain, which hands the focus to its entry.
    void focusByKeyboard() override { setFocus(); }

    const std::string& promt() const { return _promtLabel->text(); }
    virtual void setPromt(const std::string& promt);
    const Ref<TextField>& promtLabel() const { return _promtLabel; }
    Color promtLabelColor() const { return _promtLabel->color(); }
    void setPromtLabelColor(Color color) { _promtLabel->setColor(color); }
    void setPromtLabelAlpha(double alpha) { _promtLabel->setAlpha(alpha); }

    Color textColor() const { return _input->color(); }
    void setTextColor(Color color) { _input->setColor(color); }
    TextAlign align() const { return _input->textAlign(); }
    void setAlign(TextAlign align) { _input->setTextAlign(align); }
    bool displayAsPassword() const { return _displayAsPassword; }
    void setDisplayAsPassword(bool masked);
    bool editable() const { return _editable; }
    void setEditable(bool editable);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    /// One of `ReturnKeyLabels`, and one of `KeyboardType`.
    const std::string& returnKeyLabel() const { return _returnKeyLabel; }
    void setReturnKeyLabel(const std::string& label);
    const std::string& softKeyboardType() const { return _softKeyboardType; }
    void setSoftKeyboardType(const std::string& type);

    double backGroundAlpha() const { return _backGroundAlpha; }
    void setBackGroundAlpha(double alpha);
    /// The highlight ring then takes the place of the focus ring.
    bool highlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);
    double inputTextOffsetY() const { return _inputTextOffsetY; }
    void setInputTextOffsetY(double offset);

    void setX(double x) override;
    void setY(double y) override;

    // These show at the next redraw.
    Color focusColor = AppColors::ACCENT;
    std::optional<Color> hightlightColor;

protected:
    void build() override;
    void draw() override;
    virtual void drawBg();
    void drawHightlight(std::optional<Color> color);
    virtual void showFocus();
    virtual void hideFocus();
    /// Shows either the prompt or the entry.
    void validateLabels();

    bool _innerHightlight = false;
    bool _isHasFocus = false;

private:
    void onPress();
    void onFocusIn(FocusEvent& event);
    void onFocusOut(FocusEvent& event);
    void onKeyUp(KeyboardEvent& event);

    Ref<ITextInput> _input;
    Ref<TextField> _promtLabel;
    std::string _returnKeyLabel;
    std::string _softKeyboardType;
    double _backGroundAlpha = 1;
    double _inputTextOffsetY = 0;
    bool _highlighted = false;
    bool _displayAsPassword = false;
    bool _editable = true;
    bool _enabled = true;
};

} // namespace qb
