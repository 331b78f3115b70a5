#pragma once

#include "model/fwd.h"

namespace qb {

class MediaViewer;

/// Makes the annotated viewer of a converted media: pictures and documents page by page, videos and sounds seek
/// point by seek point. The file page asks it through `MediaViewers`.
class AnnotatedViewers {
public:
    AnnotatedViewers() = delete;

    /// Empty for media of another kind.
    static Ref<MediaViewer> make(const Ref<File>& media, const Ref<Task>& task);
};

} // namespace qb
