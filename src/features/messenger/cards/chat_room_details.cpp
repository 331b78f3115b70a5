/*
 * Builds the card once from the group's state at that moment and derives its size from the
 * measured text. Later changes to the group do not reach a built card. Closing can start from the
 * window's close handler or from the card leaving the stage, and both lead to the same close
 * method, which takes the window away, empties the card and lets go of the group.
 */
#include "features/messenger/cards/chat_room_details.h"

#include "base/rich_text.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <utility>

namespace qb {
namespace {

constexpr double MARGIN = 20;
constexpr double PICTURE_WIDTH = 127;
// This comes to 157, which is 10 to the right of the picture's edge at 20 + 127 = 147.
constexpr double TEXT_X = 2 * MARGIN + 117;
constexpr int DETAILS_GAP = 5;
constexpr double LOWEST_BOTTOM = 120;
constexpr double LEAST_HEIGHT = 140;
constexpr int CAPTION_SIZE = 17;
constexpr int DETAILS_SIZE = 12;
constexpr double LINE_SPACE = 5;
/// The word before the room's name, greyer than the names after it.
constexpr Color ROOM_WORD_COLOR = AppColors::GRAY_6;

} // namespace

ChatRoomDetails::ChatRoomDetails(Ref<AbstractGroup> group) : _group(std::move(group)) {}

RichText ChatRoomDetails::detailsOf(const AbstractGroup& group) {
    RichText text;
    if (!group.name.empty())
        text += colored(RichText("Room:"), ROOM_WORD_COLOR) + " " + escaped(group.name) + "\n";
    bool first = true;
    // The exchange yields true only for the first member, so commas stand between names and none
    // leads or trails: "Anna, Ben".
    for (const Ref<User>& member : group.users) {
        if (!std::exchange(first, false))
            text += ", ";
        text += colored(member->name(), member->online() ? member->color() : OFFLINE_COLOR);
    }
    return text;
}

void ChatRoomDetails::build() {
    Container::build();
    _picture = add<IconImage>(IconAssets::ICON_GROUP_BLUE_CLASS);
    _picture->scaleToWidth(PICTURE_WIDTH);
    _picture->setPosition(MARGIN, MARGIN);
    const auto caption = make<TextField>(AppFontNames::FREESET, CAPTION_SIZE, AppColors::CAPTION, true);
    caption->setText("Chat Room");
    caption->setMouseEnabled(false);
    _details = make<TextField>(AppFontNames::ARIAL, DETAILS_SIZE, AppColors::TEXT);
    _details->setName("chatRoomDetails");
    _details->setMultiline(true);
    _details->setSelectable(true);
    _details->setMouseWheelEnabled(false);
    _details->setDefaultTextFormat({.leading = LINE_SPACE});
    _details->setHtmlText(detailsOf(*_group));
    // The caption over the details, a margin right of the picture.
    const auto texts = add<VBox>();
    texts->setGap(DETAILS_GAP);
    texts->setElements({caption, _details});
    // The box is measured only after both texts are filled in, since the card's width and height
    // below follow from this size.
    const Size measure = texts->preferredSize();
    texts->setSize(measure.width, measure.height);
    texts->setPosition(TEXT_X, MARGIN);

    // A text 90 high ends at 110, below the limit of 120, and gives the least height of 140. One
    // 150 high ends at 170 and gives 190. At exactly 120 both branches give 140, so the height
    // does not jump.
    const double bottom = MARGIN + measure.height;
    const double width = measure.width + TEXT_X + MARGIN;
    // A short text still leaves room for the whole picture.
    const double height = bottom < LOWEST_BOTTOM ? LEAST_HEIGHT : bottom + MARGIN;
    // An invisible fill, so that the pointer is over the card anywhere inside it.
    graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, width, height).endFill();
    setSize(width, height);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ChatRoomDetails::close);
}

void ChatRoomDetails::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    if (window)
        window->closeHanlder = {this, &ChatRoomDetails::close};
}

void ChatRoomDetails::close() {
    // The listener goes first, because removing the window takes the card off the stage and would
    // call this method again. Emptying the window member as it is read lets a repeated call skip
    // the removal.
    off(DisplayEvent::REMOVED_FROM_STAGE, this);
    if (const Ref<Window> hosting = std::exchange(_window, {}).lock())
        WindowManager::removeWindow(hosting);
    removeChildren();
    _group = nullptr;
}

} // namespace qb
