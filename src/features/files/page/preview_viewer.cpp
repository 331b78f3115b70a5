/*
 * Loads the task's preview picture, or falls back to an icon when there is no address or loading
 * fails. Either way the picture is laid out first and CHANGE_VIEWER_VIEW follows, so listeners can
 * read the final height.
 */
#include "features/files/page/preview_viewer.h"

#include "base/event.h"
#include "model/events/event_type.h"
#include "model/places/task.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "ui/assets/icon_assets.h"

#include <algorithm>
#include <cmath>

namespace qb {

PreviewViewer::PreviewViewer(Ref<Task> task, Frames frames) : _task(std::move(task)), _frames(frames) {}

void PreviewViewer::build() {
    setName("preview");
    if (_task->preview.empty())
        return showIcon();
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &PreviewViewer::onLoaded);
    _loader->on(Loader::IO_ERROR, this, &PreviewViewer::showIcon);
    _loader->load(_task->preview);
}

void PreviewViewer::onLoaded() {
    _picture = _loader->content();
    addChild(_picture);
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

void PreviewViewer::showIcon() {
    _picture = add<IconImage>(IconAssets::BLANK_TASK_ICON);
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

// A picture is never drawn larger than it is.
void PreviewViewer::draw() {
    if (!_picture) {
        _height = EMPTY_HEIGHT;
        return;
    }
    // The scale returns to 1 so that the picture's own size is measured; otherwise each draw would
    // shrink an already scaled picture.
    _picture->setScaleX(1);
    _picture->setScaleY(1);
    const double width = _picture->width();
    const double height = _picture->height();
    if (width <= 0 || height <= 0)
        return;
    const double room = _visibleHeight > 0 ? std::clamp(_visibleHeight, MIN_HEIGHT, MAX_HEIGHT) : MAX_HEIGHT;
    // A picture of 800 by 1200 in a width of 400 and a room of 300 gets min(1, 0.5, 0.25) = 0.25,
    // so it stands at x 100 and is 300 high.
    const double scale = std::min({1.0, _width / width, room / height});
    _picture->setScaleX(scale);
    _picture->setScaleY(scale);
    _picture->setPosition(std::round((_width - width * scale) / 2), 0);
    _height = std::round(height * scale);
}

void PreviewViewer::setVisibleHeight(double height) {
    if (height == _visibleHeight)
        return;
    _visibleHeight = height;
    draw();
}

void PreviewViewer::remove() {
    if (_loader) {
        // Listeners go before the loader closes, so that nothing calls back into a removed viewer.
        _loader->off(this);
        _loader->close();
    }
}

} // namespace qb
