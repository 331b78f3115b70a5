#pragma once

#include "model/fwd.h"

#include <functional>

namespace qb {

class MediaViewer;

/// Where viewer features plug into the file page. Until one has, the page shows the media's preview picture.
class MediaViewers {
public:
    /// Makes the viewer of a converted media of a file; empty for media that it does not show.
    using Maker = std::function<Ref<MediaViewer>(const Ref<File>& media, const Ref<Task>& task)>;

    MediaViewers() = delete;

    /// A later maker is asked first, and the earlier ones after it.
    static void install(Maker maker);
    static void clear();
    /// Always a viewer: the preview picture when no maker takes the media.
    static Ref<MediaViewer> make(const Ref<File>& media, const Ref<Task>& task);
};

} // namespace qb
