#pragma once

#include "base/event_dispatcher.h"

namespace qb {

class ContactList;
class ContentTab;
class LMVideoGrid;
class ToggleIconButton;

/// The contact list's Video tab while a call or conference runs: the members' video, and the Cam and Mic switches
/// that set what the signed-in user sends.
class VideoTab : public Object {
public:
    explicit VideoTab(ContactList& contactList);

    /// Replaces a grid already shown, and opens the tab.
    void createVideoGrid();
    void removeVideoGrid();

    const Ref<LMVideoGrid>& grid() const { return _grid; }
    const Ref<ContentTab>& tab() const { return _tab; }

private:
    static constexpr double GRID_WIDTH = 180;

    void closeGrid();
    void onWorkersTabOpened(bool opened);
    void onCam();
    void onMic();

    ContactList& _contactList;
    Ref<ContentTab> _tab;
    Ref<LMVideoGrid> _grid;
    Ref<ToggleIconButton> _cam;
    Ref<ToggleIconButton> _mic;
    std::string _mode;
};

} // namespace qb
