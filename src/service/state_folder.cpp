/*
 * Creates the folder tree of the service's state when constructed, and hands out and clears the
 * scratch paths within it.
 */
#include "service/state_folder.h"

#include "service/system/crypto.h"

#include <filesystem>

namespace qb::service {

namespace fs = std::filesystem;

StateFolder::StateFolder(const std::string& root) : _root(fs::absolute(root).lexically_normal()) {
    // An existing root keeps its permissions, while the folders below are narrowed to their owner
    // at each construction.
    if (fs::create_directories(_root))
        fs::permissions(_root, fs::perms::owner_all);
    for (const std::string& folder : {key(""), bucket(), media(), pictures(), mail(), outbox(), scratch()}) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
    }
}

std::string StateFolder::newScratchPath() const {
    return scratch() + "/" + randomToken();
}

void StateFolder::emptyScratch() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch()))
        fs::remove_all(entry);
}

} // namespace qb::service
