#pragma once

#include "base/callback.h"
#include "base/value.h"

namespace qb {

struct AMFResult;

/// One running measurement of a Dropbox folder: the bytes of its files, and with `childFolders` those of its whole
/// tree. Every measurement of the application, subfolders included, is listed until it reports or is ended.
class DropboxGetSizeUtil : public Object {
public:
    using Report = Callback<std::int64_t>;

    DropboxGetSizeUtil(Report onComplete, bool childFolders);

    /// Reads only the folder's `path`. The callback gets the total once.
    static Ref<DropboxGetSizeUtil> getDirSize(const Value& folder, Report onComplete, bool childFolders = false);
    static void killAll();
    static std::size_t running() { return _targets.size(); }

    /// Its answer, which still comes, is dropped.
    void kill();

private:
    void start(const std::string& path);
    void onRequesComplete(const AMFResult& answer);
    void onSubdirGetSizeComplete(std::int64_t bytes);
    void report();

    static inline std::vector<Ref<DropboxGetSizeUtil>> _targets;

    Report _onComplete;
    bool _childFolders;
    std::int64_t _bytes = 0;
    std::size_t _childFoldersNum = 0;
    bool _ended = false;
};

} // namespace qb
