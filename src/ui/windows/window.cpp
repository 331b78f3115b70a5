/*
 * Wraps one content in an optional border, caption and close button, and takes its size from that
 * content. The constructor stacks the parts, redrawWindow() works out the size, and draw() fits
 * the parts to it. The button, or dismiss() while the button is usable, runs closeClickHandler(),
 * which calls a one-time handler or else hands the window to WindowManager, and that calls
 * remove().
 */
#include "ui/windows/window.h"

#include "base/numbers.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/window_border.h"
#include "ui/controls/icon_button.h"
#include "ui/core/text_field.h"
#include "ui/windows/frame_shadow.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {
constexpr Point CAPTION_POSITION{12, 10};
constexpr double CAPTION_MARGINS = 15;
constexpr double CLOSE_BUTTON_BRIGHTNESS = 0.4;
} // namespace

Window::Window(const Ref<DisplayObject>& content, const WindowFrame& frame) : _content(content) {
    // The order of adding is the order of stacking: border and caption lie under the content, the
    // close button above it.
    if (frame.showBorder) {
        const auto titled = content.as<ITitleProvider>();
        addFrame(titled ? titled->title() : frame.title);
    }
    addChild(_content);
    if (frame.showBorder && frame.showCloseButton)
        addCloseButton();
    on(WindowEvent::RESIZE_WINDOW, this, &Window::redrawWindow);
    // Tab goes round the window's own controls while the focus is in it.
    setTabGroup(true);
}

void Window::build() {
    Container::build();
    if (const auto guest = _content.as<IWindowContent>())
        guest->setWindow(this);
    // The qualified name skips an override in a subclass; the resize listener does reach one.
    Window::redrawWindow();
}

void Window::addFrame(const std::string& title) {
    _border = add<WindowBorder>();
    _border->setFilters({FRAME_SHADOW});
    _content->setPosition(PADDING, PADDING);
    if (title.empty())
        return;
    _caption = add<TextField>(AppFontNames::ARIAL, 16, AppColors::GRAY_8, true);
    _caption->setText(title);
    _caption->setPosition(CAPTION_POSITION.x, CAPTION_POSITION.y);
    // A caption 20 high puts the content at y = 2 + 20 + 15 = 37.
    _content->setY(PADDING + _caption->height() + CAPTION_MARGINS);
}

void Window::addCloseButton() {
    _btnClose = add<IconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_UP);
    _btnClose->setName("close");
    _btnClose->setColorTransform(ColorTransform::multiply(CLOSE_BUTTON_BRIGHTNESS));
    _btnClose->setY(-roundHalfUp(_btnClose->height() / 2));
    _btnClose->on(MouseEvent::CLICK, this, &Window::closeClickHandler);
}

std::string Window::title() const {
    return _caption ? _caption->text() : std::string();
}

void Window::setTitle(const std::string& title) {
    if (_caption)
        _caption->setText(title);
}

void Window::remove() {
    // The flag is set before the event goes out, so a listener that calls remove() again changes
    // nothing, and WindowManager can tell from it that REMOVED was already sent.
    if (std::exchange(_removed, true))
        return;
    removeChildren();
    _border = nullptr;
    _btnClose = nullptr;
    dispatchEvent(REMOVED);
}

void Window::redrawWindow() {
    // A content of 300 by 200 at y = 37 gives 304 by 239: its y already holds the top padding and
    // the caption, so only the bottom padding is added.
    if (_border)
        setSize(_content->width() + 2 * PADDING, _content->y() + _content->height() + PADDING);
    else
        setSize(_content->width(), _content->height());
}

void Window::draw() {
    if (_border)
        _border->setSize(_width, _height);
    if (_caption)
        _caption->setClipRect(Rect{0, 0, _width - 2 * CAPTION_POSITION.x, _caption->height()});
    if (_btnClose)
        _btnClose->setX(_width - roundHalfUp(_btnClose->width() / 2));
}

bool Window::dismiss() {
    // A hidden or disabled button does not count; the content is then asked instead.
    if (_btnClose && _btnClose->visible() && _btnClose->enabled()) {
        closeClickHandler();
        return true;
    }
    const auto guest = _content.as<IWindowContent>();
    return guest && guest->dismiss();
}

void Window::closeClickHandler() {
    // The handler is taken out before it runs, so if the window stays open, the next press removes
    // it through WindowManager.
    if (const auto handler = std::exchange(closeHanlder, {}))
        handler();
    else
        WindowManager::removeWindow(this);
}

} // namespace qb
