#include "features/transfers/file_loader.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/net/http.h"

namespace qb {

FileLoader::FileLoader(DownloadSource source, LocalFile target, const Options& options)
    : _source(std::move(source)),
      _file(std::move(target)), _options{options.onComplete.retained(), options.onProgress.retained(),
                                         options.onError.retained(), options.autoLoad} {}

void FileLoader::build() {
    if (_options.autoLoad)
        start();
}

void FileLoader::start() {
    if (std::exchange(_started, true))
        return;
    if (const auto* url = std::get_if<std::string>(&_source))
        fetch(*url);
    else
        write(std::get<Bytes>(_source));
}

void FileLoader::kill() {
    _started = true;
    _options = {};
    if (const Ref<HttpTransfer> transfer = std::exchange(_transfer, {}))
        transfer->cancel();
}

void FileLoader::fetch(const std::string& url) {
    // The random query keeps caches on the way from answering with an older file.
    _transfer = Http::download(concat(url, containsText(url, "?") ? "&" : "?", randomNumber()), _file,
                               {this, [this](const HttpResponse& response) { finish(response.ok()); }},
                               {this, &FileLoader::onProgress});
}

void FileLoader::write(const Bytes& bytes) {
    const bool saved = _file.write(bytes);
    if (saved)
        _progress = {std::ssize(bytes), std::ssize(bytes)};
    delay(0, {this, [this, saved] { finish(saved); }});
}

void FileLoader::onProgress(TransferProgress progress) {
    _progress = progress;
    _options.onProgress(this);
}

void FileLoader::finish(bool saved) {
    _transfer = {};
    const Options options = std::exchange(_options, {});
    (saved ? options.onComplete : options.onError)(this);
}

} // namespace qb
