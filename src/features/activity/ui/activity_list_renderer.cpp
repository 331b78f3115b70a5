/*
 * Lays out a group of activity entries as one list row and runs the download of the file that the
 * group is about. The row works in two stages: `build` sets its height from the entries alone, and
 * `addParts` makes the picture, blocks and button, at once or when `fill` is called. Heights
 * follow from what each block shows, so a change to a block is followed by `placeBlocks`. A
 * download goes from the button's click through a service request to `download`, and its callbacks
 * write the state into `_file`, which the first block observes. `remove` ends the row's use,
 * though a download's callbacks may still come after it.
 */
#include "features/activity/ui/activity_list_renderer.h"

#include "base/text.h"
#include "connections/amf_service.h"
#include "features/activity/ui/activity_list_renderer_event.h"
#include "features/activity/ui/activity_list_renderer_item.h"
#include "features/activity/ui/activity_list_renederer_image.h"
#include "features/transfers/file_loader_item_vo.h"
#include "features/transfers/files_load_manager.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/address_opener.h"
#include "platform/system/device/page_bridge.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/default_sizes.h"
#include "ui/core/h_box.h"
#include "ui/core/v_box.h"
#include "ui/windows/baloon.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double BUTTON_WIDTH = 90;
constexpr std::string_view FIRST_DAY = "1971-01-01";
/// The service reads this last day as no bound at all.
constexpr std::string_view LAST_DAY = "2030-12-31";

// The notice is a child of the stage and not of the row, so it can show after the row has gone. It
// stands at the left of the stage's foot: on a stage 800 high, a notice 60 high gets y 740.
void showBalloon(const RichText& text) {
    const auto notice = Stage::instance().add<Baloon>(text);
    notice->setPosition(0, Stage::instance().stageHeight() - notice->height());
}

} // namespace

ActivityListRenderer::ActivityListRenderer(ActivityItems group, Filling filling)
    : _group(std::move(group)), _filling(filling) {
    // Read from `_group`, since the parameter has been moved from. `_file` stays null unless the
    // first entry is a file's own, and `offersDownload` tests that before the download code uses
    // it.
    _file = _group.front()->type == ActivityItem::TASK ? _group.front()->task : nullptr;
}

void ActivityListRenderer::build() {
    if (_filling == Filling::AT_ONCE)
        addParts();
    // The height comes from the entries and the file's state, not from the parts, so an unfilled
    // row already takes its full place in the list.
    setSize(_width, rowHeight());
}

// A second call does nothing, and neither does a call after `remove`: parts made then would
// register handlers that nobody takes off again. The row got its size before the parts existed, so
// `draw` must run once more to place them.
void ActivityListRenderer::fill() {
    if (filled() || _removed)
        return;
    addParts();
    draw();
}

void ActivityListRenderer::addParts() {
    _image = make<ActivityListRenedererImage>(_group.front());
    _image->setButtonMode(true);
    _image->setMouseChildren(false);
    _image->on(MouseEvent::MOUSE_DOWN, this,
               [this] { dispatchEvent(ActivityListRendererEvent::ACTIVITY_ITEM_DOWN, _group.front()); });
    // The picture at the left, and the group's blocks one under the other beside it: a block of a transfer holds its
    // Cancel and its bar, lest the block below draw over them and take their presses.
    std::vector<Ref<DisplayObject>> blocks;
    for (const Ref<ActivityItem>& item : _group) {
        const auto block = make<ActivityListRendererItem>(item);
        block->setHAlign(LayoutTypes::JUSTIFY);
        _items.push_back(block);
        blocks.push_back(block);
    }
    const auto column = make<VBox>();
    column->setHAlign(LayoutTypes::JUSTIFY);
    column->setElements(std::move(blocks));
    _row = add<HBox>();
    _row->setElements({_image, column});
    if (offersDownload()) {
        // A row made while its file is downloading shows the bar and gets no button, so
        // `_btnDownload` stays null there.
        if (_file->hasActiveDownload())
            _items.front()->setShowDownloadProgress(true);
        else {
            _btnDownload =
                add<IconButton>(IconAssets::IMAGE_BTN_DOWNLOAD_ACTIVITY, IconAssets::IMAGE_BTN_DOWNLOAD_ACTIVITY);
            ToolTipManager::registerToolTip(_btnDownload, "Download");
            // On mobile the button exists but is hidden, and `showsDownloadButton` keeps
            // `rowHeight` from giving it room.
            _btnDownload->setVisible(!Platform::isMobile());
            _btnDownload->on(MouseEvent::CLICK, this, &ActivityListRenderer::onBtnDownloadClick);
        }
    }
    // The heights come last. With `_image` set the row counts as filled, so `showsDownloadBar`
    // asks the first block, whose bar is settled only by the branch above.
    for (std::size_t index = 0; index < _items.size(); ++index)
        _items[index]->setFixedHeight(blockHeight(index));
}

bool ActivityListRenderer::offersDownload() const {
    return _file && _file->role != UserRole::VIEWER;
}

/// As `fill` makes it, so that the row is as tall before it is filled.
bool ActivityListRenderer::showsDownloadButton() const {
    return offersDownload() && !_file->hasActiveDownload() && !Platform::isMobile();
}

// The first block shows the bar of a download of the row's file, as `addParts` makes it until the row is filled.
bool ActivityListRenderer::showsDownloadBar() const {
    if (filled())
        return _items.front()->showDownloadProgress();
    return offersDownload() && _file->hasActiveDownload();
}

double ActivityListRenderer::blockHeight(std::size_t index) const {
    const bool transfer = ActivityListRendererItem::hasCancel(*_group[index]) || (index == 0 && showsDownloadBar());
    return transfer ? TRANSFER_BLOCK_HEIGHT : BLOCK_HEIGHT;
}

// Three entries, of which only the first shows a bar and none has Cancel, give 100 + 50 + 50 =
// 200.
double ActivityListRenderer::blocksHeight() const {
    double height = 0;
    for (std::size_t index = 0; index < _group.size(); ++index)
        height += blockHeight(index);
    return height;
}

// A download that starts in a row takes the button's room for the taller first block, and gives it back when it ends,
// so the row keeps its height and the list its places.
void ActivityListRenderer::placeBlocks() {
    for (std::size_t index = 0; index < _items.size(); ++index)
        _items[index]->setFixedHeight(blockHeight(index));
    draw();
}

// One entry gives max(100, 50) = 100, with the button inside that height. Two plain entries also
// give 100, but a button then adds its own height below them.
double ActivityListRenderer::rowHeight() const {
    const bool buttonBelow = showsDownloadButton() && _group.size() >= 2;
    return std::max(MIN_HEIGHT, blocksHeight()) + (buttonBelow ? DefaultSizes::BUTTON_HEIGHT : 0);
}

// The picture and the blocks let go of the file's handlers here. A running download is not
// stopped, which is why `onDownloadFileComplete` looks at `_removed`.
void ActivityListRenderer::remove() {
    _removed = true;
    if (!filled())
        return;
    _image->kill();
    _image->setMouseEnabled(false);
    for (const Ref<ActivityListRendererItem>& block : _items)
        block->stopObserving();
}

void ActivityListRenderer::draw() {
    graphics().clear().beginFill(AppColors::WHITE, 0).drawRect(0, 0, _width, _height);
    if (!filled())
        return;
    // Leaves out the room of a button below the blocks, so that the picture and the column end
    // where the button begins.
    const double blocks = std::max(MIN_HEIGHT, blocksHeight());
    _image->setSize(IMAGE_WIDTH, blocks);
    _row->setSize(_width, blocks);
    placeDownloadButton();
}

// In a row of one entry the button fills the free lower half; below two or more it makes the row taller.
void ActivityListRenderer::placeDownloadButton() {
    if (!_btnDownload)
        return;
    _btnDownload->setSize(BUTTON_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    // One entry puts the button at 100 / 2 + 1 = 51, under its block of 50; three plain entries
    // put it at 151.
    const double top = _group.size() == 1 ? MIN_HEIGHT / 2 + 1 : blocksHeight() + 1;
    _btnDownload->setPosition(IMAGE_WIDTH, top);
}

void ActivityListRenderer::onBtnDownloadClick() {
    const Ref<ActivityItem>& first = _group.front();
    amfService().addRequest(AMFServiceMethod::GET_FILES, {this, &ActivityListRenderer::getFilesAnswerHandler}, {},
                            first->targetId, first->type, FIRST_DAY, LAST_DAY);
}

// A refused answer or an empty `sourceUrl` ends the attempt without a notice. Only the first
// record is read.
void ActivityListRenderer::getFilesAnswerHandler(const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return;
    const Value& media = answer.data[0];
    const std::string address = media["sourceUrl"].text();
    if (address.empty())
        return;
    download(address, media["name"].text());
}

// Tries three ways in order: the app's own file loader with a choice of folder, the hosting page,
// and opening the address. Only the first reports back, so only there does the row show a bar.
void ActivityListRenderer::download(const std::string& address, const std::string& name) {
    if (FilesLoadManager::isSupportedFileDownload()) {
        const auto request = make<FileLoaderItemVO>(
            address, safeFileName(name),
            FileLoaderItemVO::Options{.onComplete = {this, &ActivityListRenderer::onDownloadFileComplete},
                                      .onProgress = {this, &ActivityListRenderer::onDownloadFileProgress},
                                      .onError = {this, &ActivityListRenderer::onDownloadError},
                                      .vars = _file->id});
        return FilesLoadManager::browseSaveAsFile(request, {this, &ActivityListRenderer::onSelectedFolder});
    }
    if (PageBridge* page = PageBridge::installed())
        return page->call("dl", {Value(address)});
    openAddress(address);
}

// The progress is reset before the bar appears, because the block reads it at once and a leftover
// 1 would be told as a finished download. `placeBlocks` comes last, since the heights depend on
// whether the block shows its bar.
void ActivityListRenderer::onSelectedFolder() {
    _file->setHasActiveDownload(true);
    _file->setActiveDownloadProgress(0);
    _items.front()->setShowDownloadProgress(true);
    _btnDownload->setVisible(false);
    placeBlocks();
}

// The flag is written before the progress, so a block that hears of progress 1 finds the download
// no longer active. At 0.4 the flag stays up.
void ActivityListRenderer::onDownloadFileProgress(const Ref<FileLoaderItemVO>& request) {
    // A download of unknown size reports 0 until it completes.
    _file->setHasActiveDownload(request->progress < 1);
    _file->setActiveDownloadProgress(request->progress);
}

void ActivityListRenderer::onDownloadFileComplete(const Ref<FileLoaderItemVO>& request) {
    _file->setHasActiveDownload(false);
    showBalloon(rich("Downloaded file: {}", escaped(request->name)));
    // A removed row leaves its parts alone. It resets the progress itself, which otherwise happens
    // in the block when its bar is hidden.
    if (_removed) {
        _file->setActiveDownloadProgress(0);
        return;
    }
    // Hiding the bar also resets the file's progress to 0. It must come before `placeBlocks`,
    // which would otherwise keep the first block at its taller height.
    _items.front()->setShowDownloadProgress(false);
    _btnDownload->setVisible(true);
    placeBlocks();
}

void ActivityListRenderer::onDownloadError(const Ref<FileLoaderItemVO>& request) {
    showBalloon(rich("Failed to download file: {}", escaped(request->name)));
    _file->setHasActiveDownload(false);
    _file->setActiveDownloadProgress(0);
}

} // namespace qb
