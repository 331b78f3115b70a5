#include "service/system/files.h"
#include "support/environment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view THE_FILES = "the file's", THE_SERVICES = "the service's";

/// Whose fault `copyWhole` told it was when it threw; empty when it did not.
std::string_view failureOf(const std::function<void()>& copy) {
    try {
        copy();
    } catch (const service::UnreadableFile&) {
        return THE_FILES;
    } catch (const std::system_error&) {
        return THE_SERVICES;
    }
    return {};
}

// A copy of a file from outside the service keeps what it held when it was made, whatever is written over the
// original in place afterwards.
TEST(FileCopies, ACopyKeepsItsBytesWhenTheOriginalIsWrittenOverInPlace) {
    const TemporaryFolder folder;
    std::string large(3 << 20, 'a');
    large.back() = 'z';
    for (const std::string& content : {std::string(), std::string("clip"), large}) {
        const std::string original = fs::canonical(folder.path()) / "original", copy = folder / "copy";
        writeFile(original, content);
        service::copyWhole(original, copy);
        std::fstream(original, std::ios::in | std::ios::out | std::ios::binary) << "CLIP";
        EXPECT_EQ(readFile(copy), content) << content.size();
        fs::remove(original);
        fs::remove(copy);
    }
}

// What is not a plain file at its real path is refused rather than followed or waited for, a link put in place of
// a folder on the way as well as one in place of the file, and a copy never replaces a file that is there.
TEST(FileCopies, OnlyAPlainFileIsCopiedAndOnlyToANewName) {
    const TemporaryFolder temporary;
    const std::string folder = fs::canonical(temporary.path());
    writeFile(folder + "/secret", "key");
    writeFile(folder + "/taken", "mine");
    fs::create_symlink(folder + "/secret", folder + "/link");
    ::mkfifo((folder + "/pipe").c_str(), 0600);
    fs::create_directory(folder + "/folder");
    writeFile(folder + "/folder/secret", "key");
    fs::create_directory_symlink(folder + "/folder", folder + "/through");
    for (const char* name : {"link", "pipe", "folder", "missing", "through/secret", "folder/../secret"}) {
        EXPECT_EQ(failureOf([&] { service::copyWhole(folder + "/" + name, folder + "/copy"); }), THE_FILES) << name;
        EXPECT_FALSE(fs::exists(folder + "/copy")) << name;
    }
    EXPECT_EQ(failureOf([&] { service::copyWhole(folder + "/secret", folder + "/taken"); }), THE_SERVICES);
    EXPECT_EQ(readFile(folder + "/taken"), "mine");
    service::copyWhole(folder + "/folder/secret", folder + "/copy");
    EXPECT_EQ(readFile(folder + "/copy"), "key");
}

// A service that has run out of descriptors cannot open the plainest file, and that is its own fault to tell in its
// log, not the file's.
TEST(FileCopies, RunningOutOfDescriptorsIsTheServicesFault) {
    const TemporaryFolder temporary;
    const std::string folder = fs::canonical(temporary.path());
    writeFile(folder + "/clip", "clip");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit full = before;
    full.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &full), 0);
    const std::string_view failure = failureOf([&] { service::copyWhole(folder + "/clip", folder + "/copy"); });
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_EQ(failure, THE_SERVICES);
    EXPECT_FALSE(fs::exists(folder + "/copy"));
}

} // namespace
} // namespace qb::test
