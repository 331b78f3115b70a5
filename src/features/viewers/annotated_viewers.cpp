/*
 * Chooses the viewer by the type of the media: images and PDFs share one class, videos and sounds
 * another, and OTHER gets the file icon. Media that is absent or not converted gives null.
 */
#include "features/viewers/annotated_viewers.h"

#include "features/viewers/image/drawable_image.h"
#include "features/viewers/placeholder/file_icon_view_midia.h"
#include "features/viewers/video/drawable_video_player.h"
#include "model/media/file.h"

namespace qb {

Ref<MediaViewer> AnnotatedViewers::make(const Ref<File>& media, const Ref<Task>& task) {
    if (!media || !media->isConverted())
        return nullptr;
    switch (media->type) {
    case MediaType::IMAGE:
    case MediaType::PDF:
        // The `qb::` is needed, as a plain `make` would find this member function.
        return qb::make<DrawableImage>(media, task);
    case MediaType::VIDEO:
    case MediaType::AUDIO:
        return qb::make<DrawableVideoPlayer>(media, task);
    case MediaType::OTHER:
        return qb::make<FileIconViewMidia>(media, task);
    }
    return nullptr;
}

} // namespace qb
