/*
 * Maps an address to a file in the documents folder, fills it through LoaderToFile and reads it
 * back through FileToLoader. The path follows from the address alone, so no index is kept.
 */
#include "features/transfers/cache/file_cacher_manager.h"

#include "base/digest.h"
#include "base/text.h"
#include "features/transfers/cache/file_to_loader.h"
#include "features/transfers/cache/loader_to_file.h"
#include "platform/media/loader.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"

namespace qb {

bool FileCacherManager::isInstalledApplication() {
    return Platform::hasFileSystem();
}

// Turns "a:b/c" into "a%30%b%20%c"; a name that safeFileName would alter gives way to the hash of
// the address.
LocalFile FileCacherManager::fileFor(const std::string& url) {
    const std::string name = replaceAll(replaceAll(url, "/", "%20%"), ":", "%30%");
    // A name that had to be cut to fit could be another address's too.
    return Folders::documents().child("Quillbrook").child(safeFileName(name) == name ? name : sha256Hex(url));
}

void FileCacherManager::saveToFile(const std::string& url) {
    const LocalFile file = fileFor(url);
    // A running transfer has no file yet, so testing existence alone would let a second one start.
    if (!file.exists() && !LoaderToFile::isLoading(file) && file.parent().createDirectory())
        LoaderToFile::load(url, file, {});
}

Ref<Loader> FileCacherManager::getFromFile(const std::string& url) {
    const LocalFile file = fileFor(url);
    const Ref<FileToLoader> read = FileToLoader::load(file, {.onError = [file] { file.remove(); }});
    return read ? read->loader() : nullptr;
}

} // namespace qb
