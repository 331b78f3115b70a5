/*
 * Writes a media's size and resolution, and a video's frame rate, as one HTML text. setData keeps
 * the task and subscribes to PLAYING_FPS_CHANGED; each readout then rebuilds the whole text from
 * the kept task, so an old readout never piles up behind a new one.
 */
#include "features/files/page/file_info_view.h"

#include "base/messenger.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double TEXT_X = 5;
constexpr int TEXT_SIZE = 11;
constexpr const char* NO_RESOLUTION = "0x0";

RichText line(const RichText& label, const std::string& value) {
    return label + colored(value, FileInfoView::VALUE_COLOR);
}

} // namespace

FileInfoView::~FileInfoView() = default;

void FileInfoView::build() {
    _text = add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT);
    _text->setName("fileInfo");
    _text->setMultiline(true);
    _text->setX(TEXT_X);
    setSize(WIDTH, HEIGHT);
}

void FileInfoView::setData(const Ref<Task>& task) {
    if (!task || !task->media)
        return;
    _data = task;
    Messenger::addEventListener(EventType::PLAYING_FPS_CHANGED, this, &FileInfoView::onFrameRate);
    setInfo(task);
}

void FileInfoView::onFrameRate(const RichText& readout) {
    if (_data)
        setInfo(_data, readout);
}

// A video tells the size and resolution of the quality that plays.
void FileInfoView::setInfo(const Ref<Task>& task, const RichText& frameRate) {
    if (!task || !task->media)
        return;
    const File& media = *task->media;
    RichText info = line("Size: ", concat(media.size, " Mb"));
    if (media.resolution != NO_RESOLUTION)
        info += "<br>" + line("Resolution: ", media.resolution + " px");
    if (media.type == MediaType::VIDEO) {
        // The first version's media is asked for the selected quality, and the task's own media
        // when there are no versions or that one has no media.
        const Ref<File> latest =
            !task->versions.empty() && task->versions.front()->media ? task->versions.front()->media : task->media;
        if (const std::optional<QualityType>& quality = latest->selectedQuality()) {
            // This assigns instead of appending: both lines of the task's media are replaced, so
            // the frame rate has to be added after it.
            info = line("Size: ", concat(quality->size, " Mb")) + "<br>" +
                   line("Resolution: ", quality->resolution() + " px");
        }
        info += "<br>" + line("FPS: ", concat(media.fps, " ")) + frameRate;
    }
    _text->setHtmlText(info);
    // The text's height replaces the one set in build, because the title centres this view by its
    // height.
    _height = std::round(_text->height());
}

} // namespace qb
