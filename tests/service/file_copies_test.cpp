#include "service/system/files.h"
#include "support/environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace qb::test {
namespace {

namespace fs = std::filesystem;

// A copy of a file from outside the service keeps what it held when it was made, whatever is written over the
// original in place afterwards.
TEST(FileCopies, ACopyKeepsItsBytesWhenTheOriginalIsWrittenOverInPlace) {
    const TemporaryFolder folder;
    std::string large(3 << 20, 'a');
    large.back() = 'z';
    for (const std::string& content : {std::string(), std::string("clip"), large}) {
        const std::string original = folder / "original", copy = folder / "copy";
        writeFile(original, content);
        service::copyWhole(original, copy);
        std::fstream(original, std::ios::in | std::ios::out | std::ios::binary) << "CLIP";
        EXPECT_EQ(readFile(copy), content) << content.size();
        fs::remove(original);
        fs::remove(copy);
    }
}

// What is not a plain file at that name is refused rather than followed or waited for, and a copy never replaces a
// file that is there.
TEST(FileCopies, OnlyAPlainFileIsCopiedAndOnlyToANewName) {
    const TemporaryFolder folder;
    writeFile(folder / "secret", "key");
    writeFile(folder / "taken", "mine");
    fs::create_symlink(folder / "secret", folder / "link");
    ::mkfifo((folder / "pipe").c_str(), 0600);
    fs::create_directory(folder / "folder");
    for (const char* name : {"link", "pipe", "folder", "missing"}) {
        EXPECT_THROW(service::copyWhole(folder / name, folder / "copy"), std::system_error) << name;
        fs::remove(folder / "copy");
    }
    EXPECT_THROW(service::copyWhole(folder / "secret", folder / "taken"), std::system_error);
    EXPECT_EQ(readFile(folder / "taken"), "mine");
}

} // namespace
} // namespace qb::test
