#pragma once

#include "base/callback.h"
#include "platform/net/http_message.h"

namespace qb {

class HttpTransfer;

/// Fetches an address into a cache file, which exists only once it is whole.
class LoaderToFile : public Object {
public:
    struct Options {
        Callback<Ref<LoaderToFile>> onComplete;
        Callback<Ref<LoaderToFile>> onProgress;
        Callback<const std::string&> onError;
    };

    static Ref<LoaderToFile> load(const std::string& url, const LocalFile& file, Options options);
    /// These four concern the transfers that are running.
    static bool isLoading(const LocalFile& file);
    static std::int64_t fullTotalBytes();
    static std::int64_t fullLoadedBytes();
    static void killAll();

    LoaderToFile(LocalFile file, Options options) : _file(std::move(file)), _options(std::move(options)) {}

    const LocalFile& file() const { return _file; }
    double progress() const { return _progress.fraction(); }
    std::int64_t bytesLoaded() const { return _progress.bytesLoaded; }
    std::int64_t bytesTotal() const { return _progress.bytesTotal; }
    void kill();

private:
    void onProgress(TransferProgress progress);
    void onDone(const HttpResponse& response);

    LocalFile _file;
    Options _options;
    Ref<HttpTransfer> _transfer;
    TransferProgress _progress;
};

} // namespace qb
