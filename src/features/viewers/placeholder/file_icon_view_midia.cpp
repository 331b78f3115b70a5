#include "features/viewers/placeholder/file_icon_view_midia.h"

#include "base/event.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

constexpr int NAME_SIZE = 12;

} // namespace

FileIconViewMidia::FileIconViewMidia(Ref<File> media, Ref<Task> task)
    : _media(std::move(media)), _task(std::move(task)) {}

// A preview that cannot be loaded leaves the place without a picture; the name and the bar still show.
void FileIconViewMidia::build() {
    setName("fileIcon");
    _name = make<TextField>(AppFontNames::ARIAL, NAME_SIZE, AppColors::TEXT);
    _name->setText(_media->name);
    _bar = make<DownloadBar>();
    // The bar's room counts while it hides, so that the picture and the name stay put when a download starts.
    _column = add<VBox>();
    _column->setWholePixels(true);
    _column->setAlign(LayoutTypes::CENTER);
    _column->setKeepsHiddenRoom(true);
    if (_task->preview.empty()) {
        showBlank();
    } else {
        _loader = make<Loader>();
        _loader->on(Event::COMPLETE, this, &FileIconViewMidia::onLoaded);
        _loader->load(_task->preview);
    }
    fillColumn();
    // One method watches one field.
    _task->addHandler(this, &FileIconViewMidia::followDownload, "hasActiveDownload");
    _task->addHandler(this, &FileIconViewMidia::followProgress, "downloadProgressChanged");
    followDownload();
    setSize(_width, HEIGHT);
}

void FileIconViewMidia::onLoaded() {
    _picture = _loader->content();
    fillColumn();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

void FileIconViewMidia::showBlank() {
    _picture = make<IconImage>(IconAssets::BLANK_TASK_ICON);
}

// The picture in the middle, the name centred under it, and the bar under the name.
void FileIconViewMidia::fillColumn() {
    std::vector<Ref<DisplayObject>> elements{make<EmptySpace>()};
    if (_picture)
        elements.push_back(_picture);
    elements.insert(elements.end(),
                    {EmptySpace::getHSpace(NAME_GAP), _name, EmptySpace::getHSpace(BAR_GAP), _bar, make<EmptySpace>()});
    _column->setElements(std::move(elements));
}

void FileIconViewMidia::followDownload() {
    _bar->setVisible(_task->hasActiveDownload());
    _bar->setDownloadProgress(_task->activeDownloadProgress());
}

void FileIconViewMidia::followProgress() {
    followDownload();
}

void FileIconViewMidia::setVisibleHeight(double height) {
    _visibleHeight = height;
    setHeight(height);
}

void FileIconViewMidia::draw() {
    if (_column)
        _column->setSize(_width, _height);
}

void FileIconViewMidia::remove() {
    _task->removeHandlers(this);
    if (_loader) {
        _loader->off(this);
        _loader->close();
    }
}

} // namespace qb
