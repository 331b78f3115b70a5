/*
 * Loads files from a test server through one Loader and checks what it then holds: a bitmap,
 * nothing after a failure, or a document whose pages turn. The fixture records each success or
 * failure event in one list, and its load method clears that list, starts a load and runs the
 * event loop until an entry arrives.
 */
#include "platform/media/loader.h"

#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/media/paged_document.h"
#include "support/file_server.h"
#include "support/sample_media.h"

#include <QImage>

namespace qb::test {
namespace {

class Loading : public testing::Test {
protected:
    Loading() {
        loader->on(Event::COMPLETE, loader.get(), [this] { outcomes.push_back(true); });
        loader->on(Loader::IO_ERROR, loader.get(), [this] { outcomes.push_back(false); });
    }
    ~Loading() override { Stage::reset(); }

    bool load(const std::string& name) {
        outcomes.clear();
        loader->load(server.url(name));
        EXPECT_TRUE(EventLoop::runUntil([&] { return !outcomes.empty(); }));
        // True needs exactly one entry, a success; a failure, a second event or a wait that ran
        // out all give false.
        return outcomes == std::vector{true};
    }

    FileServer server;
    Ref<Loader> loader = make<Loader>();
    std::vector<bool> outcomes;
};

TEST_F(Loading, ShowsPicturesOfEveryKindAndOnlyTheLastOneAskedFor) {
    const std::string superseded = readFile(makeImage(server.path("old.png"), 40, 40));
    for (const std::string name : {"a.png", "a.jpg", "a.bmp"}) {
        makeImage(server.path(name), 300, 200, 0xC04080);
        // Left unfinished on purpose: if this 40 by 40 picture still won, the bounds below would
        // not be 300 by 200.
        loader->loadBytes({superseded.begin(), superseded.end()});
        ASSERT_TRUE(load(name));
        EXPECT_TRUE(loader->content().is<Bitmap>());
        EXPECT_EQ(loader->localBounds(), (Rect{0, 0, 300, 200}));
        EXPECT_TRUE(looksLike(centerColor(*loader), 0xC04080)) << name;
    }
}

TEST_F(Loading, RefusesWhatIsMissingDamagedOrTooLarge) {
    writeFile(server.path("text.png"), "no picture");
    writeFile(server.path("cut.pdf"), readFile(makePdf(server.path("whole.pdf"))).substr(0, 40));
    // One bit per pixel keeps these 132 million pixels to about 16.5 MB here.
    QImage huge(12000, 11000, QImage::Format_Mono);
    huge.fill(0);
    ASSERT_TRUE(huge.save(server.path("huge.png").c_str()));
    for (const std::string name : {"gone.png", "text.png", "cut.pdf", "huge.png"}) {
        EXPECT_FALSE(load(name)) << name;
        EXPECT_FALSE(loader->content());
    }
}

TEST_F(Loading, ADocumentTurnsPagesOnAWorkerButAtOnceForASnapshot) {
    makePdf(server.path("a.pdf"), 3);
    ASSERT_TRUE(load("a.pdf"));
    const Ref<PagedDocument> document = loader->content().as<PagedDocument>();
    EXPECT_EQ(document->pageCount(), 3);
    EXPECT_EQ(document->localBounds(), (Rect{0, 0, 600, 800}));

    Stage::instance().addChild(loader);
    const auto showsPage = [](int page) {
        return looksLike(Stage::instance().screenshot()->getPixel(300, 400), pageColor(page), 2);
    };
    EXPECT_TRUE(EventLoop::runUntil([&] { return showsPage(0); }));
    document->setPage(1);
    EXPECT_TRUE(showsPage(0));
    // Page 7 of 3 ends at the last page, index 2.
    document->setPage(7);
    // The document itself yields the new page without the event loop having run, while the stage
    // gets it later.
    EXPECT_TRUE(looksLike(centerColor(*document), pageColor(2), 2));
    EXPECT_TRUE(EventLoop::runUntil([&] { return showsPage(2); }));
}

} // namespace
} // namespace qb::test
