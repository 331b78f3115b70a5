#pragma once

#include "model/fwd.h"
#include "platform/tween/tween.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

#include <functional>

namespace qb {

class AbstractConference;
class AvatarsPanel;
class ContactList;
class HBox;
class IconButton;
class LabelSwitchButton;
class LMChatForm;
class MessagesBoardList;
class Shape;
class ToggleIconButton;

/// The expanded messenger window: the column lends it its contact list, chat board, chat form and Start Conference
/// button, and it lays them out with more room, beside the member tiles, the conference's video grid and the
/// switches of the own camera and microphone. While a conference runs, the window shows it.
class LMWindow : public Container, public IWindowContent {
public:
    static constexpr double WIDTH = 530;
    static constexpr double HEIGHT = 500;

    /// Makes the video grid of a conference, with the own picture laid over it or not, at this width.
    using VideoGridMaker =
        std::function<Ref<Container>(const Ref<AbstractConference>&, bool ownPictureOver, double width)>;
    /// Without one, the window shows no grid.
    static void setVideoGridMaker(VideoGridMaker maker);

    LMWindow(Ref<ContactList> list, Ref<MessagesBoardList> board, Ref<LMChatForm> form,
             Ref<ToggleIconButton> startConference);

    /// What closing calls: the close icon and the hosting window's close action.
    std::function<void()> closeHandler;
    void setWindow(const Ref<Window>& window) override;
    /// Escape closes it as its close icon does, once no draft in the chat input has the focus.
    bool dismiss() override;

    const Ref<AbstractConference>& conf() const { return _conf; }
    void setConf(const Ref<AbstractConference>& conference);
    /// Removes the hosting window, empties the tiles and forgets the conference; the lent parts stay for the column.
    void close();

    const Ref<AvatarsPanel>& tiles() const { return _tiles; }
    const Ref<Container>& videoGrid() const { return _grid; }
    const Ref<LabelSwitchButton>& cameraSwitch() const { return _camera; }
    const Ref<LabelSwitchButton>& audioSwitch() const { return _audio; }
    const Ref<IconButton>& closeIcon() const { return _closeIcon; }

protected:
    void build() override;
    void draw() override;

private:
    void listenToConference(bool listen);
    void fillTiles();
    void onUserJoin(const Ref<User>& member);
    void onUserLeave(const Ref<User>& member);
    void markTile(const Ref<User>& member, bool active);
    void addVideoGrid();
    void fitGridInStage();
    void refitGrid();
    /// The window's height with the grid.
    double grownHeight() const;
    void removeVideoGrid();
    void growTo(double width, double height);
    double growth() const { return _growth; }
    void setGrowth(double growth);
    void onCameraSwitch();
    void onAudioSwitch();
    void placeStartConference();
    void showBoardEnd();
    void closeClicked();

    Ref<ContactList> _list;
    Ref<MessagesBoardList> _board;
    Ref<Container> _boardBand;
    Ref<LMChatForm> _form;
    Ref<ToggleIconButton> _startConference;
    Ref<AbstractConference> _conf;
    Ref<AvatarsPanel> _tiles;
    Ref<Container> _grid;
    /// The width that the grid was made with, before a short stage narrowed it.
    double _gridWidth = 0;
    Ref<LabelSwitchButton> _camera;
    Ref<LabelSwitchButton> _audio;
    Ref<IconButton> _closeIcon;
    /// The left column and the contact list beside it.
    Ref<HBox> _content;
    std::vector<Ref<Shape>> _separators;
    Tween _grow;
    double _growth = 0;
    Size _from;
    Size _to;
};

} // namespace qb
