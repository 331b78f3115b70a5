#pragma once

#include "model/fwd.h"

#include <string>

namespace qb {

/// The "Download file" of an annotated viewer: the uploaded source of the version, saved as this device saves, with
/// the progress of a desktop download kept on the file item so that every download indicator follows it.
class MediaDownload {
public:
    MediaDownload() = delete;

    static constexpr const char* TABLET_NOTICE =
        "Your file is transferring and will be available in your selected App shortly.";

    /// `tabletNotice` adds the notice above once an iPad has the file.
    static void start(const Ref<Task>& task, const Ref<File>& media, bool tabletNotice = false);
};

} // namespace qb
