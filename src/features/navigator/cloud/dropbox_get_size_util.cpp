/*
 * Measures a folder by listing it, adding the sizes of its files and, if asked, starting a
 * measurement of the same kind for each subfolder, which reports to its parent. A measurement
 * reports when no subfolder is outstanding. The shared _targets list keeps the running ones, so
 * that killAll can end them together.
 */
#include "features/navigator/cloud/dropbox_get_size_util.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"

namespace qb {

DropboxGetSizeUtil::DropboxGetSizeUtil(Report onComplete, bool childFolders)
    : _onComplete(std::move(onComplete)), _childFolders(childFolders) {}

Ref<DropboxGetSizeUtil> DropboxGetSizeUtil::getDirSize(const Value& folder, Report onComplete, bool childFolders) {
    const auto measurement = make<DropboxGetSizeUtil>(std::move(onComplete), childFolders);
    _targets.push_back(measurement);
    measurement->start(folder["path"].text());
    return measurement;
}

void DropboxGetSizeUtil::killAll() {
    // kill takes the entry out of _targets, so the loop works from the back until the list is
    // empty instead of iterating over it.
    while (!_targets.empty())
        _targets.back()->kill();
}

void DropboxGetSizeUtil::start(const std::string& path) {
    amfService().newRequest({.method = AMFServiceMethod::GET_DROPBOX,
                             .params = {Value(path)},
                             .onRequestComplete = {this, &DropboxGetSizeUtil::onRequesComplete},
                             .nonBlocking = true});
}

void DropboxGetSizeUtil::onRequesComplete(const AMFResult& answer) {
    if (_ended || !answer.ok())
        return;
    for (const Value& entry : answer.data["folderContents"]["contents"].items()) {
        if (!entry["is_dir"].truthy()) {
            _bytes += entry["bytes"].toInt64();
        } else if (_childFolders) {
            // Files of 100 and 200 bytes and one subfolder of 50 give _bytes 300 and a count of 1;
            // the subfolder's report makes it 350 and 0, and the total goes out.
            ++_childFoldersNum;
            getDirSize(entry, {this, &DropboxGetSizeUtil::onSubdirGetSizeComplete}, true);
        }
    }
    if (_childFoldersNum == 0)
        report();
}

void DropboxGetSizeUtil::onSubdirGetSizeComplete(std::int64_t bytes) {
    _bytes += bytes;
    if (--_childFoldersNum == 0)
        report();
}

void DropboxGetSizeUtil::report() {
    // The callback and the total are copied first, because kill clears the callback and drops the
    // list's hold on this object.
    const Report onComplete = _onComplete;
    const std::int64_t total = _bytes;
    kill();
    onComplete(total);
}

void DropboxGetSizeUtil::kill() {
    _ended = true;
    _onComplete = {};
    std::erase(_targets, Ref<DropboxGetSizeUtil>(this));
}

} // namespace qb
