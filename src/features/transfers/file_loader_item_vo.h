#pragma once

#include "features/transfers/file_loader.h"

namespace qb {

/// One request to the download queue.
///
///     make<FileLoaderItemVO>(url, name, FileLoaderItemVO::Options{.onError = {this, &Row::onFailed}, .vars = id})
class FileLoaderItemVO : public Object {
public:
    using Handler = Callback<Ref<FileLoaderItemVO>>;

    /// The handlers' owners are kept alive while the request is being transferred.
    struct Options {
        Handler onComplete;
        Handler onProgress;
        Handler onError;
        Value vars;
    };

    FileLoaderItemVO(DownloadSource urlOrData, std::string name)
        : urlOrData(std::move(urlOrData)), name(std::move(name)) {}
    FileLoaderItemVO(DownloadSource urlOrData, std::string name, Options options)
        : urlOrData(std::move(urlOrData)), name(std::move(name)), onComplete(std::move(options.onComplete)),
          onProgress(std::move(options.onProgress)), onError(std::move(options.onError)),
          vars(std::move(options.vars)) {}

    /// Always directly inside `dir`, whatever the name holds.
    LocalFile file() const { return dir.child(name); }

    DownloadSource urlOrData;
    std::string name;
    /// Empty until the user has chosen.
    LocalFile dir;
    Handler onComplete;
    Handler onProgress;
    Handler onError;
    /// The caller's tag, to find the request again.
    Value vars;
    /// From 0 to 1.
    double progress = 0;
    /// Whether its transfer has begun.
    bool activated = false;
};

} // namespace qb
