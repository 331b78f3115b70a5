#pragma once

#include "base/ref.h"
#include "platform/system/local_file.h"

namespace qb {

class Loader;

/// The folder in which fetched pictures outlive the session, each named after its address.
class FileCacherManager {
public:
    FileCacherManager() = delete;

    static bool isInstalledApplication();
    static LocalFile fileFor(const std::string& url);
    /// Fetches the address into its file, unless that is there or on its way.
    static void saveToFile(const std::string& url);
    static bool fileAvailable(const std::string& url) { return fileFor(url).exists(); }
    /// Empty when the file cannot be read. A file that turns out to be no picture leaves the cache.
    static Ref<Loader> getFromFile(const std::string& url);
};

} // namespace qb
