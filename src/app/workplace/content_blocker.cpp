#include "app/workplace/content_blocker.h"

#include "base/messenger.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/operating_menu.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "platform/display/stage.h"
#include "platform/input/gesture_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/text/plain_text_field.h"
#include "ui/core/app_colors.h"
#include "ui/core/conference_tool.h"

namespace qb {
namespace {

// The gap in each pair leaves the DESKTOP tab within reach.
constexpr Rect TABS_BESIDE_OPEN_COLUMN[] = {{0, 0, 550, 60}, {640, 0, 100, 60}};
constexpr Rect TABS_BESIDE_COLLAPSED_COLUMN[] = {{0, 0, 390, 60}, {480, 0, 110, 60}};
constexpr double NAVIGATOR_TOP = 90;
constexpr double INSET = 10;
constexpr ListenOptions BEFORE_ANY_CONTROL{.capture = true, .priority = 1000};
// A key pressed while nothing has the focus goes to the stage itself, and so passes no capturing listener there.
constexpr ListenOptions BEFORE_THE_STAGES_OWN{.priority = 1000};

// A text input of a tool that stays writable under the lock, such as a note on the shared screen. Escape is no writing:
// it would take the window out of full screen.
bool isWriting(const KeyboardEvent& event) {
    const auto* field = event.target<PlainTextField>();
    if (!field || field->type() != TextFieldType::INPUT || event.keyCode == Keyboard::ESCAPE)
        return false;
    for (const DisplayObject* node = field; node; node = node->parent())
        if (const auto* tool = dynamic_cast<const IConferenceTool*>(node); tool && tool->writableInConference)
            return true;
    return false;
}

} // namespace

ContentBlocker::ContentBlocker(const Ref<OperatingMenu>& column) : _column(column) {
    setVisible(false);
    on(MouseEvent::MOUSE_DOWN, this, [this] { _swiped = false; });
    on(GestureEvent::GESTURE_SWIPE, this, &ContentBlocker::onSwipe);
    on(MouseEvent::CLICK, this, &ContentBlocker::onClick);
    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &ContentBlocker::setVisible);
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, this, &ContentBlocker::onFullScreen);
    for (const auto key : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP, KeyboardEvent::COMPOSING}) {
        Stage::instance().on(key, this, &ContentBlocker::onKey, BEFORE_ANY_CONTROL);
        Stage::instance().on(key, this, &ContentBlocker::onKey, BEFORE_THE_STAGES_OWN);
    }
}

void ContentBlocker::draw() {
    const bool open = _column->view() == ColumnView::NORMAL;
    graphics().clear().beginFill(AppColors::RED, 0);
    for (const Rect& tabs : open ? TABS_BESIDE_OPEN_COLUMN : TABS_BESIDE_COLLAPSED_COLUMN)
        graphics().drawRect(tabs);
    if (open)
        graphics().drawRect(0, NAVIGATOR_TOP, _column->dataMenu()->width() + INSET, _height - 2 * INSET);
}

void ContentBlocker::onFullScreen(const Value& change) {
    const bool leavesNormalView = change["value"].text() == "normal";
    if (leavesNormalView)
        graphics().clear();
    else
        draw();
}

void ContentBlocker::onSwipe(const GestureEvent& swipe) {
    _swiped = true;
    _column->swipeHandler(swipe);
}

// With no member leading, nothing would ever take the cover away again.
void ContentBlocker::onClick() {
    if (_swiped)
        return;
    if (!ConferenceManager::isConferensMamber(ConferenceLeaderActivityManager::conferenceLeader()))
        return setVisible(false);
    Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW);
}

void ContentBlocker::onKey(KeyboardEvent& event) {
    if (!visible() || event.keyCode == Keyboard::ENTER)
        return;
    if (isWriting(event)) {
        // The key goes into the text, and is no shortcut of the screens around it.
        if (event.eventPhase() == EventPhase::BUBBLING)
            event.stopImmediatePropagation();
        return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
}

} // namespace qb
