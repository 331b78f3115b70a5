#include "features/viewers/placeholder/file_icon_view_midia.h"

#include "base/event.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr int NAME_SIZE = 12;

} // namespace

FileIconViewMidia::FileIconViewMidia(Ref<File> media, Ref<Task> task)
    : _media(std::move(media)), _task(std::move(task)) {}

// A preview that cannot be loaded leaves the place without a picture; the name and the bar still show.
void FileIconViewMidia::build() {
    setName("fileIcon");
    _name = add<TextField>(AppFontNames::ARIAL, NAME_SIZE, AppColors::TEXT);
    _name->setText(_media->name);
    _bar = make<DownloadBar>();
    if (_task->preview.empty()) {
        showBlank();
    } else {
        _loader = make<Loader>();
        _loader->on(Event::COMPLETE, this, &FileIconViewMidia::onLoaded);
        _loader->load(_task->preview);
    }
    // One method watches one field.
    _task->addHandler(this, &FileIconViewMidia::followDownload, "hasActiveDownload");
    _task->addHandler(this, &FileIconViewMidia::followProgress, "downloadProgressChanged");
    followDownload();
    setSize(_width, HEIGHT);
}

void FileIconViewMidia::onLoaded() {
    _picture = addChild(_loader->content());
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

void FileIconViewMidia::showBlank() {
    _picture = add<IconImage>(IconAssets::BLANK_TASK_ICON);
}

void FileIconViewMidia::followDownload() {
    const bool downloading = _task->hasActiveDownload();
    if (downloading && !_bar->parent())
        addChild(_bar);
    else if (!downloading && _bar->parent())
        removeChild(_bar);
    _bar->setDownloadProgress(_task->activeDownloadProgress());
    draw();
}

void FileIconViewMidia::followProgress() {
    followDownload();
}

void FileIconViewMidia::setVisibleHeight(double height) {
    _visibleHeight = height;
    setHeight(height);
}

// The picture in the middle, the name centred under it, and the bar under the name.
void FileIconViewMidia::draw() {
    if (!_name)
        return;
    const double pictureWidth = _picture ? _picture->width() : 0;
    const double pictureHeight = _picture ? _picture->height() : 0;
    const double block = pictureHeight + NAME_GAP + _name->height() + BAR_GAP + _bar->height();
    const double top = std::max(0.0, std::round((_height - block) / 2));
    if (_picture)
        _picture->setPosition(std::round((_width - pictureWidth) / 2), top);
    _name->setPosition(std::round((_width - _name->width()) / 2), top + pictureHeight + NAME_GAP);
    _bar->setPosition(std::round((_width - _bar->width()) / 2), _name->y() + _name->height() + BAR_GAP);
}

void FileIconViewMidia::remove() {
    _task->removeHandlers(this);
    if (_loader) {
        _loader->off(this);
        _loader->close();
    }
}

} // namespace qb
