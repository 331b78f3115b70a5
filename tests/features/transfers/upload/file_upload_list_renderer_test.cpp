/*
 * Shows single rows of the upload list on the stage and reads back their texts. A row is built
 * from a stub that carries its own name and a file, and what is shown depends on the platform and
 * on whether there is a file. The last test checks what the remove button announces.
 */
#include "features/transfers/upload/file_upload_list_renderer.h"
#include "model/places/stub_task.h"
#include "platform/system/platform.h"
#include "support/environment.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;

class UploadListRow : public test::UiFixture {
protected:
    // Writes a file of exactly size bytes, as the row takes the size it shows from the file
    // itself.
    LocalFile fileOf(const std::string& name, std::size_t size) const {
        const LocalFile file(folder / name);
        EXPECT_TRUE(file.write(std::string(size, 'x')));
        return file;
    }
    Ref<FileUploadListRenderer> row(const std::string& stubName, const LocalFile& file) {
        const auto shown = addAt<FileUploadListRenderer>({0, 0}, make<StubTask>(stubName, nullptr, file));
        shown->setSize(500, 50);
        return shown;
    }

    test::TemporaryFolder folder;
};

TEST_F(UploadListRow, ShowsTheFilesNameAndSizeOrWhatStandsInForThem) {
    struct Case {
        std::string file;
        std::size_t size;
        std::string name;
        std::string sizeText;
    };
    // No file gives "File", and a size of 0 gives "?" even when the file exists. 1024 bytes make
    // one kb, and 1024 times that one MB.
    const std::vector<Case> cases{
        {"", 0, "File", "?"},
        {"empty.txt", 0, "empty.txt", "?"},
        {"one.bin", 1024, "one.bin", "1.00 kb"},
        {"mega.bin", 1024 * 1024, "mega.bin", "1.00 MB"},
    };
    for (const Case& c : cases) {
        const auto shown = row("picked", c.file.empty() ? LocalFile() : fileOf(c.file, c.size));
        EXPECT_THAT(shownTexts(), Contains(c.name)) << c.file;
        EXPECT_THAT(shownTexts(), Contains(c.sizeText)) << c.file;
        // The row is removed, or its texts could satisfy the checks of the next case.
        scene().removeChild(shown);
    }
    const Platform::Scope ios("IOS");
    // Here the stub's name wins over the file's, while the cases above show the file's name and
    // not "picked".
    row("IMG_0042.JPG", fileOf("asset-17.jpg", 10));
    EXPECT_THAT(shownTexts(), Contains("IMG_0042.JPG")) << "the picker's name, not the stored one";
}

TEST_F(UploadListRow, TheRemoveButtonAnnouncesTheStubAndLeavesTheMark) {
    const auto shown = row("picked", fileOf("a.txt", 3));
    Ref<StubTask> removed;
    scene().on(FileUploadListRenderer::REMOVE, shown.get(), [&](const Ref<StubTask>& stub) { removed = stub; });
    clickOn("remove");
    EXPECT_EQ(removed, shown->task);
    // The button lies within the row, yet a click on it must not select the row as well.
    EXPECT_FALSE(shown->selected());
}

} // namespace
} // namespace qb
