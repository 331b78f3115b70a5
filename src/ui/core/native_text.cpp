/*
 * Keeps a device text overlay, which is placed in stage coordinates, in step with a sprite of the
 * display tree. Setters pass their value to the overlay, and several also call `render()`, which
 * places it and renews the snapshot. Once on the stage the overlay is live for a settling time,
 * then freezes unless it has the focus. A press unfreezes it and focuses it a little later; losing
 * the focus freezes it again. The snapshot exists only while the sprite is on the stage, and its
 * presence serves as the test for that.
 */
#include "ui/core/native_text.h"

#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {

constexpr double SETTLE_DELAY = 500;
constexpr double FREEZE_DELAY = 1;
constexpr double FOCUS_DELAY = 300;
constexpr double VERTICAL_PADDING = 4;
constexpr int SIZE_INCREASE = TextField::SIZE_INCREASE;
constexpr ListenOptions BEFORE_ALL_OTHERS{.priority = 1000};

Ref<NativeTextOverlay> createOverlay(bool multiline) {
    NativeTextProvider* const provider = NativeTextProvider::installed();
    return provider ? provider->createOverlay(multiline) : nullptr;
}

} // namespace

bool NativeText::isAvailable() {
    // The platform is tested first, so no trial overlay is made elsewhere.
    return Platform::isIOS() && createOverlay(false);
}

NativeText::NativeText(int numberOfLines) : _numberOfLines(numberOfLines), _overlay(createOverlay(numberOfLines > 1)) {}

template <class Payload> void NativeText::repeat(EventName<Payload> name) {
    _overlay->on(name, this, [this, here = EventName<Payload>{name.text}](EventFor<Payload>& event) {
        // A listener here that prevents the default makes `dispatchEvent` return false, and that
        // refusal is handed back to the overlay's own event.
        bool allowed = true;
        if constexpr (std::is_void_v<Payload>)
            allowed = dispatchEvent(here);
        else
            allowed = dispatchEvent(here, event);
        if (!allowed)
            event.preventDefault();
    });
}

void NativeText::build() {
    Sprite::build();
    _overlay->configure(_settings);
    _overlay->on(FocusEvent::FOCUS_IN, this, &NativeText::onFocusIn);
    _overlay->on(FocusEvent::FOCUS_OUT, this, &NativeText::onFocusOut);
    repeat(Event::CHANGE);
    repeat(FocusEvent::FOCUS_IN);
    repeat(FocusEvent::FOCUS_OUT);
    repeat(KeyboardEvent::KEY_DOWN);
    repeat(KeyboardEvent::KEY_UP);
    repeat(NativeTextOverlay::SOFT_KEYBOARD_ACTIVATING);
    repeat(NativeTextOverlay::SOFT_KEYBOARD_ACTIVATE);
    repeat(NativeTextOverlay::SOFT_KEYBOARD_DEACTIVATE);
    on(DisplayEvent::ADDED_TO_STAGE, this, &NativeText::onAddedToStage);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &NativeText::onRemovedFromStage);
}

void NativeText::setX(double x) {
    Sprite::setX(x);
    render();
}

void NativeText::setY(double y) {
    Sprite::setY(y);
    render();
}

void NativeText::setWidth(double width) {
    // Whole pixels and never negative: 120.7 becomes 120, and -3 becomes 0.
    _width = std::max(0.0, std::trunc(width));
    render();
}

void NativeText::setText(const std::string& text) {
    _overlay->setText(text);
    render();
}

void NativeText::setColor(Color color) {
    configure(_settings.color, color);
    render();
}

void NativeText::setTextAlign(TextAlign align) {
    _textAlign = align;
    const std::string word = align == TextAlign::CENTER ? "center" : align == TextAlign::RIGHT ? "right" : "left";
    configure(_settings.textAlign, word);
}

int NativeText::fontSize() const {
    return _settings.fontSize - SIZE_INCREASE;
}

void NativeText::setFontSize(int size) {
    configure(_settings.fontSize, size + SIZE_INCREASE);
    render();
}

void NativeText::setFocus() {
    // Also cancels a pending freeze, which would otherwise hide the overlay during editing.
    unfreeze();
    _overlay->assignFocus();
    setSelection(length(), length());
}

void NativeText::freeze() {
    // The picture is renewed before the swap, which follows after `FREEZE_DELAY`. Cancelling the
    // earlier call leaves at most one swap pending.
    takeSnapshot();
    _freezing.cancel();
    _freezing = delay(FREEZE_DELAY, {this, [this] { showFrozen(true); }});
}

void NativeText::unfreeze() {
    _freezing.cancel();
    showFrozen(false);
}

void NativeText::onAddedToStage() {
    _overlay->setAttached(true);
    _snapshot = add<Bitmap>();
    unfreeze();
    render();
    _settling = delay(SETTLE_DELAY, {this, &NativeText::onSettled});
}

void NativeText::onRemovedFromStage() {
    for (DelayedCall* call : {&_settling, &_freezing, &_focusing})
        call->cancel();
    off(MouseEvent::MOUSE_DOWN, this, &NativeText::onPress);
    // Cleared before the overlay is detached, so that a loss of focus which this may cause does
    // not start another freeze.
    removeChild(std::exchange(_snapshot, nullptr));
    _focused = false;
    _overlay->setAttached(false);
}

void NativeText::onSettled() {
    on(MouseEvent::MOUSE_DOWN, this, &NativeText::onPress, BEFORE_ALL_OTHERS);
    if (!_focused)
        freeze();
}

void NativeText::onPress(MouseEvent& event) {
    // Registered with a priority of 1000, this handler runs before those of lower priority, and
    // they do not get the press.
    event.stopImmediatePropagation();
    unfreeze();
    _focusing.cancel();
    _focusing = delay(FOCUS_DELAY, {this, &NativeText::setFocus});
}

void NativeText::onFocusIn() {
    _focused = true;
}

void NativeText::onFocusOut() {
    _focused = false;
    if (_snapshot)
        freeze();
}

void NativeText::render() {
    // Off the stage nothing is placed; `onAddedToStage` renders later with the values stored until
    // then.
    if (!_snapshot)
        return;
    const double textHeight = lineHeight() * _numberOfLines;
    const Point corner = localToGlobal({});
    // One line of 20.6 gives a height of 24, cut from 24.6, and a view port 21 high.
    _height = std::trunc(textHeight + VERTICAL_PADDING);
    _viewPort = {std::floor(corner.x), std::floor(corner.y), _width, roundHalfUp(textHeight)};
    _overlay->setViewPort(_viewPort);
    takeSnapshot();
    dispatchEvent(Event::RESIZE);
}

void NativeText::takeSnapshot() {
    if (!_snapshot)
        return;
    Ref<BitmapData> picture;
    // An empty view port leaves `picture` null, which takes the old picture away.
    if (!_viewPort.isEmpty()) {
        picture = make<BitmapData>(_viewPort.width, _viewPort.height, BitmapData::TRANSPARENT,
                                   Stage::instance().pixelRatio());
        _overlay->drawViewPort(*picture);
    }
    _snapshot->setBitmapData(picture);
}

void NativeText::showFrozen(bool frozen) {
    _overlay->setVisible(!frozen);
    if (_snapshot)
        _snapshot->setVisible(frozen);
}

double NativeText::lineHeight() const {
    const TextFormat format{.font = _settings.fontFamily,
                            .size = _settings.fontSize,
                            .bold = _settings.fontWeight == "bold",
                            .italic = _settings.fontPosture == "italic"};
    // A `PlainTextField`, because `_settings.fontSize` already includes the increase that a
    // `TextField` would add again.
    const auto probe = make<PlainTextField>(format, AutoSize::LEFT);
    probe->setText("QQQ");
    return probe->height();
}

} // namespace qb
