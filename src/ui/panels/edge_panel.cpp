/*
 * Adds a groove, a hide button and a lock to the plain row of tools. Everything is settled in
 * draw(): the base places the tools and paints the background, then the groove, the button and the
 * lock's cover are fitted to the result. The cover is a layer above the tools that is redrawn even
 * while unlocked, so locking only has to make it visible.
 */
#include "ui/panels/edge_panel.h"

#include "base/messenger.h"
#include "model/events/conference_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/separator.h"

namespace qb {

namespace {
constexpr double GROOVE_INSET = 10;
constexpr double GROOVE_HEIGHT = 2;
/// The arrow is small, so a margin around it takes the pointer too.
constexpr double ARROW_MARGIN = 8;
constexpr GlowFilter ARROW_HALO{.color = AppColors::BLACK, .strength = 1, .quality = 4};
} // namespace

EdgePanel::EdgePanel(Edge edge) : _sep(add<Separator>(false, true)), _contentBlocker(add<Sprite>()), _edge(edge) {
    // Under the tools: a tool menu drops its list across the groove.
    setChildIndex(_sep, 0);
    _sep->setWidth(0);
    _contentBlocker->setVisible(false);
    _contentBlocker->on(MouseEvent::MOUSE_DOWN, this,
                        [] { Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW); });
}

void EdgePanel::createElements(Tools tools) {
    _elements = std::move(tools);
    // Sizing also puts the new tools into the row and draws them, so no separate rebuild is
    // needed.
    setSize(std::max<double>(_width, minContentWidth()), _height);
}

void EdgePanel::switchView(bool) {
    _sep->setX(GROOVE_INSET);
}

void EdgePanel::draw() {
    Panel::draw();
    // The inset counts on both sides: at x 10, a panel 800 wide gets a groove of 780. The lower
    // limit keeps a very narrow panel from asking for a negative width.
    _sep->setWidth(std::max(0.0, _width - 2 * _sep->x()));
    _sep->setY(_edge == Edge::TOP ? _height - GROOVE_HEIGHT : 0);

    // Without the button the tools show whatever _showContent says, since the user would have no
    // way to bring them back.
    const bool open = _showContent || !showHideButton();
    _sep->setVisible(open);
    _iconHolder->setVisible(open);
    if (!open)
        graphics().clear();
    if (showHideButton())
        placeShowButton();
    drawBlocker();
}

Ref<Container> EdgePanel::createShowButton() {
    const Icon& up = IconAssets::ARROW_UP_ICON;
    const Icon& down = IconAssets::ARROW_DOWN_ICON;
    const auto button = _edge == Edge::TOP ? make<ToggleIconButton>(up, down) : make<ToggleIconButton>(down, up);
    const Rect target = Rect{0, 0, button->width(), button->height()}.inflated(ARROW_MARGIN, ARROW_MARGIN);
    button->graphics().beginFill(AppColors::BLACK, 0).drawRect(target);
    button->setFilters({ARROW_HALO});
    return button;
}

void EdgePanel::placeShowButton() {
    const auto& button = showButton();
    // While the tools show, the button sits on the side towards the screen's middle; once they are
    // hidden, it moves to the screen's edge. In a top panel 60 high, with a button 20 high and a
    // padding of 10, that is y 30 and then y 10.
    const bool atBottom = _showContent == (_edge == Edge::TOP);
    button->setPosition(_width - button->width() - padding, atBottom ? _height - button->height() - padding : padding);
}

// Runs after the tools are placed and their visibility is set, as it reads both. Only lockable
// tools are covered, so presses elsewhere still reach the other tools.
void EdgePanel::drawBlocker() {
    Graphics& cover = _contentBlocker->graphics().clear();
    if (!_iconHolder->visible())
        return;
    for (const auto& tool : _iconHolder->children())
        if (!tool.is<Spacer>() && isLockable(tool))
            cover.beginFill(AppColors::BLACK, 0).drawRect(tool->getBounds(this));
}

} // namespace qb
