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
        EXPECT_THROW(service::copyWhole(folder + "/" + name, folder + "/copy"), std::system_error) << name;
        EXPECT_FALSE(fs::exists(folder + "/copy")) << name;
    }
    EXPECT_THROW(service::copyWhole(folder + "/secret", folder + "/taken"), std::system_error);
    EXPECT_EQ(readFile(folder + "/taken"), "mine");
    service::copyWhole(folder + "/folder/secret", folder + "/copy");
    EXPECT_EQ(readFile(folder + "/copy"), "key");
}

} // namespace
} // namespace qb::test
