/*
 * Rings from construction on and lays out a small window of text, optional portrait, busy ring and
 * buttons. A derived constructor adds its parts first, because build() reads them once to compose
 * the layout and choose the window size. The window can end in two ways: close() takes it down, or
 * it is removed from the stage by others, which runs the same close() and then onDismissed().
 * _closed ensures that the ring is stopped and the closing announced once.
 */
#include "features/conference/windows/call_window.h"

#include "base/numbers.h"
#include "features/conference/sound_manager.h"
#include "features/conference/windows/portrait.h"
#include "model/users/user.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {

constexpr double MARGIN = 5;
constexpr double FONT_SIZE = 11;
constexpr Size PORTRAIT_WINDOW{300, 130};
constexpr Size PLAIN_WINDOW{250, 110};
constexpr double CALL_BUTTON_HEIGHT = 30;
constexpr double PLAIN_TEXT_TOP = 25;
constexpr double PORTRAIT_TEXT_TOP = 15;
constexpr double BUTTONS_BOTTOM = 25;

void centerAt(DisplayObject& object, double center, double y) {
    object.setPosition(roundHalfUp(center - object.width() / 2), roundHalfUp(y));
}

} // namespace

CallWindow::CallWindow(const RichText& text, const char* ring, bool sync)
    : _text(make<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::TEXT)),
      _advice(add<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::TEXT)), _ring(SoundManager::play(ring, true)) {
    _text->setHtmlText(text);
    _advice->setText("For best reception please use a headset");
    _advice->setVisible(!sync);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &CallWindow::onRemovedFromStage);
}

void CallWindow::open() {
    // A window closed before it was opened is not shown any more.
    if (!_closed)
        WindowManager::createWindow(this, {.showCloseButton = false});
}

void CallWindow::close() {
    // The flag is set before anything else, so a listener that calls close() again, or the removal
    // from the stage that follows, finds the work done.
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
}

void CallWindow::addBusyRing() {
    _busyRing = make<BusyRingMc>();
}

void CallWindow::addButton(const std::string& label, double width, const Callback<>& onClick) {
    // The row is made with the first button, so a window without buttons has no empty row in its
    // column.
    if (!_buttonRow) {
        _buttonRow = make<HBox>();
        _buttonRow->setGap(MARGIN);
    }
    const auto button = _buttonRow->add<Button>(label);
    button->setSize(width, CALL_BUTTON_HEIGHT);
    button->on(MouseEvent::CLICK, this, [onClick] { onClick(); });
}

// The portrait stands in the corner, and the text, the ring and the buttons are centred in a column beside it, the
// ring half way between the text and the buttons.
void CallWindow::build() {
    Container::build();
    // The row's padding already adds MARGIN at the top, so it is subtracted here: a text top of 25
    // needs a spacer of 20. The spacer at the bottom is reckoned in the same way.
    std::vector<Ref<DisplayObject>> column{
        EmptySpace::getHSpace((_portrait ? PORTRAIT_TEXT_TOP : PLAIN_TEXT_TOP) - MARGIN), _text, make<EmptySpace>()};
    if (_busyRing)
        column.insert(column.end(), {_busyRing, make<EmptySpace>()});
    if (_buttonRow)
        column.push_back(_buttonRow);
    column.push_back(EmptySpace::getHSpace(BUTTONS_BOTTOM - MARGIN));
    const auto middle = make<VBox>();
    middle->setWholePixels(true);
    middle->setAlign(LayoutTypes::CENTER);
    middle->setHAlign(LayoutTypes::JUSTIFY);
    middle->setVAlign(LayoutTypes::JUSTIFY);
    middle->setElements(std::move(column));
    std::vector<Ref<DisplayObject>> row{middle};
    if (_portrait)
        row.insert(row.begin(), _portrait);
    _row = add<HBox>();
    _row->setPadding(MARGIN);
    _row->setGap(MARGIN);
    _row->setElements(std::move(row));
    const Size least = _portrait ? PORTRAIT_WINDOW : PLAIN_WINDOW;
    // The window widens for a long text but never falls below its least width. Without a portrait,
    // a text 260 wide gives 5 + 260 + 5 = 270 instead of 250.
    setSize(std::max(least.width, std::ceil(leftEdge() + _text->width() + MARGIN)), least.height);
}

void CallWindow::draw() {
    if (!_row)
        return;
    _row->setSize(_width, _height);
    // The advice is not part of the row: it is centred on the whole window, beside a portrait too,
    // in the strip kept free below the buttons.
    centerAt(*_advice, _width / 2, _height - MARGIN - _advice->height());
}

void CallWindow::onRemovedFromStage() {
    // A removal that close() itself brought about ends here, so onDismissed() is kept for windows
    // taken away by others.
    if (_closed)
        return;
    // The window is being removed already.
    _window = nullptr;
    close();
    onDismissed();
}

double CallWindow::leftEdge() const {
    // With a portrait, the text column starts after the padding, the portrait and the gap, and so
    // MARGIN counts twice.
    return _portrait ? Portrait::SIDE + 2 * MARGIN : MARGIN;
}

} // namespace qb
