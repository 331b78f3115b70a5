/*
 * Shows one activity entry as two lines of text over a pressable background, with a row for Cancel
 * and the download bar beneath. `build` makes the fixed parts, while the bar comes and goes
 * through `setShowDownloadProgress`, which refills the transfer row and draws again. While the bar
 * is shown, the block observes the entry's file and passes its progress on to the bar. Presses,
 * cancels and the end of a download leave as events that carry the entry.
 */
#include "features/activity/ui/activity_list_renderer_item.h"

#include "base/text.h"
#include "features/activity/ui/activity_list_renderer_event.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "model/users/user_info.h"
#include "platform/display/display_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

#include <cmath>

namespace qb {
namespace {

constexpr double DEFAULT_WIDTH = 100;
constexpr double DEFAULT_HEIGHT = 50;
constexpr double PADDING = 6;
constexpr double LINE_HEIGHT = 18;
constexpr double LEFT_COLUMN = 90;
constexpr double BAR_WIDTH = 180;
constexpr double BAR_HEIGHT = 9;
constexpr double CANCEL_GAP = 8;
constexpr double CANCEL_WIDTH = 70;
// The length of "New file: " with its last space, so "New file: a.mov" is shown as "a.mov".
constexpr std::size_t NEW_FILE_LENGTH = 10;

} // namespace

ActivityListRendererItem::ActivityListRendererItem(Ref<ActivityItem> item) : _item(std::move(item)) {}

// A date ends in " :" and a clock time in ":". Any other `dateType`, a download's included, gives
// an empty text.
std::string ActivityListRendererItem::timeTextOf(const ActivityItem& item) {
    const Date moment(item.created);
    if (item.dateType == ActivityItem::DATE)
        return DateUtils::getDateStringLocal(moment, "/", 2) + " :";
    if (item.dateType == ActivityItem::TIME)
        return DateUtils::getTimeString(moment.hours(), moment.minutes()) + ":";
    if (item.dateType == ActivityItem::UPLOADING)
        return "Uploading:";
    return {};
}

// A download can be cancelled in any case, an upload only where the entry has a file and the
// signed-in user created it. The row also uses this to choose the block's height before the block
// exists.
bool ActivityListRendererItem::hasCancel(const ActivityItem& item) {
    if (item.dateType == ActivityItem::DOWNLOADING)
        return true;
    return item.dateType == ActivityItem::UPLOADING && item.task && item.task->creatorId == UserInfo::userId();
}

void ActivityListRendererItem::build() {
    // Added first, so it lies under everything else. The texts and the line take no mouse input,
    // so a press on them reaches the background, while Cancel, added later, gets its own clicks.
    _background = add<Sprite>();
    _background->setButtonMode(true);
    _background->on(MouseEvent::MOUSE_DOWN, this,
                    [this] { dispatchEvent(ActivityListRendererEvent::ACTIVITY_ITEM_DOWN, _item); });
    _line = add<RectangleShape>(AppColors::LINE);
    _line->setMouseEnabled(false);

    const bool cancellable = hasCancel(*_item);
    _timeLabel = addText();
    _timeLabel->setText(timeTextOf(*_item));
    _titleLabel = addText();
    // The transfers view names the file alone: its title begins with "New file: ".
    _titleLabel->setText(cancellable ? characters(_item->title, NEW_FILE_LENGTH) : _item->title);
    _addedByLabel = addText(true);
    _addedByLabel->setText("Added by:");
    _creatorLabel = addText();
    _creatorLabel->setHtmlText(_item->creator);

    _transfer = add<HBox>();
    _transfer->setGap(CANCEL_GAP);
    if (cancellable) {
        _btn_cancel = make<Button>("Cancel");
        _btn_cancel->setWidth(CANCEL_WIDTH);
        _btn_cancel->on(MouseEvent::CLICK, this,
                        [this] { dispatchEvent(ActivityListRendererEvent::ACTIVITY_ITEM_CANCEL, _item); });
    }
    fillTransferRow();
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // This ends in `draw`, which places all the parts made above, so it has to come last.
    if (_item->dateType == ActivityItem::DOWNLOADING)
        setShowDownloadProgress(true);
}

Ref<TextField> ActivityListRendererItem::addText(bool bold) {
    const auto text = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT, bold);
    text->setMouseEnabled(false);
    return text;
}

std::string ActivityListRendererItem::timeText() const {
    return _timeLabel->text();
}

std::string ActivityListRendererItem::titleText() const {
    return _titleLabel->text();
}

// The early return keeps a repeated `true` from making a second bar and registering the file's
// handler twice.
void ActivityListRendererItem::setShowDownloadProgress(bool show) {
    if (show == _showDownloadProgress)
        return;
    _showDownloadProgress = show;
    if (show)
        showProgress();
    else
        hideProgress();
}

// The bar stands a padding below the top of Cancel, which follows it.
void ActivityListRendererItem::fillTransferRow() {
    std::vector<Ref<DisplayObject>> elements;
    if (_downloadBar) {
        // The bar's stroke reaches past its width, which alone counts for the place of Cancel.
        const auto bar = make<VBox>();
        bar->setFixedWidth(BAR_WIDTH);
        bar->setElements({EmptySpace::getHSpace(PADDING), _downloadBar});
        elements.push_back(bar);
    }
    if (_btn_cancel)
        elements.push_back(_btn_cancel);
    _transfer->setElements(std::move(elements));
}

// The bar must be in the row before the file is observed, because `onDownloadProgressChanged` does
// nothing without one. An entry without a file keeps a bar that nothing moves.
void ActivityListRendererItem::showProgress() {
    _downloadBar = make<DownloadBar>(BAR_WIDTH, BAR_HEIGHT);
    fillTransferRow();
    draw();
    if (!_item->task)
        return;
    _item->task->addHandler(this, &ActivityListRendererItem::onDownloadProgressChanged, "downloadProgressChanged");
    // A row is built before it joins the list: a download that has already ended is told once the page can hear it.
    if (stage())
        return onDownloadProgressChanged();
    // Off the stage the bar already takes the present progress, but a finished download is told
    // only when the block is added to the stage.
    _downloadBar->setDownloadProgress(_item->task->activeDownloadProgress());
    on(DisplayEvent::ADDED_TO_STAGE, this, &ActivityListRendererItem::onDownloadProgressChanged);
}

// Observing stops before the progress is reset, so the block does not react to its own reset. The
// reset clears the file's progress for whatever shows it next.
void ActivityListRendererItem::hideProgress() {
    stopObserving();
    if (_item->task)
        _item->task->setActiveDownloadProgress(0);
    _downloadBar = nullptr;
    fillTransferRow();
    draw();
}

// Takes off both ways into `onDownloadProgressChanged`: the file's handlers and the wait for the
// stage.
void ActivityListRendererItem::stopObserving() {
    off(DisplayEvent::ADDED_TO_STAGE, this);
    if (_item->task)
        _item->task->removeHandlers(this);
}

// A progress of 0.5 only moves the bar; exactly 1 also tells the page that the download has
// finished.
void ActivityListRendererItem::onDownloadProgressChanged() {
    if (!_downloadBar || !_item->task)
        return;
    const double progress = _item->task->activeDownloadProgress();
    _downloadBar->setDownloadProgress(progress);
    if (progress == 1)
        dispatchEvent(ActivityListRendererEvent::ACTIVITY_PROGRESS_FINISHED, _item);
}

void ActivityListRendererItem::draw() {
    _background->graphics().clear().beginFill(AppColors::WHITE, 0).drawRect(0, 0, _width, _height);
    _line->setWidth(_width);
    _line->setHeight(1);
    _line->setY(_height - 1);
    // The texts start at 6 + 90 = 96, so a block 400 wide leaves them 400 - 96 - 6 = 298. A block
    // narrower than the margins gives 0 and not a negative width.
    const double textLeft = PADDING + LEFT_COLUMN;
    const double textWidth = std::max(0.0, _width - textLeft - PADDING);
    _timeLabel->setPosition(PADDING, PADDING);
    _addedByLabel->setPosition(PADDING, PADDING + LINE_HEIGHT);
    for (const Ref<TextField>& text : {_titleLabel, _creatorLabel}) {
        // Automatic sizing is switched off first, so that the width set next holds. The height is
        // then taken from the text at that width.
        text->setAutoSize(AutoSize::NONE);
        text->setWidth(textWidth);
        text->setHeight(text->fittingHeight());
    }
    _titleLabel->setPosition(textLeft, PADDING);
    _creatorLabel->setPosition(textLeft, PADDING + LINE_HEIGHT);
    const Size transfer = _transfer->preferredSize();
    _transfer->setSize(transfer.width, transfer.height);
    // The transfer row starts at 6 + 2 * 18 = 42. In a block 50 high the line lies at 49, so
    // controls higher than 7 hide it; in a block 100 high they have 57.
    _transfer->setPosition(textLeft, PADDING + 2 * LINE_HEIGHT);
    // A block too low for the controls of its transfer has them reach past its foot, where the line would cross them.
    _line->setVisible(_transfer->y() + transfer.height <= _line->y());
}

} // namespace qb
