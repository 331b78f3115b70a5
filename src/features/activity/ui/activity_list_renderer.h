#pragma once

#include "features/activity/activity_item.h"
#include "ui/controls/lists/i_list_renderer.h"

namespace qb {

class ActivityListRenedererImage;
class ActivityListRendererItem;
class FileLoaderItemVO;
class HBox;
class IconButton;
struct AMFResult;

/// One row of the activity list: the picture of a group of entries, a text block for each, and a file's download.
class ActivityListRenderer : public IListRenderer {
public:
    static constexpr double IMAGE_WIDTH = 120;
    static constexpr double BLOCK_HEIGHT = 50;
    /// A block with "Cancel" or a download bar stands its transfer row, as high as a button, under its two lines of
    /// text.
    static constexpr double TRANSFER_BLOCK_HEIGHT = 2 * BLOCK_HEIGHT;
    static constexpr double MIN_HEIGHT = 100;

    /// A long feed fills only the rows that come into view; the height of a row is known before it is filled.
    enum class Filling { AT_ONCE, WHEN_SHOWN };

    /// A non-empty group, newest first.
    explicit ActivityListRenderer(ActivityItems group, Filling filling = Filling::AT_ONCE);

    /// Builds the picture, the text blocks and the download button, once.
    void fill();
    bool filled() const { return _image != nullptr; }

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override { _selected = selected; }
    void remove() override;

    const Ref<ActivityListRenedererImage>& image() const { return _image; }
    const std::vector<Ref<ActivityListRendererItem>>& blocks() const { return _items; }
    /// Empty where the row offers no download.
    const Ref<IconButton>& downloadButton() const { return _btnDownload; }

protected:
    void build() override;
    void draw() override;

private:
    void addParts();
    bool offersDownload() const;
    bool showsDownloadButton() const;
    void placeDownloadButton();
    double rowHeight() const;
    /// The blocks one under the other, each as high as its entry asks.
    double blocksHeight() const;
    double blockHeight(std::size_t index) const;
    bool showsDownloadBar() const;
    /// The blocks take the heights of what they show now, and the row lays them out again.
    void placeBlocks();
    void onBtnDownloadClick();
    void getFilesAnswerHandler(const AMFResult& answer);
    void download(const std::string& address, const std::string& name);
    void onSelectedFolder();
    void onDownloadFileProgress(const Ref<FileLoaderItemVO>& request);
    void onDownloadFileComplete(const Ref<FileLoaderItemVO>& request);
    void onDownloadError(const Ref<FileLoaderItemVO>& request);

    ActivityItems _group;
    Filling _filling;
    Ref<Task> _file;
    bool _selected = false;
    bool _removed = false;
    Ref<ActivityListRenedererImage> _image;
    std::vector<Ref<ActivityListRendererItem>> _items;
    Ref<HBox> _row;
    Ref<IconButton> _btnDownload;
};

} // namespace qb
