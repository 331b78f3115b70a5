#include "features/messenger/window/lm_window.h"

#include "base/numbers.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_mode.h"
#include "features/messenger/chat/lm_chat_form.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/widgets/avatar.h"
#include "features/messenger/widgets/avatars_panel.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/customized_dg_text_input.h"
#include "ui/controls/label_switch_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/separator.h"
#include "ui/core/v_box.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double MARGIN = 10;
constexpr double LIST_WIDTH = 210;
constexpr double LIST_BOTTOM_SPACE = 22;
constexpr double TILES_HEIGHT = 92;
constexpr double FORM_HEIGHT = 60;
constexpr double BOARD_HEIGHT = 116;
constexpr double SEPARATOR_GAP = 4;
constexpr double SEPARATOR_HEIGHT = 1;
constexpr double BELOW_SEPARATOR = 2;
constexpr double UNDER_TILES = 3;
constexpr double SWITCH_GAP = 5;
constexpr double CLOSE_ICON_CLEARANCE = 4;
constexpr double GRID_WIDTH_ONE = 300;
constexpr double GRID_WIDTH_MORE = 400;
constexpr double GROWN_WIDTH_EXTRA = 230;
constexpr double GROWN_HEIGHT_EXTRA = 340;
/// What `GROWN_HEIGHT_EXTRA` keeps for the switch row: a bare switch. Ours carry their labels above them.
constexpr double SWITCH_ROW_IN_EXTRA = 29;
constexpr double GROW_SECONDS = 0.4;
constexpr double WINDOW_PADDING = 2;
constexpr double NARROWEST_GRID = 120;
constexpr double NARROWING_STEP = 10;

LMWindow::VideoGridMaker& gridMaker() {
    static LMWindow::VideoGridMaker maker;
    return maker;
}

bool listed(const Users& users, const Ref<User>& user) {
    return std::ranges::any_of(users, [&](const Ref<User>& one) { return one->id == user->id; });
}

} // namespace

void LMWindow::setVideoGridMaker(VideoGridMaker maker) {
    gridMaker() = std::move(maker);
}

LMWindow::LMWindow(Ref<ContactList> list, Ref<MessagesBoardList> board, Ref<LMChatForm> form,
                   Ref<ToggleIconButton> startConference)
    : _list(std::move(list)), _board(std::move(board)), _form(std::move(form)),
      _startConference(std::move(startConference)) {}

void LMWindow::build() {
    Container::build();
    _tiles = make<AvatarsPanel>();
    _tiles->setHAlign(LayoutTypes::JUSTIFY);
    _tiles->setFixedHeight(TILES_HEIGHT);
    for (int index = 0; index < 4; ++index)
        _separators.push_back(make<Separator>());
    // The label stands above its switch, so that it is whole in a half of the column.
    _camera = make<LabelSwitchButton>(true);
    _camera->setLabel("Enable camera");
    _camera->setName("cameraSwitch");
    _audio = make<LabelSwitchButton>(true);
    _audio->setLabel("Enable audio");
    _audio->setName("audioSwitch");
    _camera->on(Event::CHANGE, this, &LMWindow::onCameraSwitch);
    _audio->on(Event::CHANGE, this, &LMWindow::onAudioSwitch);
    const auto switches = make<HBox>();
    switches->setGap(static_cast<int>(SWITCH_GAP));
    switches->setElements({_camera, _audio});
    _boardBand = make<Container>();
    _boardBand->setHAlign(LayoutTypes::JUSTIFY);
    _boardBand->setFixedHeight(BOARD_HEIGHT);
    _boardBand->addChild(_board);
    _board->on(Event::RESIZE, this, &LMWindow::showBoardEnd);
    _form->setHAlign(LayoutTypes::JUSTIFY);
    _form->setFixedHeight(FORM_HEIGHT);
    // The left column, from the tiles at the top down to the chat form at the bottom: each separator stands a few
    // pixels above the part below it, and the room between the first two is the video grid's.
    const auto below = [](double gap) { return EmptySpace::getHSpace(gap - SEPARATOR_HEIGHT); };
    const auto column = make<VBox>();
    column->setPadding(0, static_cast<int>(MARGIN));
    column->setHAlign(LayoutTypes::JUSTIFY);
    column->setVAlign(LayoutTypes::JUSTIFY);
    column->setElements({_tiles, EmptySpace::getHSpace(UNDER_TILES), _separators[0], make<EmptySpace>(), _separators[1],
                         below(SEPARATOR_GAP), switches, EmptySpace::getHSpace(BELOW_SEPARATOR), _separators[2],
                         below(SEPARATOR_GAP), _boardBand, EmptySpace::getHSpace(BELOW_SEPARATOR), _separators[3],
                         below(SEPARATOR_GAP), _form});
    _list->setFixedWidth(LIST_WIDTH);
    // The contacts stand at the right edge from the top, the column a margin from the left and from them.
    _content = add<HBox>();
    _content->setElements({EmptySpace::getWSpace(MARGIN), column, EmptySpace::getWSpace(MARGIN), _list});
    addChild(_startConference);
    _list->on(EventType::CHANGE_FILLED_HEIGHT, this, &LMWindow::placeStartConference);
    _closeIcon = add<IconButton>(IconAssets::COLLAPSE_LM_ICON_BW, IconAssets::COLLAPSE_LM_ICON_BW);
    ToolTipManager::registerToolTip(_closeIcon, "Close");
    _closeIcon->setName("closeExpanded");
    _closeIcon->on(MouseEvent::CLICK, this, &LMWindow::closeClicked);
    Stage::instance().on(Event::RESIZE, this, &LMWindow::refitGrid);
    setConf(nullptr);
    setSize(WIDTH, HEIGHT);
}

void LMWindow::draw() {
    const double columnWidth = std::max(0.0, _width - LIST_WIDTH - 2 * MARGIN);
    const double switchWidth = roundHalfUp((columnWidth - SWITCH_GAP) / 2);
    for (const Ref<LabelSwitchButton>& toggle : {_camera, _audio})
        toggle->setFixedWidth(switchWidth);
    _list->setFixedHeight(std::max(0.0, _height - LIST_BOTTOM_SPACE));
    _content->setSize(_width, _height);
    _boardBand->setClipRect(Rect{0, 0, columnWidth, BOARD_HEIGHT});
    _board->setWidth(columnWidth);
    showBoardEnd();
    if (_grid)
        _grid->setPosition(MARGIN, MARGIN + TILES_HEIGHT + UNDER_TILES + SEPARATOR_GAP);
    _closeIcon->setPosition(_width - _closeIcon->width(), -_closeIcon->height() - CLOSE_ICON_CLEARANCE);
    placeStartConference();
}

// The board grows with its text and has no scroller: its band shows its end.
void LMWindow::showBoardEnd() {
    _board->setY(std::min(0.0, BOARD_HEIGHT - _board->height()));
}

void LMWindow::placeStartConference() {
    _startConference->setPosition(_list->x() + 1, std::min(_list->filledHeight(), _list->height()) + 2);
}

void LMWindow::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    if (window)
        window->closeHanlder = {this, &LMWindow::closeClicked};
}

// A message being typed is not given up to a stray Escape: the first one only leaves the chat input, which keeps
// the draft, and the next closes the window.
bool LMWindow::dismiss() {
    const Ref<CustomizedDGTextInput>& input = _form->input();
    if (input->contains(Stage::instance().focus().get()) && !input->text().empty()) {
        Stage::instance().setFocus(nullptr);
        return true;
    }
    closeClicked();
    return true;
}

void LMWindow::closeClicked() {
    if (closeHandler)
        closeHandler();
    else
        close();
}

void LMWindow::close() {
    _grow.kill();
    if (const Ref<Window> hosting = std::exchange(_window, {}).lock())
        WindowManager::removeWindow(hosting);
    _list->off(this);
    // The messenger lays the contact list and the chat form out by hand: they go back without the window's sizes.
    _list->setFixedWidth(std::nullopt);
    _list->setFixedHeight(std::nullopt);
    _form->setFixedHeight(std::nullopt);
    _form->setHAlign(LayoutTypes::AUTO);
    // The column's Chat tab takes it back at the width it has there.
    _board->off(this);
    _board->setY(0);
    _board->setWidth(MessagesBoardList::WIDTH);
    _tiles->removeAll();
    listenToConference(false);
    removeVideoGrid();
    _conf = nullptr;
    closeHandler = nullptr;
}

void LMWindow::listenToConference(bool listen) {
    if (!_conf)
        return;
    if (!listen)
        return void(_conf->off(this));
    _conf->on(ConferenceEvent::USER_JOIN, this, &LMWindow::onUserJoin);
    _conf->on(ConferenceEvent::USER_LEAVE, this, &LMWindow::onUserLeave);
}

void LMWindow::setConf(const Ref<AbstractConference>& conference) {
    listenToConference(false);
    removeVideoGrid();
    _tiles->removeAll();
    _conf = conference;
    const bool shown = static_cast<bool>(_conf);
    for (const Ref<LabelSwitchButton>& toggle : {_camera, _audio})
        toggle->setEnabled(shown);
    _camera->setOn(shown && ConferenceMode::isSendVideo(_conf->mode()));
    _audio->setOn(shown && ConferenceMode::isSendAudio(_conf->mode()));
    if (!shown)
        return;
    listenToConference(true);
    fillTiles();
    addVideoGrid();
}

void LMWindow::fillTiles() {
    for (const Ref<User>& member : _conf->members())
        _tiles->addAvatar(member)->setActive(listed(_conf->activeMembers(), member));
}

void LMWindow::onUserJoin(const Ref<User>& member) {
    markTile(member, true);
}

void LMWindow::onUserLeave(const Ref<User>& member) {
    markTile(member, false);
}

// A member who has no tile is not shown.
void LMWindow::markTile(const Ref<User>& member, bool active) {
    for (const Ref<Avatar>& tile : _tiles->avatars())
        if (tile->user() && member && tile->user()->id == member->id)
            tile->setActive(active);
}

// The members are the others; alone with one of them, the own picture lies over the grid.
void LMWindow::addVideoGrid() {
    if (!gridMaker())
        return;
    const bool one = _conf->members().size() == 1;
    _gridWidth = one ? GRID_WIDTH_ONE : GRID_WIDTH_MORE;
    _grid = gridMaker()(_conf, one, _gridWidth);
    if (!_grid)
        return;
    fitGridInStage();
    addChild(_grid);
    draw();
    growTo(std::max(WIDTH, _grid->width() + GROWN_WIDTH_EXTRA), grownHeight());
}

// A grid that a short stage narrowed takes its full width again on a stage grown tall enough, and one that a stage
// has grown too short for narrows. The full width is the one that the grid was made for, whoever joined since.
void LMWindow::refitGrid() {
    if (!_grid)
        return;
    const double before = _grid->width();
    _grid->setWidth(_gridWidth);
    fitGridInStage();
    if (_grid->width() == before)
        return;
    draw();
    growTo(std::max(WIDTH, _grid->width() + GROWN_WIDTH_EXTRA), grownHeight());
}

// On a stage of the least height a grid of the full width would push the window, and the close icon above it, off
// the stage: the grid narrows, its tiles keeping their shape, until the window is whole on the stage.
void LMWindow::fitGridInStage() {
    const double aboveAndBelow = 2 * (WINDOW_PADDING + _closeIcon->height() + CLOSE_ICON_CLEARANCE);
    const double room = Stage::instance().stageHeight() - aboveAndBelow - (grownHeight() - _grid->height());
    while (_grid->height() > room && _grid->width() > NARROWEST_GRID)
        _grid->setWidth(std::max(NARROWEST_GRID, _grid->width() - NARROWING_STEP));
}

double LMWindow::grownHeight() const {
    return _grid->height() + GROWN_HEIGHT_EXTRA - SWITCH_ROW_IN_EXTRA + _camera->height();
}

void LMWindow::removeVideoGrid() {
    if (const Ref<Container> grid = std::exchange(_grid, nullptr))
        removeChild(grid);
}

void LMWindow::growTo(double width, double height) {
    _from = {_width, _height};
    _to = {width, height};
    _growth = 0;
    _grow = Tween::to(this, GROW_SECONDS).value(0, 1, {this, &LMWindow::setGrowth}).ease(Ease::LINEAR);
}

// At every step the hosting window follows, and all windows are centred again.
void LMWindow::setGrowth(double growth) {
    _growth = growth;
    setSize(_from.width + (_to.width - _from.width) * growth, _from.height + (_to.height - _from.height) * growth);
    if (const Ref<Window> hosting = window())
        hosting->setSize(_width + 2 * WINDOW_PADDING, _height + 2 * WINDOW_PADDING);
    WindowManager::updateDisplay();
}

void LMWindow::onCameraSwitch() {
    if (_conf)
        _conf->setMode(ConferenceMode::sendVideo(_conf->mode(), _camera->on()));
}

void LMWindow::onAudioSwitch() {
    if (_conf)
        _conf->setMode(ConferenceMode::sendAudio(_conf->mode(), _audio->on()));
}

} // namespace qb
