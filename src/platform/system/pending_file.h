#pragma once

#include "platform/system/local_file.h"

#include <cstdio>

namespace qb {

/// A file that is written under a hidden name beside its target, and takes the target's name only once it is whole.
/// Without a `commit` nothing is left behind, and an earlier file at the target stays as it was.
class PendingFile {
public:
    explicit PendingFile(LocalFile target);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    /// False from the first failure on.
    bool isWritable() const { return _stream && !std::ferror(_stream); }
    bool append(std::string_view bytes);
    /// Waits for the disk, which takes a while for a large file.
    [[nodiscard]] bool commit();

private:
    LocalFile _target;
    LocalFile _temporary;
    std::FILE* _stream = nullptr;
};

} // namespace qb
