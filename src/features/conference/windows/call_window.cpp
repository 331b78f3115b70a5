#include "features/conference/windows/call_window.h"

#include "base/numbers.h"
#include "features/conference/sound_manager.h"
#include "features/conference/windows/portrait.h"
#include "model/users/user.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/core/h_box.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {

constexpr double MARGIN = 5;
constexpr double FONT_SIZE = 11;
constexpr Size PORTRAIT_WINDOW{300, 130};
constexpr Size PLAIN_WINDOW{250, 110};
constexpr Size BUTTON{60, 30};
constexpr double PLAIN_TEXT_TOP = 25;
constexpr double PORTRAIT_TEXT_TOP = 15;
constexpr double BUTTONS_BOTTOM = 25;

void centerAt(DisplayObject& object, double center, double y) {
    object.setPosition(roundHalfUp(center - object.width() / 2), roundHalfUp(y));
}

} // namespace

CallWindow::CallWindow(const RichText& text, const char* ring, bool sync)
    : _text(add<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::TEXT)),
      _advice(add<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::TEXT)), _ring(SoundManager::play(ring, true)) {
    _text->setHtmlText(text);
    _advice->setText("For best reception please use a headset");
    _advice->setVisible(!sync);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &CallWindow::onRemovedFromStage);
}

void CallWindow::open() {
    if (!_closed)
        WindowManager::createWindow(this, {.showCloseButton = false});
}

void CallWindow::close() {
    if (std::exchange(_closed, true))
        return;
    SoundManager::stop(_ring);
    if (_portrait)
        _portrait->cancel();
    dispatchEvent(Event::CLOSE);
    WindowManager::removeWindow(_window);
}

RichText CallWindow::namesOf(const Users& users) {
    RichText names;
    for (const auto& user : users) {
        if (!names.empty())
            names += ", ";
        names += rich("<b>{}</b>", colored(user->name(), user->color()));
    }
    return names;
}

void CallWindow::setPortrait(const Ref<Portrait>& portrait) {
    _portrait = portrait;
    addChild(portrait)->setPosition(MARGIN, MARGIN);
}

void CallWindow::addBusyRing() {
    _busyRing = add<BusyRingMc>();
}

void CallWindow::addButton(const std::string& label, const Callback<>& onClick) {
    if (!_buttonRow) {
        _buttonRow = add<HBox>();
        _buttonRow->setGap(MARGIN);
    }
    const auto button = _buttonRow->add<Button>(label);
    button->setSize(BUTTON.width, BUTTON.height);
    button->on(MouseEvent::CLICK, this, [onClick] { onClick(); });
}

void CallWindow::build() {
    Container::build();
    const Size least = _portrait ? PORTRAIT_WINDOW : PLAIN_WINDOW;
    setSize(std::max(least.width, std::ceil(leftEdge() + _text->width() + MARGIN)), least.height);
}

void CallWindow::draw() {
    const double center = (leftEdge() + _width - MARGIN) / 2;
    const double buttonsTop = _height - BUTTONS_BOTTOM - BUTTON.height;
    centerAt(*_text, center, _portrait ? PORTRAIT_TEXT_TOP : PLAIN_TEXT_TOP);
    centerAt(*_advice, _width / 2, _height - MARGIN - _advice->height());
    placeButtons(center, buttonsTop);
    if (_busyRing)
        centerAt(*_busyRing, center, (_text->y() + _text->height() + buttonsTop - _busyRing->height()) / 2);
}

void CallWindow::onRemovedFromStage() {
    if (_closed)
        return;
    // The window is being removed already.
    _window = nullptr;
    close();
    onDismissed();
}

double CallWindow::leftEdge() const {
    return _portrait ? Portrait::SIDE + 2 * MARGIN : MARGIN;
}

void CallWindow::placeButtons(double center, double y) {
    if (!_buttonRow)
        return;
    const Size row = _buttonRow->preferredSize();
    _buttonRow->setSize(row.width, row.height);
    _buttonRow->setPosition(roundHalfUp(center - row.width / 2), y);
}

} // namespace qb
