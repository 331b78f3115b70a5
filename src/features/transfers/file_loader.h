#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "platform/net/http_message.h"

#include <variant>

namespace qb {

class HttpTransfer;

/// An address to fetch, or the bytes to write.
using DownloadSource = std::variant<std::string, Bytes>;

/// Saves one source into one file, which takes its name only once it is whole. Every callback comes in a later turn,
/// and the loader lives until the last.
class FileLoader : public Object {
public:
    using Handler = Callback<Ref<FileLoader>>;

    struct Options {
        Handler onComplete;
        Handler onProgress;
        Handler onError;
        /// Starts as soon as it is made.
        bool autoLoad = true;
    };

    FileLoader(DownloadSource source, LocalFile target, const Options& options);

    void start();
    /// Stops for good: no callback follows.
    void kill();

    const LocalFile& file() const { return _file; }
    /// From 0 to 1; 0 throughout when the server tells no size.
    double progress() const { return _progress.fraction(); }
    std::int64_t bytesLoaded() const { return _progress.bytesLoaded; }
    std::int64_t bytesTotal() const { return _progress.bytesTotal; }

protected:
    void build() override;

private:
    void fetch(const std::string& url);
    void write(const Bytes& bytes);
    void onProgress(TransferProgress progress);
    void finish(bool saved);

    DownloadSource _source;
    LocalFile _file;
    Options _options;
    Ref<HttpTransfer> _transfer;
    TransferProgress _progress;
    bool _started = false;
};

} // namespace qb
