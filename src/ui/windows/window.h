#pragma once

#include "ui/core/container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"
#include "ui/windows/window_event.h"

namespace qb {

class IconButton;
class TextField;

struct WindowFrame {
    /// Without a border there is no caption and no close button either.
    bool showBorder = true;
    bool showCloseButton = true;
    /// A content that is an `ITitleProvider` overrides it.
    std::string title;
};

/// A frame that fits itself around one content, and a group of the focus chain. `WindowManager` shows and removes it.
class Window : public Container {
public:
    /// Once for each closing. `DisplayEvent::REMOVED` is no sign of that: it also bubbles up from the content.
    static constexpr EventName<> REMOVED{"windowRemoved"};
    static constexpr int PADDING = 2;

    explicit Window(const Ref<DisplayObject>& content, const WindowFrame& frame = {});

    const Ref<DisplayObject>& content() const { return _content; }
    std::string title() const;
    /// Only for a window that was made with a caption.
    void setTitle(const std::string& title);

    /// Empties the window for good. One that is to be shown again overrides this with nothing.
    virtual void remove();
    bool removed() const { return _removed; }
    /// Fits the window to its content.
    virtual void redrawWindow();
    /// What Escape does: the close button's work, or else the content's own way out. False when it has neither.
    bool dismiss();

    /// Called, once, in place of closing when the close button is pressed.
    Callback<> closeHanlder;
    /// With `lockPosition`, the manager does not centre the window along the locked axes.
    bool lockPosition = false;
    bool lockX = true;
    bool lockY = true;

protected:
    void build() override;
    void draw() override;
    virtual void closeClickHandler();

    Ref<Container> _border;
    Ref<IconButton> _btnClose;

private:
    void addFrame(const std::string& title);
    void addCloseButton();

    Ref<DisplayObject> _content;
    Ref<TextField> _caption;
    bool _removed = false;
};

} // namespace qb
