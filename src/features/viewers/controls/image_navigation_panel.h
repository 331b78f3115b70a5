#pragma once

#include "ui/panels/panel.h"

namespace qb {

class IconButton;
class TextField;
class TextInput;

/// The page navigation of the image and document viewer: to the previous and next markup, to the previous and next
/// page, and the page number with the page count.
class ImageNavigationPanel : public Panel {
public:
    static constexpr double HEIGHT = 62;
    static constexpr double INPUT_WIDTH = 50;
    static constexpr double INPUT_HEIGHT = 30;
    static constexpr int FONT_SIZE = 20;
    /// A page number has at most three digits.
    static constexpr int PAGE_DIGITS = 3;
    /// Announced when the user has typed a page number and pressed Enter or left the field.
    static constexpr EventName<> PAGE_TYPED{"pageTyped"};

    const Ref<IconButton>& btnPrevDrawing() const { return _btnPrevDrawing; }
    const Ref<IconButton>& btnPrev() const { return _btnPrev; }
    const Ref<TextInput>& inputFrame() const { return _inputFrame; }
    const Ref<TextField>& totalFrames() const { return _totalFrames; }
    const Ref<IconButton>& btnNext() const { return _btnNext; }
    const Ref<IconButton>& btnNextDrawing() const { return _btnNextDrawing; }

    /// Shows "/ " and the count.
    void setTotalFrames(int count);

protected:
    void build() override;

private:
    Ref<IconButton> _btnPrevDrawing, _btnPrev, _btnNext, _btnNextDrawing;
    Ref<TextInput> _inputFrame;
    Ref<TextField> _totalFrames;
};

} // namespace qb
