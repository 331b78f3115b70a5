/*
 * Runs downloads into files and keeps the running ones in a shared list, which holds them alive
 * and feeds isLoading and the byte sums. Both an answer and a kill take the transfer off the list.
 */
#include "features/transfers/cache/loader_to_file.h"

#include "base/lists.h"
#include "platform/net/http.h"

#include <algorithm>

namespace qb {

namespace {

std::vector<Ref<LoaderToFile>> transfers;

// Finished transfers drop out: with 300 of 1000 and 200 of 500 bytes loaded the sums are 500 and
// 1500, and once the second ends, 300 and 1000.
std::int64_t sumOf(std::int64_t (LoaderToFile::*count)() const) {
    std::int64_t sum = 0;
    for (const Ref<LoaderToFile>& transfer : transfers)
        sum += (*transfer.*count)();
    return sum;
}

} // namespace

Ref<LoaderToFile> LoaderToFile::load(const std::string& url, const LocalFile& file, Options options) {
    const auto loader = make<LoaderToFile>(file, std::move(options));
    loader->_transfer = Http::download(url, file, {loader, &LoaderToFile::onDone}, {loader, &LoaderToFile::onProgress});
    transfers.push_back(loader);
    return loader;
}

bool LoaderToFile::isLoading(const LocalFile& file) {
    return std::ranges::any_of(transfers, [&](const Ref<LoaderToFile>& transfer) { return transfer->_file == file; });
}

std::int64_t LoaderToFile::fullTotalBytes() {
    return sumOf(&LoaderToFile::bytesTotal);
}

std::int64_t LoaderToFile::fullLoadedBytes() {
    return sumOf(&LoaderToFile::bytesLoaded);
}

void LoaderToFile::killAll() {
    for (const Ref<LoaderToFile>& transfer : std::exchange(transfers, {}))
        transfer->kill();
}

void LoaderToFile::kill() {
    // Emptied before the cancelling, so that a killed transfer reports neither success nor error.
    _options = {};
    if (const Ref<HttpTransfer> transfer = std::exchange(_transfer, {}))
        transfer->cancel();
    removeFirst(transfers, this);
}

void LoaderToFile::onProgress(TransferProgress progress) {
    _progress = progress;
    _options.onProgress(this);
}

void LoaderToFile::onDone(const HttpResponse& response) {
    // Cleared first, so that the kill below finds no finished transfer to cancel.
    _transfer = {};
    if (response.ok())
        _options.onComplete(this);
    else
        _options.onError(response.error);
    kill();
}

} // namespace qb
