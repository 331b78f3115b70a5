/*
 * Puts the running conference's video grid into a tab of the contact list, with two header
 * switches that write to the conference's mode. A second creation keeps the tab and rebuilds only
 * the grid and the switches, while removal drops them all. The layout mode is kept here and not
 * just in the grid, so a change that arrives while no grid exists still applies to the next one.
 */
#include "features/messenger/column/video_tab.h"

#include "features/conference/conference_manager.h"
#include "features/conference/lm_video_grid.h"
#include "features/messenger/contacts/contact_list.h"
#include "model/events/contact_list_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/accordion/content_tab.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {

namespace {

Ref<ToggleIconButton> toggle(const Icon& idle, const Icon& flipped, const char* tip) {
    const auto button = make<ToggleIconButton>(idle, flipped);
    ToolTipManager::registerToolTip(button, tip);
    return button;
}

} // namespace

VideoTab::VideoTab(ContactList& contactList) : _contactList(contactList), _mode(VideoGrid::MODE_GRID) {
    _contactList.on(ContactListEvent::WORKERS_TAB_OPENED_CHANGED, this, &VideoTab::onWorkersTabOpened);
}

void VideoTab::createVideoGrid() {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    if (!conference)
        return;
    if (!_tab) {
        // With three tabs this gives index 2, just before the last one; with none, the lower bound
        // keeps it at 0.
        const int beforeChat = std::max(0, static_cast<int>(_contactList.tabs().size()) - 1);
        _tab = _contactList.addTabAt<ContentTab>(beforeChat, "Video");
        _tab->setName("videoTab");
    }
    closeGrid();
    _grid = make<LMVideoGrid>(conference);
    _grid->setName("videoGrid");
    _grid->setCurrentMode(_mode);
    _grid->setWidth(GRID_WIDTH);
    _tab->setContent(_grid);
    _tab->open();
    _cam = toggle(IconAssets::OFF_VIDEO_TOGGLE_THUMB_EMBED, IconAssets::ON_VIDEO_TOGGLE_THUMB_EMBED, "Cam");
    _mic = toggle(IconAssets::OFF_SOUND_TOGGLE_THUMB_EMBED, IconAssets::ON_SOUND_TOGGLE_THUMB_EMBED, "Mic");
    // The start states come from the conference's present mode and are set before the handlers are
    // attached, so setting them can't reach onCam() or onMic().
    _cam->setToggled(ConferenceMode::isSendVideo(conference->mode()));
    _mic->setToggled(ConferenceMode::isSendAudio(conference->mode()));
    _cam->on(Event::CHANGE, this, &VideoTab::onCam);
    _mic->on(Event::CHANGE, this, &VideoTab::onMic);
    _tab->setHeaderButtons({_cam, _mic});
}

void VideoTab::closeGrid() {
    // The member is emptied before close() runs, so a call back into this class finds no grid, and
    // a second closeGrid() has nothing left to do.
    if (const auto grid = std::exchange(_grid, nullptr)) {
        grid->off(this);
        grid->close();
    }
    for (const auto& button : {std::exchange(_cam, nullptr), std::exchange(_mic, nullptr)}) {
        if (!button)
            continue;
        button->off(this);
        ToolTipManager::removeToolTip(button);
    }
}

void VideoTab::removeVideoGrid() {
    if (!_grid)
        return;
    closeGrid();
    // A grid is only made after its tab, so the tab can't be null here. Emptying the member makes
    // the next createVideoGrid() add a new tab.
    const Ref<ContentTab> tab = std::exchange(_tab, nullptr);
    tab->setContent(nullptr);
    tab->close();
    tab->setHeaderButtons({});
    _contactList.removeTab(tab);
}

void VideoTab::onWorkersTabOpened(bool opened) {
    _mode = opened ? VideoGrid::MODE_GRID : VideoGrid::MODE_LIST;
    if (_grid)
        _grid->setCurrentMode(_mode);
}

void VideoTab::onCam() {
    if (const Ref<AbstractConference> conference = ConferenceManager::conference())
        conference->setMode(ConferenceMode::sendVideo(conference->mode(), _cam->toggled()));
}

void VideoTab::onMic() {
    if (const Ref<AbstractConference> conference = ConferenceManager::conference())
        conference->setMode(ConferenceMode::sendAudio(conference->mode(), _mic->toggled()));
}

} // namespace qb
