#pragma once

#include "features/activity/activity_item.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class DownloadBar;
class HBox;
class RectangleShape;
class TextField;

/// The text block of one activity entry: when, what and who, with "Cancel" and a download bar for transfers.
class ActivityListRendererItem : public Container {
public:
    explicit ActivityListRendererItem(Ref<ActivityItem> item);

    const Ref<ActivityItem>& item() const { return _item; }
    bool showDownloadProgress() const { return _showDownloadProgress; }
    void setShowDownloadProgress(bool show);
    /// The row is gone: the block stops following its file.
    void stopObserving();

    /// The first line's texts, and the cancel button where the entry has one.
    std::string timeText() const;
    std::string titleText() const;
    const Ref<Button>& cancelButton() const { return _btn_cancel; }
    const Ref<DownloadBar>& downloadBar() const { return _downloadBar; }
    /// The line along the block's foot.
    const Ref<RectangleShape>& divider() const { return _line; }

    /// The time text for an entry: a date or a clock time by its `dateType`, or the transfer's word.
    static std::string timeTextOf(const ActivityItem& item);
    /// Whether the signed-in user may stop this transfer from here.
    static bool hasCancel(const ActivityItem& item);

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> addText(bool bold = false);
    void fillTransferRow();
    void showProgress();
    void hideProgress();
    void onDownloadProgressChanged();

    Ref<ActivityItem> _item;
    Ref<Sprite> _background;
    Ref<TextField> _timeLabel;
    Ref<TextField> _titleLabel;
    Ref<TextField> _addedByLabel;
    Ref<TextField> _creatorLabel;
    Ref<Button> _btn_cancel;
    Ref<DownloadBar> _downloadBar;
    /// The download bar and Cancel, in that order, under the texts.
    Ref<HBox> _transfer;
    Ref<RectangleShape> _line;
    bool _showDownloadProgress = false;
};

} // namespace qb
