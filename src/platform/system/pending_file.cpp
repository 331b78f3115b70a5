/*
 * Collects the content in a temporary file and renames it onto the target in `commit`. It lies in
 * the target's folder because a rename cannot cross file systems.
 */
#include "platform/system/pending_file.h"

#include "base/digest.h"

#include <unistd.h>
#include <utility>

namespace qb {

PendingFile::PendingFile(LocalFile target)
    : _target(std::move(target)), _temporary(_target.parent().child(".quillbrook-" + randomHex(8) + ".part")) {
    // "x" refuses a name already in use, and "e" keeps the file from programs started meanwhile.
    // On failure the stream stays null, so `append` and `commit` return false.
    if (_target.parent().createDirectory())
        _stream = std::fopen(_temporary.path().c_str(), "wbxe");
}

PendingFile::~PendingFile() {
    if (_stream)
        std::fclose(_stream);
    // After a successful commit there is nothing left under this name.
    _temporary.remove();
}

bool PendingFile::append(std::string_view bytes) {
    return isWritable() && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), _stream) == bytes.size());
}

bool PendingFile::commit() {
    // The content must reach the disk before the rename, or a power cut could leave the target
    // incomplete.
    if (!isWritable() || std::fflush(_stream) != 0 || fsync(fileno(_stream)) != 0)
        return false;
    // Clearing the stream keeps the destructor from closing it twice.
    return std::fclose(std::exchange(_stream, nullptr)) == 0 && _temporary.moveTo(_target);
}

} // namespace qb
