/*
 * Shows the picture of an activity entry: an icon, or a file's preview, with a label over it for
 * some stages of an upload. `updateImage` is the centre: a new type, an upload's progress, a
 * change of status and a loaded preview all lead to it, and it chooses the picture afresh. A
 * preview comes from the cache or is loaded, stored there and then fetched from it. `kill` must
 * run before the picture is given up, since it closes the loader and takes the handlers off the
 * file.
 */
#include "features/activity/ui/activity_list_renederer_image.h"

#include "features/transfers/images_cacher.h"
#include "model/places/task.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_style.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <cmath>

namespace qb {

QB_ICON(ActivityListRenedererImage, IMAGE_CALENDAR_CLASS, icon_style::glyph("calendar-text", 90, icon_style::FOLDER));

namespace {

constexpr double DEFAULT_WIDTH = 120;
constexpr double DEFAULT_HEIGHT = 100;
constexpr double FOLDER_SIDE = 90;
constexpr double LABEL_SIZE = 14;

// Reduces an entry's type to the kinds that `updateImage` tells apart. A throwaway entry is made
// so that `isAboutFile` decides which types concern a file; a type that fits nothing gives an
// empty kind, and so no picture.
std::string_view kindOf(std::string_view type) {
    if (type == ActivityItem::PROJECT)
        return ActivityListRenedererImage::PROJECT;
    if (type == ActivityItem::CALENDAR)
        return ActivityListRenedererImage::CALENDAR;
    const auto item = make<ActivityItem>();
    item->type = type;
    return item->isAboutFile() ? ActivityListRenedererImage::TASK : std::string_view();
}

} // namespace

// A file's own entry follows its file, so its picture is the file's preview as it is now: the entry may have been
// made before the conversion brought one, and rows are built again whenever another entry joins the list.
ActivityListRenedererImage::ActivityListRenedererImage(Ref<ActivityItem> target) : _target(std::move(target)) {
    _preview = followsFile() ? _target->task->preview : _target->preview;
}

bool ActivityListRenedererImage::followsFile() const {
    return _target->type == ActivityItem::TASK && _target->task;
}

void ActivityListRenedererImage::build() {
    // The labels exist before the first size and the first picture, because `draw` places them and
    // `updateImage` hides them.
    _encodingLable = addLabel("Encoding");
    _generatingLable = addLabel("In queue");
    _progressLable = addLabel("");
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // Only a file's own entry follows its upload; comments and marks show the picture as it was.
    if (followsFile()) {
        _target->task->addHandler(this, &ActivityListRenedererImage::onProgress, "progress");
        _target->task->addHandler(this, &ActivityListRenedererImage::onChangeStatus, "changeStatus");
    }
    setType(std::string(kindOf(_target->type)));
}

Ref<TextField> ActivityListRenedererImage::addLabel(const std::string& text) {
    const auto label = add<TextField>(AppFontNames::ARIAL, LABEL_SIZE, AppColors::WHITE, true);
    label->setText(text);
    label->setTextShadow(true);
    label->setMouseEnabled(false);
    label->setVisible(false);
    return label;
}

// The same type again changes nothing while a picture is there. Without one the choice is made
// again.
void ActivityListRenedererImage::setType(std::string type) {
    if (type == _type && _image)
        return;
    _type = std::move(type);
    updateImage();
}

// The order matters: `onProgress` and `onChangeStatus` use `_target` without a test, so the
// handlers come off before it is dropped. The loader is closed first, so that a load under way is
// given up.
void ActivityListRenedererImage::kill() {
    if (_loader)
        _loader->close();
    _loader = nullptr;
    if (_target && _target->task)
        _target->task->removeHandlers(this);
    _target = nullptr;
}

const std::string& ActivityListRenedererImage::progressText() const {
    // The method returns a reference, so a hidden label needs an empty string that outlives the
    // call.
    static const std::string none;
    return _progressLable->visible() ? _progressLable->text() : none;
}

bool ActivityListRenedererImage::showsEncoding() const {
    return _encodingLable->visible();
}

bool ActivityListRenedererImage::showsInQueue() const {
    return _generatingLable->visible();
}

// Starts from nothing each time: the old picture goes, a running load is closed and the labels are
// hidden. Each case below then shows only what it needs, and no label of an earlier stage stays
// behind.
void ActivityListRenedererImage::updateImage() {
    if (_image)
        removeChild(std::exchange(_image, {}));
    if (_loader)
        _loader->close();
    _loader = nullptr;
    for (const Ref<TextField>& label : {_encodingLable, _generatingLable, _progressLable})
        label->setVisible(false);
    // After `kill`, or for a type without a kind, the area stays empty.
    if (!_target || _type.empty())
        return draw();
    if (_type == CALENDAR)
        return showIcon(IMAGE_CALENDAR_CLASS, FOLDER_SIDE);
    if (_type == PROJECT)
        return showIcon(IconAssets::ACCOUNT_FOLDER, FOLDER_SIDE);
    const Ref<Task>& task = _target->task;
    if (!task)
        return showIcon(IconAssets::BLANK_TASK_ICON);
    switch (task->realUploadStatus()) {
    case RealUploadStatus::WAITING:
        return showIcon(IconAssets::UPLOAD_QUEUE_TASK_ICON);
    case RealUploadStatus::UPLOADING:
        // The number is the one that `onProgress` stored in the entry: 42 is shown as "42%".
        _progressLable->setText(std::to_string(_target->uploadProgress) + "%");
        _progressLable->setVisible(true);
        return showIcon(IconAssets::UPLOAD_TASK_ICON);
    case RealUploadStatus::AWAITING_CONVERSION:
        _generatingLable->setVisible(true);
        return showIcon(IconAssets::BLANK_TASK_ICON);
    // The preview is shown here as well, under the "Encoding" label; without a preview the blank
    // icon takes its place.
    case RealUploadStatus::CONVERTING:
        _encodingLable->setVisible(true);
        return showPreview();
    case RealUploadStatus::NONE:
        return showPreview();
    }
}

void ActivityListRenedererImage::showIcon(const Icon& icon, double side) {
    // A cached copy whose decoding failed gives way to the blank picture.
    if (_image)
        removeChild(std::exchange(_image, {}));
    const auto picture = make<IconImage>(icon);
    // A side of 0 leaves the icon at its own size.
    if (side > 0) {
        picture->setWidth(side);
        picture->setHeight(side);
    }
    _image = picture;
    // Index 0 puts the picture beneath the labels, which were added earlier.
    addChildAt(_image, 0);
    draw();
}

void ActivityListRenedererImage::showPreview() {
    if (_preview.empty())
        return showIcon(IconAssets::BLANK_TASK_ICON);
    if (const Ref<DisplayObject> cached = ImagesCacher::getCopyImageByTag(_preview)) {
        _image = cached;
        addChildAt(_image, 0);
        // A cached copy may still be decoding. Its size counts only once that is complete, so the
        // picture is then scaled and centred again.
        if (const Ref<Loader> decoding = cached.as<Loader>()) {
            decoding->on(Event::COMPLETE, this, &ActivityListRenedererImage::draw);
            decoding->on(Loader::IO_ERROR, this, [this] { showIcon(IconAssets::BLANK_TASK_ICON); });
        }
        return draw();
    }
    // The blank icon fills the place while the preview loads, and stays if no picture comes.
    showIcon(IconAssets::BLANK_TASK_ICON);
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, [this] { onPreviewLoaded(_loader->content()); });
    _loader->load(_preview);
}

// The picture goes into the cache under the preview's address, and `updateImage` then finds it
// there, so a loaded preview is shown the same way as a cached one.
void ActivityListRenedererImage::onPreviewLoaded(const Ref<DisplayObject>& picture) {
    if (!picture)
        return;
    ImagesCacher::addImage(picture, _preview);
    updateImage();
}

void ActivityListRenedererImage::onProgress() {
    // Stored in the entry first, because `updateImage` takes the percentage from there.
    _target->uploadProgress = _target->task->progress();
    updateImage();
}

void ActivityListRenedererImage::onChangeStatus() {
    // The file may have a new preview by now, so its address is taken before the picture is chosen
    // again.
    _preview = _target->task->preview;
    updateImage();
}

// A preview larger than the area shrinks into it, keeping its proportions.
void ActivityListRenedererImage::draw() {
    if (_image && !_image.is<IconImage>()) {
        // The scale goes back to 1 before measuring, or a second call would measure the picture
        // already shrunk. A preview of 240 by 150 in 120 by 100 gets min(1, 0.5, 0.67) = 0.5 and
        // becomes 120 by 75. The lower bound of 1 avoids dividing by zero while a picture has no
        // size, and the upper bound keeps small previews from growing.
        _image->setScaleX(1);
        _image->setScaleY(1);
        const double scale =
            std::min({1.0, _width / std::max(1.0, _image->width()), _height / std::max(1.0, _image->height())});
        _image->setScaleX(scale);
        _image->setScaleY(scale);
    }
    // Rounded to whole positions: a picture 75 high in an area of 100 gets y 13, from 12.5.
    if (_image)
        _image->setPosition(std::round((_width - _image->width()) / 2), std::round((_height - _image->height()) / 2));
    for (const Ref<TextField>& label : {_encodingLable, _generatingLable, _progressLable})
        label->setPosition(std::round((_width - label->width()) / 2), std::round(_height / 3));
}

} // namespace qb
