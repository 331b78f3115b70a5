#pragma once

#include "features/transfers/file_loader_item_vo.h"

namespace qb {

/// The download queue: it asks the user where to save, and then saves one request after another.
class FilesLoadManager {
public:
    FilesLoadManager() = delete;

    using Requests = std::vector<Ref<FileLoaderItemVO>>;

    static constexpr int MAX_LOADERS_NUM = 1;

    static bool isSupportedFileDownload();

    /// `onSelect` runs before the request joins the queue, so it may `kill` all the others.
    static void browseSaveAsFile(const Ref<FileLoaderItemVO>& request, Callback<> onSelect = {},
                                 Callback<> onCancel = {});
    /// `onSelect` runs after the requests have joined.
    static void browseDirectoryAndDownload(const Requests& requests, Callback<> onSelect = {},
                                           Callback<> onCancel = {});

    /// No callback of a cancelled request is called.
    static void kill(const Ref<FileLoaderItemVO>& request);
    static void kill();

    static bool isHasActiveDownload() { return !files().empty(); }
    /// Those that wait or run, in order.
    static const Requests& files();

    /// The balloon that says "Failed to download file", fit to be a request's `onError`.
    static void showFailure(const Ref<FileLoaderItemVO>& request);
};

} // namespace qb
