#pragma once

#include "base/rich_text.h"
#include "ui/controls/button.h"
#include "ui/windows/window.h"

#include <set>

namespace qb {

class KeyboardEvent;

struct AlertOptions {
    int width = 250;
    TextAlign align = TextAlign::CENTER;
};

/// A modal message with an OK button.
///
///     Alert::show("Deleted <b>" + escaped(name) + "</b>", {this, &Form::reload}, {.width = 300});
class Alert : public Sprite, public IWindowContent {
public:
    /// May leave the window out. It runs at most once, after the box has closed; its owner lives while the box is open.
    using Handler = Callback<Ref<Window>>;

    static Ref<Window> show(const RichText& message, const Handler& onOk = {}, const AlertOptions& options = {});

    explicit Alert(const RichText& message, const Handler& onOk = {}, const AlertOptions& options = {});

    /// Shows this box in a new window.
    Ref<Window> open();
    void setWindow(const Ref<Window>& window) override;

    /// For a plain alert whose text was changed while it is open.
    void fitToText();

    const Ref<TextField>& text() const { return _text; }
    const Ref<Button>& buttonOk() const { return _buttonOk; }

protected:
    static constexpr int PADDING = 5;
    static constexpr Size BUTTON_SIZE{80, 50};

    void build() override;
    /// Builds and places the OK button, whose lower edge decides the height of the box.
    virtual void createBtnOk();
    virtual void buttonOkClickHandler();
    virtual void forgetHandlers();
    /// Where the keyboard focus goes once the box shows: its OK.
    virtual void takeFocus();

    double boxWidth() const { return _text->width() + 2 * PADDING; }
    Ref<Button> addButton(const std::string& label);
    void closeWith(Handler handler);

private:
    void drawArea();
    void onRemoved();
    void onKeyPressed(KeyboardEvent& event);
    void onKeyReleased();
    void giveFocusBack();

    Ref<TextField> _text;
    Ref<Button> _buttonOk;
    Handler _onOkClickHandler;
    /// What had the keyboard focus before the box opened, which takes it back once the box has closed.
    Weak<DisplayObject> _focusBefore;
    /// Keeps the closed box until the key that answered it comes up.
    Ref<Alert> _waitingForRelease;
    /// The keys heard going down since the box opened. The repeats of a key that was already held, such as the one
    /// that answered the box beneath or opened this one from a field, are not meant for this one.
    std::set<int> _pressedHere;
    bool _keyDown = false;
    bool _closed = false;
};

} // namespace qb
