/*
 * Keeps the installed viewer makers in one list shared by the whole program and asks them newest
 * first until one returns a viewer, with the preview picture as the last resort.
 */
#include "features/files/media_viewers.h"

#include "features/files/media_viewer.h"
#include "features/files/page/preview_viewer.h"
#include "model/media/file.h"

#include <vector>

namespace qb {
namespace {

std::vector<MediaViewers::Maker>& makers() {
    static std::vector<MediaViewers::Maker> installed;
    return installed;
}

} // namespace

void MediaViewers::install(Maker maker) {
    makers().push_back(std::move(maker));
}

void MediaViewers::clear() {
    makers().clear();
}

Ref<MediaViewer> MediaViewers::make(const Ref<File>& media, const Ref<Task>& task) {
    for (auto maker = makers().rbegin(); maker != makers().rend(); ++maker)
        if (Ref<MediaViewer> viewer = (*maker)(media, task))
            return viewer;
    // Only PDFs and images count as paged; other media, and null, get a picture without frames.
    const bool paged = media && (media->type == MediaType::PDF || media->type == MediaType::IMAGE);
    return qb::make<PreviewViewer>(task, paged ? MediaViewer::Frames::PAGES : MediaViewer::Frames::NONE);
}

} // namespace qb
