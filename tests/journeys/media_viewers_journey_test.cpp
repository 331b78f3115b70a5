// Pictures, documents and videos in their viewers, annotated by one user and seen by another.
#include "base/text.h"
#include "calls_journey.h"
#include "clip_pictures.h"
#include "features/viewers/drawing_board.h"
#include "journeys/held_conversions.h"
#include "journeys/navigation_steps.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "service/store/database.h"
#include "slow_media.h"
#include "support/journey.h"
#include "support/port_gate.h"
#include "support/sample_media.h"
#include "support/saved_documents.h"
#include "support/service_client.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <sstream>
#include <tuple>

namespace qb::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

/// The full screen's frame-rate label reads a rate reached, once something has played.
bool readsARate(Client& client) {
    const std::string readout = client.textOf(named("fps"));
    return readout.starts_with("FPS: ") && readout != "FPS: 0";
}

/// Whether the point of the page, as shares of its size, shows something other than the page's own ground.
bool marked(const QImage& page, double x, double y, Color ground, int top = 0) {
    const int height = page.height() - top;
    return !looksLike(
        Color(page.pixel(static_cast<int>(x * page.width()), top + static_cast<int>(y * height)) & 0xFFFFFF), ground);
}

/// The stored strokes of a frame are the user's one line: a drag that outlasts a send tick is stored in pieces, each a
/// stroke of its own, and each piece goes on from where the one before ended, so none was stored twice.
void expectOneLineBy(const TestUser& user, const Value& stored) {
    ASSERT_FALSE(stored.items().empty());
    std::vector<Point> line;
    for (const Value& text : stored.items()) {
        const Ref<DrawingObject> piece = DrawingUtils::decode(text.text());
        ASSERT_TRUE(piece && !piece->isEmpty()) << text;
        EXPECT_EQ(piece->creatorId, user.id);
        if (!line.empty()) {
            EXPECT_EQ(piece->data.front(), line.back()) << "a piece that does not go on from the one before: " << text;
        }
        line.insert(line.end(), piece->data.begin() + (line.empty() ? 0 : 1), piece->data.end());
    }
    EXPECT_EQ(std::ranges::adjacent_find(line, [](Point before, Point next) { return next.x <= before.x; }), line.end())
        << "the line runs from the press to the release";
}

struct MediaJourney : Journey, NavigationSteps {
    Team team = service.addTeam();

    static void upload(Client& client, const std::string& path, const std::string& name) {
        uploadFiles(client, {path}, name);
        client.sees(exactly(name).in("ThumbButton"));
    }

    /// Whether some of the text is written in that colour.
    static bool writesIn(Client& client, const Target& text, Color color) {
        const Rect area = client.boundsOf(text);
        const QImage screen = readScreen(client);
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
                if (looksLike(Color(screen.pixel(x, y) & 0xFFFFFF), color, 24))
                    return true;
        return false;
    }

    static void showsPage(Client& client, int page) { client.sees(exactly(std::to_string(page)).in("inputFrame")); }

    /// A line across the board at this share of its height.
    static void drawAcross(Client& client, double row) {
        client.drag(named("board").at(0.2, row), named("board").at(0.6, row));
    }

    /// Waits until the line across the board at this share of its height shows over the board's ground.
    static void seesStroke(Client& client, double row, Color ground, const std::string& what) {
        client.waitUntil([&] { return !looksLike(client.colorAt(named("board").at(0.4, row)), ground); }, what);
    }

    /// A note with this text towards the top left of the board, and an arrow across its lower right.
    static void placeNoteAndArrow(Client& client, const std::string& text) {
        client.click(tip("Text"));
        client.click(named("board").at(0.3, 0.2));
        client.type(text);
        client.click(tip("Arrow"));
        client.drag(named("board").at(0.5, 0.8), named("board").at(0.8, 0.7));
    }

    /// Leaves the file for the thumbnails of its project.
    static void backToFiles(Client& client) {
        client.click(tip("Back to Files"));
        client.sees(exactly("FILES").in("ThumbsGallery"));
    }

    /// Opens a file of the project shown by its thumbnail.
    static void openThumbnail(Client& client, const std::string& name) {
        client.click(exactly(name).in("ThumbButton"));
        client.sees(named("board"));
    }

    /// Opens a file of the project shown that cannot be shown, sees it say why and leaves it again.
    static void saysWhy(Client& client, const std::string& name, const std::string& message, const Target& absent) {
        client.click(exactly(name).in("ThumbButton"));
        client.sees(exactly(message));
        client.seesNo(absent);
        client.screenshot(concat("media-journey-", name));
        backToFiles(client);
    }

    /// Where the bucket keeps the converted media of a stored file.
    std::filesystem::path storedMedia(const TestFile& file) {
        const Value media =
            ServiceClient(service, team.a).data("Service_Blog.getTask", {file.task})["versions"][0]["media"];
        return std::filesystem::path(service.stateFolder()) / "media" / media["filename"].text() /
               split(media["url"].text(), "/").back();
    }

    static void showsPicture(Client& client, int picture) {
        client.waitUntil([&] { return shownPicture(client) == picture; }, concat("picture ", picture));
    }

    static void stepsForwardUntil(Client& client, const std::function<bool(int)>& reached, const std::string& what) {
        pressesUntil(client, tip("Step forward"), reached, what);
    }

    /// Whether the board shows something about these shares of its size: there the screen changes as it is hidden.
    static bool boardShowsAt(Client& client, double x, double y) {
        const Rect board = client.boundsOf(named("board"));
        const QImage shown = readScreen(client);
        client.click(named("btnHide"));
        client.seesNo(named("board"));
        const QImage hidden = readScreen(client);
        client.click(named("btnHide"));
        client.sees(named("board"));
        const int middleX = static_cast<int>(board.x + x * board.width);
        const int middleY = static_cast<int>(board.y + y * board.height);
        for (int dy = -AROUND; dy <= AROUND; ++dy)
            for (int dx = -AROUND; dx <= AROUND; ++dx)
                if (!looksLike(Color(shown.pixel(middleX + dx, middleY + dy) & 0xFFFFFF),
                               Color(hidden.pixel(middleX + dx, middleY + dy) & 0xFFFFFF), 40))
                    return true;
        return false;
    }

    /// Draws with the pen across the board's lower middle, and gives the stroke the time to leave.
    static void drawAcrossTheLowerMiddle(Client& client) {
        client.click(tip("Pen"));
        client.drag(named("board").at(0.3, 0.6), named("board").at(0.7, 0.6));
        client.advanceClock(2000);
    }

    /// Waits until the board shows the stroke across its lower middle, and sees nothing drawn above it.
    static void seesTheLowerStrokeAlone(Client& client, const std::string& what) {
        client.waitUntil([&] { return boardShowsAt(client, 0.5, 0.6); }, what);
        EXPECT_FALSE(boardShowsAt(client, 0.5, 0.3));
    }

    /// Steps to the seek point before or after, which shows that picture and has no stroke.
    static void stepsToABareSeekPoint(Client& client, const char* button, int picture, const std::string& which) {
        client.click(tip(button));
        showsPicture(client, picture);
        client.waitUntil([&] { return !boardShowsAt(client, 0.5, 0.6); },
                         concat("the seek point ", which, ", which has none"));
    }

    /// Shows the video over the whole screen, wider than the page fitted it.
    static void toFullScreen(Client& client, double fitted) {
        client.click(tip("Fullscreen"));
        client.waitUntil([&] { return client.boundsOf(named("videoPlayer")).width > fitted; },
                         "the picture over the screen");
    }

    static void backFromFullScreen(Client& client, double fitted) {
        client.key("escape");
        client.waitUntil([&] { return client.boundsOf(named("videoPlayer")).width <= fitted + 1; },
                         "the page's view again");
    }

    /// Zooms the picture in, under which the stroke across the board's lower middle keeps its place on the picture,
    /// and fits it again. Gives the fitted width.
    static double seesTheStrokeZoomed(Client& client, const std::string& screenshot) {
        const double fitted = client.boundsOf(named("videoPlayer")).width;
        client.wheel(named("board").at(0.5, 0.5), -2);
        client.waitUntil([&] { return client.boundsOf(named("videoPlayer")).width > fitted; }, "the picture zoomed");
        EXPECT_TRUE(boardShowsAt(client, 0.5, 0.6)) << "on the same place of the picture";
        EXPECT_FALSE(boardShowsAt(client, 0.5, 0.3));
        client.screenshot(screenshot);
        client.wheel(named("board").at(0.5, 0.5), 2);
        client.waitUntil([&] { return client.boundsOf(named("videoPlayer")).width <= fitted + 1; },
                         "the picture fitted again");
        return fitted;
    }

    /// Pauses and steps to the seek point after the next, and tells how many pictures a step moves.
    // By name, since a tablet shows no tool tips.
    static int standOnTheThirdSeekPoint(Client& client) {
        client.click(named("btnPause"));
        // The pause settles on a seek point, and going back to the start can be asked again at no cost.
        pressesUntil(
            client, named("btnFirstFrame"), [](int picture) { return picture == 0; }, "picture 0");
        client.click(named("btnNextFrame"));
        client.waitUntil([&] { return shownPicture(client) > 0; }, "the second seek point");
        const int step = shownPicture(client);
        client.click(named("btnNextFrame"));
        showsPicture(client, 2 * step);
        return step;
    }

    static constexpr int AROUND = 4;
    static constexpr double FAR_SHARE = 0.85;
};

TEST_F(MediaJourney, PenTextAndArrowOnPageTwoReachTheOtherUserAndStay) {
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 4));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    ann.click(tip("Next page"));
    showsPage(ann, 2);

    ann.click(tip("Pen"));
    drawAcross(ann, 0.5);
    placeNoteAndArrow(ann, "Check the margin");
    ann.sees(ofClass("ArrowTool"));
    ann.advanceClock(2000);
    ann.screenshot("media-journey-page-two");

    const auto seesTheMarkup = [&](Client& client) {
        client.sees(named("board"));
        client.click(tip("Next markup"));
        showsPage(client, 2);
        client.sees(ofClass("NoteTool"));
        client.sees(ofClass("ArrowTool"));
        seesStroke(client, 0.5, pageColor(1), "the stroke");
        EXPECT_TRUE(looksLike(client.colorAt(named("board").at(0.4, 0.4)), pageColor(1)));
    };
    openFile(bob, "brief.pdf");
    seesTheMarkup(bob);
    bob.screenshot("media-journey-next-markup");

    const std::string saved = folder / "markup.pdf";
    bob.click(tip("Download"));
    bob.screenshot("media-journey-save-choices");
    bob.click("Save drawing & text");
    bob.sees(exactly("Completed"));
    bob.willChoose({saved});
    bob.click(exactly("Save"));
    bob.waitUntil([&] { return std::filesystem::exists(saved); }, "the saved document");
    EXPECT_THAT(outputOf("pdfinfo", {QString::fromStdString(saved)}), ContainsRegex("Pages: +1\\b"));
    const QImage page = renderedPage(saved, 1);
    EXPECT_TRUE(marked(page, 0.4, 0.5, pageColor(1))) << "the stroke";
    EXPECT_FALSE(marked(page, 0.4, 0.4, pageColor(1)));

    bob.restart();
    signIn(bob, team.b);
    openFile(bob, "brief.pdf");
    seesTheMarkup(bob);
}

TEST_F(MediaJourney, ANoteAndAnArrowReachTheOtherViewerOfThePageAtOnce) {
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 2));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    bob.sees(named("board"));
    placeNoteAndArrow(ann, "Look here");
    bob.sees(ofClass("NoteTool"));
    bob.sees(ofClass("ArrowTool"));
    bob.screenshot("media-journey-live-note-and-arrow");
}

// Ann moves and resizes her note and moves her arrow. Bob, who shows the page, sees each change as she makes it; he
// leaves the file while she moves them again, and finds them there when he comes back. Once the service has died by
// SIGKILL and come back, Cat, new to the file, finds them there too; and what Ann then removes goes from Bob's page
// and from the service.
TEST_F(MediaJourney, MovedResizedAndRemovedNotesAndArrowsShowSoToOthersAndOutlastAKilledService) {
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 2));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    const Target note = exactly("Look here");
    const Target arrow = ofClass("ArrowTool");
    placeNoteAndArrow(ann, "Look here");
    // Another's note comes folded.
    const auto opensNote = [&](Client& client) {
        client.click(ofClass("NoteTool"));
        client.sees(note);
    };
    opensNote(bob);
    bob.sees(arrow);

    // Both show the page at one size, so a note's text lies alike on both screens; an arrow shows its handles only to
    // the user who may change it, so another viewer's arrow is compared with Bob's.
    const auto alike = [](const Rect& one, const Rect& other) {
        constexpr double SLACK = 3;
        return std::abs(one.x - other.x) <= SLACK && std::abs(one.y - other.y) <= SLACK &&
               std::abs(one.width - other.width) <= SLACK && std::abs(one.height - other.height) <= SLACK;
    };
    const auto showsAt = [&](Client& client, const Target& what, const Rect& expected, const std::string& label) {
        client.waitUntil([&] { return alike(client.boundsOf(what), expected); }, label);
    };
    const auto showsNoteAsAnn = [&](Client& client, const std::string& label) {
        showsAt(client, note, ann.boundsOf(note), label);
    };
    const auto arrowMoves = [&](const std::function<void()>& move, const std::string& label) {
        const Rect before = bob.boundsOf(arrow);
        move();
        bob.waitUntil([&] { return !alike(bob.boundsOf(arrow), before); }, label);
    };

    const Rect placed = ann.boundsOf(note);
    ann.drag(icon("DRAG_ICON").in("NoteTool"), named("board").at(0.55, 0.5));
    ann.waitUntil([&] { return !alike(ann.boundsOf(note), placed); }, "the note moved");
    showsNoteAsAnn(bob, "the moved note");
    const Rect moved = ann.boundsOf(note);
    ann.drag(icon("RESIZE_ICON").in("NoteTool"), named("board").at(0.9, 0.7));
    ann.waitUntil([&] { return ann.boundsOf(note).width > moved.width; }, "the note resized");
    showsNoteAsAnn(bob, "the resized note");
    ann.click(ofClass("ArrowTool"));
    arrowMoves([&] { ann.drag(icon("DRAG_ICON").in("ArrowTool").nth(1), named("board").at(0.1, 0.9)); },
               "the arrow's end moved");

    // Bob is away while Ann moves both again.
    backToFiles(bob);
    ann.drag(icon("DRAG_ICON").in("NoteTool"), named("board").at(0.1, 0.15));
    ann.click(ofClass("ArrowTool"));
    ann.drag(icon("DRAG_ICON").in("ArrowTool").nth(1), named("board").at(0.4, 0.95));
    ann.advanceClock(2000);
    openThumbnail(bob, "brief.pdf");
    opensNote(bob);
    showsNoteAsAnn(bob, "the note where Ann left it");
    const Rect bobsNote = bob.boundsOf(note);
    const Rect bobsArrow = bob.boundsOf(arrow);
    bob.screenshot("media-journey-moved-note-and-arrow");

    service.kill();
    service.start();
    comeBack({&ann, &bob});
    Client& cat = signIn(team.c);
    openFile(cat, "brief.pdf");
    opensNote(cat);
    showsAt(cat, note, bobsNote, "the note as it was stored");
    showsAt(cat, arrow, bobsArrow, "the arrow as it was stored");

    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    bob.sees(ofClass("NoteTool"));
    bob.sees(arrow);
    opensNote(ann);
    ann.click(icon("CLOSE_NOTE_ICON").in("NoteTool"));
    ann.click(ofClass("ArrowTool"));
    ann.click(icon("CLOSE_NOTE_ICON").in("ArrowTool"));
    for (Client* client : {&ann, &bob, &cat}) {
        client->seesNo(ofClass("NoteTool"));
        client->seesNo(arrow);
    }
    bob.waitUntil(
        [&] {
            return service.db().id("SELECT count(*) FROM notes") + service.db().id("SELECT count(*) FROM arrows") == 0;
        },
        "both removed from the store");
}

// Ann undoes one of two strokes on the page that Bob shows, and clears another page while he shows the first: he sees
// the stroke go and finds the other page empty, and so does Cat once the service has died by SIGKILL and come back.
TEST_F(MediaJourney, AnUndoneStrokeAndAClearedPageStayGoneForTheOthersAfterAKilledService) {
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 2));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    const auto shows = [](Client& client, int page, bool upper, bool lower) {
        const auto drawnAt = [&](double row) {
            return !looksLike(client.colorAt(named("board").at(0.4, row)), pageColor(page - 1));
        };
        client.waitUntil([&] { return drawnAt(0.3) == upper && drawnAt(0.7) == lower; },
                         concat("page ", page, ": the upper stroke ", upper ? "shown" : "gone", ", the lower ",
                                lower ? "shown" : "gone"));
    };
    const auto drawAt = [&](double row) {
        drawAcross(ann, row);
        ann.advanceClock(1000);
    };
    ann.click(tip("Pen"));
    drawAt(0.3);
    // The stroke to be undone is the document's marker, which is stored whole at its release: a pen stroke that
    // outlasts a send tick, as a drag may on a busy machine, is stored in pieces, and one undo takes its last alone.
    ann.hover(tip("Pen"));
    ann.click(tip("Highlighter"));
    drawAt(0.7);
    shows(bob, 1, true, true);
    ann.click(named("btnUndo"));
    ann.advanceClock(1000);
    shows(ann, 1, true, false);
    shows(bob, 1, true, false);

    ann.click(tip("Next page"));
    showsPage(ann, 2);
    drawAt(0.3);
    shows(ann, 2, true, false);
    ann.click(named("btnClear"));
    ann.advanceClock(1000);
    shows(ann, 2, false, false);
    bob.click(tip("Next page"));
    showsPage(bob, 2);
    shows(bob, 2, false, false);

    service.kill();
    service.start();
    comeBack({&ann, &bob});
    Client& cat = signIn(team.c);
    openFile(cat, "brief.pdf");
    shows(cat, 1, true, false);
    cat.click(tip("Next page"));
    showsPage(cat, 2);
    shows(cat, 2, false, false);
}

TEST_F(MediaJourney, AStrokeOnALaterVersionReachesThatVersionAlone) {
    const TestFile file = service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 2));
    service.addVersion(file, team.b, makePdf(folder / "brief-2.pdf", 2));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    // The page's scroller, dragged to the end: the later version's viewer is then the only one in view.
    const Target bar = ofClass("Scroller").in("filePage");
    for (Client* client : {&ann, &bob}) {
        openFile(*client, "brief.pdf");
        client->drag(bar.at(0.5, 0.02), bar.at(0.5, 1));
        client->seesCount(named("board"), 1);
    }
    ann.click(tip("Pen"));
    drawAcross(ann, 0.3);
    ann.advanceClock(1000);
    seesStroke(bob, 0.3, pageColor(0), "the stroke on the later version");
    bob.screenshot("media-journey-later-version");

    // Asked as a third member, so that neither client is signed out by another sign-in.
    const Value versions = ServiceClient(service, team.c).data("Service_Blog.getTask", {file.task})["versions"];
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_FALSE(versions[std::size_t{0}]["media"]["drawings"].has("0"));
    expectOneLineBy(team.a, versions[std::size_t{1}]["media"]["drawings"]["0"]);
    // A press on the track brings the page back to its top, where the first version's viewer is the one in view.
    bob.click(bar.at(0.5, 0.02));
    bob.sees(named("fileName"));
    bob.seesCount(named("board"), 1);
    EXPECT_TRUE(looksLike(bob.colorAt(named("board").at(0.4, 0.3)), pageColor(0))) << "the first version has none";
}

TEST_F(MediaJourney, DrawingsOnPagesTwoAndFourAreSavedAsOneDocument) {
    service.addFile(team.project, team.a, makePdf(folder / "storyboard.pdf", 5));
    Client& ann = signIn(team.a);
    openFile(ann, "storyboard.pdf");
    ann.click(tip("Pen"));
    for (const int page : {2, 4}) {
        ann.fill(named("inputFrame"), std::to_string(page));
        ann.key("enter");
        showsPage(ann, page);
        drawAcross(ann, 0.5);
    }
    ann.fill(named("inputFrame"), "3");
    ann.key("enter");
    showsPage(ann, 3);

    const std::string saved = folder / "pages.pdf";
    ann.click(tip("Download"));
    ann.click("Save drawing");
    for (const char* step : {"0%", "50%", "100%", "Completed"})
        ann.sees(exactly(step));
    ann.screenshot("media-journey-save-completed");
    ann.willChoose({saved});
    ann.click(exactly("Save"));
    ann.waitUntil([&] { return std::filesystem::exists(saved); }, "the saved document");
    showsPage(ann, 3);

    EXPECT_THAT(outputOf("pdfinfo", {QString::fromStdString(saved)}), ContainsRegex("Pages: +2\\b"));
    const std::string captions = outputOf("pdftotext", {QString::fromStdString(saved), "-"});
    EXPECT_THAT(captions, HasSubstr("Page 2"));
    EXPECT_THAT(captions, HasSubstr("Page 4"));
    for (const int page : {1, 2}) {
        const QImage shot = renderedPage(saved, page);
        EXPECT_TRUE(marked(shot, 0.4, 0.5, pageColor(2 * page - 1), 10)) << "the stroke on page " << page;
        EXPECT_FALSE(marked(shot, 0.4, 0.4, pageColor(2 * page - 1), 10));
    }
}

// Each page of the document shows the picture of its seek point, with the stroke drawn on it.
TEST_F(MediaJourney, DrawingsOnTwoSeekPointsOfAVideoAreSavedAsOneDocument) {
    // Rows of the clip's left third that hold no edge of its own, but for a stroke across them.
    constexpr double FIRST_ROW = 0.5;
    constexpr double SECOND_ROW = 0.9;
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 8, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    openFile(ann, "count.mp4");
    ann.click(tip("Pause"));
    // The pause settles on a seek point, and a press that comes while it seeks is not taken.
    pressesUntil(
        ann, tip("First frame"), [](int picture) { return picture == 0; }, "picture 0");
    stepsForwardUntil(
        ann, [](int picture) { return picture > 0; }, "the second seek point");
    const int step = shownPicture(ann);
    ann.click(tip("Pen"));
    ann.drag(named("board").at(0.02, FIRST_ROW), named("board").at(0.35, FIRST_ROW));
    stepsForwardUntil(
        ann, [&](int picture) { return picture == 2 * step; }, "the third seek point");
    stepsForwardUntil(
        ann, [&](int picture) { return picture == 3 * step; }, "the fourth seek point");
    // Drawn as soon as the picture shows, and saved at once, before the stroke has left with the send tick.
    ann.drag(named("board").at(0.02, SECOND_ROW), named("board").at(0.35, SECOND_ROW));

    const std::string saved = folder / "seek-points.pdf";
    ann.click(tip("Download"));
    ann.click("Save drawing");
    ann.waitUntil(
        [&] {
            ann.advanceClock(1000);
            return ann.count(exactly("Completed")) > 0;
        },
        "the document made");
    ann.screenshot("media-journey-video-save-completed");
    ann.willChoose({saved});
    ann.click(exactly("Save"));
    ann.waitUntil([&] { return std::filesystem::exists(saved); }, "the saved document");
    showsPicture(ann, 3 * step);
    ann.sees(tip("Play").in("VideoNavigationPanel"));

    EXPECT_THAT(outputOf("pdfinfo", {QString::fromStdString(saved)}), ContainsRegex("Pages: +2\\b"));
    const std::string captions = outputOf("pdftotext", {QString::fromStdString(saved), "-"});
    EXPECT_THAT(captions, HasSubstr(concat("Frame ", step)));
    EXPECT_THAT(captions, HasSubstr(concat("Frame ", 3 * step)));
    constexpr int CAPTION = 10;
    constexpr int APART = 6;
    // The share of a row of the picture's left third that differs from the rows a little above and below it.
    const auto crossed = [&](const QImage& page, double share) {
        const auto at = [&](int x, int y) { return Color(page.pixel(x, y) & 0xFFFFFF); };
        const int row = CAPTION + static_cast<int>(share * (page.height() - CAPTION));
        const int from = page.width() / 20;
        const int to = page.width() * 3 / 10;
        int found = 0;
        for (int x = from; x < to; ++x)
            for (int y = row - 2; y <= row + 2; ++y)
                if (!looksLike(at(x, y), at(x, y - APART), 40) && !looksLike(at(x, y), at(x, y + APART), 40)) {
                    ++found;
                    break;
                }
        return static_cast<double>(found) / (to - from);
    };
    for (const auto& [number, drawnAt, bare] :
         {std::tuple{1, FIRST_ROW, SECOND_ROW}, std::tuple{2, SECOND_ROW, FIRST_ROW}}) {
        const QImage page = renderedPage(saved, number);
        const Rect picture{0, CAPTION, static_cast<double>(page.width()), static_cast<double>(page.height() - CAPTION)};
        EXPECT_EQ(pictureNumber([&](int x, int y) { return Color(page.pixel(x, y) & 0xFFFFFF); }, picture),
                  (2 * number - 1) * step);
        EXPECT_GT(crossed(page, drawnAt), 0.8) << "the stroke on page " << number;
        EXPECT_LT(crossed(page, bare), 0.2) << "page " << number;
    }
}

TEST_F(MediaJourney, AnUploadedVideoIsEncodedThenPlaysAndABrokenOneIsConvertedAgainOnRetry) {
    const std::string clip = makeClip(folder / "walk.mp4", {.seconds = 10, .width = 640, .height = 360});
    const std::string broken = folder / "broken.mp4";
    writeFile(broken, std::string(64 * 1024, 'x'));
    const HeldConversions conversions(service, folder);
    Client& ann = signIn(team.a);
    openProject(ann);
    upload(ann, clip, "walk.mp4");
    ann.click(exactly("walk.mp4").in("ThumbButton"));
    ann.sees(exactly("Media file is being encoded."));
    ann.screenshot("media-journey-encoding");
    conversions.release();
    ann.sees(exactly("Buffering."));
    ann.sees(tip("Pause"));
    // The rate reached is read out in full screen.
    ann.click(tip("Fullscreen"));
    ann.waitUntil([&] { return readsARate(ann); }, "a frame rate");
    ann.click(tip("Normal screen"));

    backToFiles(ann);
    upload(ann, broken, "broken.mp4");
    ann.click(exactly("broken.mp4").in("ThumbButton"));
    const Target whoops = part("Whoops!");
    ann.sees(whoops);
    ann.waitUntil([&] { return writesIn(ann, whoops, 0xEE050B); }, "the message in red");
    ann.screenshot("media-journey-whoops");

    // The stored upload is mended, so that converting it again has something to show for it.
    const std::string token =
        service.db()
            .row("SELECT token FROM media JOIN items USING (id) WHERE items.name = ?", "broken.mp4")
            ->text("token");
    makeClip(service.stateFolder() + "/media/" + token + "/source.mp4");
    conversions.hold();
    ann.click(tip("Retry"));
    ann.sees(exactly("Media file is being encoded."));
    conversions.release();
    ann.sees(named("videoPlayer"));
    ann.seesNo(whoops);
}

TEST_F(MediaJourney, AConvertedVideoStartsByItselfAndReadsOutItsFrameRate) {
    service.addFile(team.project, team.a, makeClip(folder / "walk.mp4", {.seconds = 6, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    openFile(ann, "walk.mp4");
    ann.sees(tip("Pause"));
    ann.click(tip("Fullscreen"));
    ann.waitUntil([&] { return readsARate(ann); }, "a frame rate");
    ann.screenshot("media-journey-playing");
}

TEST_F(MediaJourney, InACallAVideoOpenedAfterwardsWaitsForTheLeaderToStartIt) {
    service.addFile(team.project, team.a, makeClip(folder / "wait.mp4", {.seconds = 6, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    CallsJourney::call(ann, bob, "Bob");
    openFile(ann, "wait.mp4");
    showsPicture(ann, 0);
    ann.advanceClock(2000);
    ann.sees(tip("Play").in("VideoNavigationPanel"));
    EXPECT_EQ(shownPicture(ann), 0) << "five seconds of it have come, and still it waits";
    ann.click(tip("Play"));
    ann.waitUntil([&] { return shownPicture(ann) > 0; }, "the video playing");
}

// The leader's page holds a viewer for each version of the file, and his zoom and place go out for the file: the
// member whose video has just loaded takes those of the version that the leader shows, whose picture is shaped as his.
TEST_F(MediaJourney, AMemberWhoseVideoHasLoadedTakesTheZoomOfTheVersionThatTheLeaderShows) {
    const TestFile file = service.addFile(team.project, team.a,
                                          makeClip(folder / "wide.mp4", {.seconds = 6, .width = 640, .height = 360}));
    service.addVersion(file, team.a, makeClip(folder / "square.mp4", {.seconds = 6, .width = 360, .height = 360}));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    // In her taller window the picture fits larger than in his.
    ann.resize(1280, 960);
    openProject(ann);
    openProject(bob);
    CallsJourney::call(ann, bob, "Bob");
    CallsJourney::drive(ann, {&bob});
    ann.click(exactly("wide.mp4").in("ThumbButton"));
    const Target zoom = part("%").in("ZoomControl").nth(1);
    for (Client* client : {&ann, &bob}) {
        client->sees(named("board"));
        client->sees(zoom);
    }
    const std::string leaders = ann.textOf(zoom);
    bob.waitUntil([&] { return bob.textOf(zoom) == leaders; }, concat("the leader's zoom ", leaders));
    bob.screenshot("media-journey-leaders-version-zoom");
    EXPECT_EQ(ann.textOf(zoom), leaders);
}

TEST_F(MediaJourney, SteppingScrubbingAndSeekingShowThePictureThatTheSeekPointNames) {
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 20, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    for (Client* client : {&ann, &bob}) {
        openFile(*client, "count.mp4");
        const int step = standOnTheThirdSeekPoint(*client);
        client->click(tip("Step back"));
        showsPicture(*client, step);
        client->click(tip("Last frame"));
        client->waitUntil(
            [&] {
                const int picture = shownPicture(*client);
                return picture > 19 * 25 - step && picture % step == 0;
            },
            "the last seek point");
        client->drag(named("strip").at(0.1, 0.5), named("strip").at(0.5, 0.5));
        client->waitUntil(
            [&] {
                const int picture = shownPicture(*client);
                return picture % step == 0 && picture >= 8 * 25 && picture <= 12 * 25;
            },
            "the picture of the seek point in the middle");
    }
}

// Once paused on a seek point, the player is worked with the keys alone: Tab reaches the scrub strip, where the arrows
// step, and Home and End go to either end, and the loudspeaker, whose slider Enter opens and Home turns down to
// silence; Escape closes it again.
TEST_F(MediaJourney, TheScrubStripAndTheVolumeAreWorkedWithTheKeysAlone) {
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 20, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    openFile(ann, "count.mp4");
    const int step = standOnTheThirdSeekPoint(ann);
    const auto focus = [&] { return ann.run("focus"); };
    const auto tabUntil = [&](const std::function<bool(const std::vector<std::string>&)>& reached, const char* what) {
        for (int press = 0; press < 60; ++press) {
            ann.key("tab");
            if (const std::vector<std::string> stop = focus(); stop.size() >= 4 && reached(stop))
                return;
        }
        FAIL() << "Tab never reached " << what;
    };
    // On the way, Tab leaves the position's text, which goes to the seek point it names, as a click elsewhere does.
    tabUntil([](const std::vector<std::string>& stop) { return stop[1] == "strip"; }, "the scrub strip");
    ann.key("end");
    ann.waitUntil(
        [&] {
            const int picture = shownPicture(ann);
            return picture > 19 * 25 - step && picture % step == 0;
        },
        "the last seek point");
    ann.key("home");
    showsPicture(ann, 0);
    ann.key("right");
    showsPicture(ann, step);

    const Rect loudspeaker = ann.boundsOf(icon("VOLUME_BW"));
    tabUntil(
        [&](const std::vector<std::string>& stop) {
            std::istringstream place(stop[3]);
            Rect bounds;
            place >> bounds.x >> bounds.y >> bounds.width >> bounds.height;
            return bounds.contains(loudspeaker);
        },
        "the loudspeaker");
    ann.key("enter");
    ann.waitUntil([&] { return focus().at(0) == "Slider"; }, "the focus in the volume's slider");
    ann.key("home");
    ann.seesFiltered(icon("VOLUME_OFF_COLOR"));
    ann.key("escape");
    ann.seesNo(ofClass("Slider"));
    ann.sees(named("strip"));
}

// A tablet shows the video on its hardware surface beneath the stage, through the hole that the player cuts.
TEST_F(MediaJourney, OnATabletTheHardwareSurfaceShowsThePictureOfEachSeekPointInThePageAndInFullScreen) {
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 20, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    ann.run("system AND");
    openFile(ann, "count.mp4");
    const int step = standOnTheThirdSeekPoint(ann);
    ann.click(named("btnFullscreen"));
    ann.sees(named("btnBack"));
    showsPicture(ann, 2 * step);
    ann.click(named("btnPrevFrame"));
    showsPicture(ann, step);
    ann.screenshot("media-journey-tablet-full-screen");
    ann.key("escape");
    ann.sees(named("btnFullscreen"));
    showsPicture(ann, step);
}

TEST_F(MediaJourney, AStrokeOnASeekPointShowsThereAloneForBothAndKeepsItsPlaceOnTheZoomedPicture) {
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 20, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "count.mp4");
    openFile(bob, "count.mp4");
    standOnTheThirdSeekPoint(ann);
    const int step = standOnTheThirdSeekPoint(bob);

    drawAcrossTheLowerMiddle(ann);
    seesTheLowerStrokeAlone(bob, "Ann's stroke");
    bob.screenshot("media-journey-stroke-on-seek-point");

    const double fitted = seesTheStrokeZoomed(bob, "media-journey-stroke-zoomed");
    toFullScreen(bob, fitted);
    EXPECT_TRUE(boardShowsAt(bob, 0.5, 0.6)) << "in full screen too";
    EXPECT_FALSE(boardShowsAt(bob, 0.5, 0.3));
    bob.screenshot("media-journey-stroke-full-screen");
    backFromFullScreen(bob, fitted);

    // The board turns to a seek point when the controller's next look at the stream finds it there.
    stepsToABareSeekPoint(bob, "Step back", step, "before");
    stepsToABareSeekPoint(ann, "Step forward", 3 * step, "after");
    ann.click(tip("Step back"));
    showsPicture(ann, 2 * step);
    ann.waitUntil([&] { return boardShowsAt(ann, 0.5, 0.6); }, "her stroke on its seek point again");
}

// The video comes over a slow line, so a seek far ahead asks the service for the rest from a later key frame on.
TEST_F(MediaJourney, ASeekBeyondTheLoadedPartShowsThePictureOfItsSeekPointAndTheStrokeOnItForBoth) {
    const Clip clip{.seconds = 40, .width = 640, .height = 360};
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", clip));
    const SlowMedia media(service, folder);
    Client& ann = signIn(team.a, media.clientOptions());
    Client& bob = signIn(team.b, media.clientOptions());
    openFile(ann, "count.mp4");
    openFile(bob, "count.mp4");
    const int step = standOnTheThirdSeekPoint(ann);
    standOnTheThirdSeekPoint(bob);

    EXPECT_TRUE(loadedEndsBefore(ann, FAR_SHARE));
    const int far = seekFar(ann, clip, FAR_SHARE, step);
    EXPECT_LT(far, clip.fps * clip.seconds * (FAR_SHARE + 0.1));
    EXPECT_TRUE(loadedBeginsAfter(ann, FAR_SHARE - 0.1)) << "the download begins anew at the far seek point";
    ann.screenshot("media-journey-far-seek");

    drawAcrossTheLowerMiddle(ann);

    EXPECT_TRUE(loadedEndsBefore(bob, FAR_SHARE));
    // Next markup goes nowhere until the stroke's push has marked its seek point on Bob's scrub bar.
    bob.sees(ofClass("DrawingBookmark"));
    bob.click(tip("Next markup"));
    showsPicture(bob, far);
    seesTheLowerStrokeAlone(bob, "Ann's stroke on the far seek point");
    bob.screenshot("media-journey-far-stroke");
    // The zoomed picture's bar code lies above the view, so it is read again once the picture fits.
    const double fitted = seesTheStrokeZoomed(bob, "media-journey-far-stroke-zoomed");
    showsPicture(bob, far);

    toFullScreen(ann, fitted);
    showsPicture(ann, far);
    EXPECT_TRUE(boardShowsAt(ann, 0.5, 0.6)) << "in full screen too";
    EXPECT_FALSE(boardShowsAt(ann, 0.5, 0.3));
    backFromFullScreen(ann, fitted);

    stepsToABareSeekPoint(bob, "Step forward", far + step, "after");
    stepsToABareSeekPoint(ann, "Step back", far - step, "before");
    // That seek point lies before the second download's start, so a third began there, and plays on.
    ann.click(tip("Play"));
    ann.waitUntil([&] { return shownPicture(ann) > far + step; }, "the video playing on past the far seek point");

    // The middle lies before Bob's second download and beyond where his first had come to. The drag begins clear of
    // the stroke's mark, a click on which would go to its seek point.
    bob.drag(named("strip").at(0.95, 0.5), named("strip").at(0.5, 0.5));
    bob.waitUntil(
        [&] {
            const int picture = shownPicture(bob);
            return picture % step == 0 && std::abs(picture - clip.fps * clip.seconds / 2) <= clip.fps * 2;
        },
        "the picture of the seek point in the middle");
    EXPECT_TRUE(loadedBeginsAfter(bob, 0.4));
}

// A call lays the contact list out anew, and the board stays with the contact that it was shared with.
TEST_F(MediaJourney, InACallTheBlackboardStaysSharedWithTheContact) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    CallsJourney::call(ann, bob, "Bob");
    CallsJourney::openChatWith(bob, "Ann");
    for (auto [client, partner] : {std::pair{&ann, "Bob"}, std::pair{&bob, "Ann"}}) {
        client->click(tip("Blackboard"));
        client->sees(concat("Shared with ", partner));
    }
    drawAcross(ann, 0.5);
    ann.advanceClock(1000);
    seesStroke(bob, 0.5, 0x000000, "Ann's stroke");
    bob.screenshot("media-journey-blackboard-in-a-call");
}

// The service has lost one video's file and holds another's spoilt; neither keeps the page buffering, and the next
// file plays.
TEST_F(MediaJourney, AMissingOrSpoiltVideoSaysWhyAndTheNextOnePlays) {
    const TestFile gone = service.addFile(team.project, team.a, makeClip(folder / "gone.mp4"));
    const TestFile spoilt = service.addFile(team.project, team.a, makeClip(folder / "spoilt.mp4"));
    service.addFile(team.project, team.a, makeClip(folder / "fine.mp4"));
    ASSERT_TRUE(std::filesystem::remove(storedMedia(gone)));
    writeFile(storedMedia(spoilt), std::string(4096, '\x42'));

    Client& ann = signIn(team.a);
    openProject(ann);
    const std::pair<const char*, const char*> cases[] = {{"gone.mp4", "Video not found"},
                                                         {"spoilt.mp4", "Unable to Play video"}};
    for (const auto& [name, message] : cases)
        saysWhy(ann, name, message, exactly("Buffering."));
    openThumbnail(ann, "fine.mp4");
    ann.sees(tip("Pause"));
    EXPECT_TRUE(ann.errors().empty());
}

// Strokes drawn just before the page turns, the file closes or the channel goes down still reach the service, each
// on its own page.
TEST_F(MediaJourney, NoStrokeIsLostByTurningThePageLeavingTheFileOrLosingTheChannel) {
    constexpr double RECONNECTION = 5'000;
    constexpr std::array ROWS{0.3, 0.7};
    constexpr int PAGES = 3;
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", PAGES));
    PortGate channel(service.port("rtmp"));
    Client& ann = signIn(team.a, {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    Client& bob = signIn(team.b);
    const auto showsItsGround = [](Client& client, int page) {
        return looksLike(client.colorAt(named("board").at(0.4, 0.5)), pageColor(page - 1));
    };
    // The number is in the field at once, the page only once it has loaded.
    const auto turnTo = [&](Client& client, int page) {
        client.fill(named("inputFrame"), std::to_string(page));
        client.key("enter");
        client.waitUntil([&] { return showsItsGround(client, page); }, concat("page ", page));
    };
    const auto drawStrokes = [&](Client& client) {
        for (const double row : ROWS)
            drawAcross(client, row);
    };

    openFile(ann, "brief.pdf");
    ann.click(tip("Pen"));
    drawStrokes(ann);
    ann.click(tip("Next page"));
    showsPage(ann, 2);
    drawStrokes(ann);
    backToFiles(ann);
    openThumbnail(ann, "brief.pdf");
    turnTo(ann, 3);
    ann.click(tip("Pen"));
    // Cut before the strokes, since bytes already on their way would be lost with the line, as on any network.
    channel.close();
    drawStrokes(ann);
    channel.open();
    ann.advanceClock(RECONNECTION);

    const auto seesEveryStroke = [&](Client& client) {
        for (int page = 1; page <= PAGES; ++page) {
            turnTo(client, page);
            for (const double row : ROWS)
                seesStroke(client, row, pageColor(page - 1), concat("the stroke on page ", page, " at ", row));
            EXPECT_TRUE(showsItsGround(client, page)) << "between the strokes of page " << page;
        }
    };
    openFile(bob, "brief.pdf");
    seesEveryStroke(bob);
    bob.screenshot("media-journey-no-stroke-lost");
    backToFiles(ann);
    openThumbnail(ann, "brief.pdf");
    seesEveryStroke(ann);
}

// The stored picture, document and video are spoilt after their conversion: each says so, and the next file opens
// and takes a stroke that the other user sees.
TEST_F(MediaJourney, ADamagedPictureDocumentOrVideoSaysSoAndTheNextFileCanBeDrawnOn) {
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {"damaged.png", makeImage(folder / "damaged.png"), "Image not found"},
        {"damaged.pdf", makePdf(folder / "damaged.pdf", 2), "Image not found"},
        {"damaged.mp4", makeClip(folder / "damaged.mp4"), "Unable to Play video"}};
    for (const auto& [name, path, message] : cases)
        writeFile(storedMedia(service.addFile(team.project, team.a, path)), std::string(4096, '\x42'));
    service.addFile(team.project, team.a, makePdf(folder / "sound.pdf", 1));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann);
    for (const auto& [name, path, message] : cases)
        saysWhy(ann, name, message, named("board"));
    openThumbnail(ann, "sound.pdf");
    ann.click(tip("Pen"));
    drawAcross(ann, 0.5);
    ann.advanceClock(1000);
    EXPECT_TRUE(ann.errors().empty());
    openFile(bob, "sound.pdf");
    seesStroke(bob, 0.5, pageColor(0), "Ann's stroke");
}

TEST_F(MediaJourney, OnTheBlackboardEachClearsOnlyHisOwnStrokes) {
    constexpr Color BOARD = 0x000000;
    const auto share = [](Client& client, const std::string& partner) {
        client.click(tip("Open Contacts"));
        client.advanceClock(500);
        client.click(Target(partner).in("friendsTab"));
        client.advanceClock(500);
        client.click(tip("Blackboard"));
        client.sees("Shared with " + partner);
    };
    const auto drawn = [](Client& client, double y) {
        return !looksLike(client.colorAt(named("board").at(0.4, y)), BOARD);
    };
    const auto shows = [&](Client& client, bool ann, bool bob) {
        client.waitUntil([&] { return drawn(client, 0.3) == ann && drawn(client, 0.7) == bob; },
                         concat("Ann's stroke ", ann ? "shown" : "gone", ", Bob's ", bob ? "shown" : "gone"));
    };
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    share(ann, "Bob");
    share(bob, "Ann");

    drawAcross(ann, 0.3);
    drawAcross(bob, 0.7);
    for (Client* client : {&ann, &bob}) {
        client->advanceClock(1000);
        shows(*client, true, true);
    }
    ann.screenshot("media-journey-blackboard");

    ann.click("Clear");
    ann.advanceClock(1000);
    shows(ann, false, true);
    shows(bob, false, true);

    bob.click("FILES");
    bob.seesNo("Shared with Ann");
    bob.click(tip("Blackboard"));
    bob.sees("Shared with Ann");
    shows(bob, false, true);

    // The board outlasts a service that dies by SIGKILL.
    service.kill();
    service.start();
    comeBack({&ann, &bob});
    share(ann, "Bob");
    shows(ann, false, true);
}

// The device's Back key leaves full screen, then the file; on an iPad, sending the application to the background
// leaves the file as well.
TEST_F(MediaJourney, TheBackKeyAndAnIPadsBackgroundLeaveTheVideoForTheFilesOfItsProject) {
    service.addFile(team.project, team.a, makeClip(folder / "walk.mp4", {.seconds = 6, .width = 640, .height = 360}));
    Client& ann = signIn(team.a);
    openFile(ann, "walk.mp4");
    ann.click(tip("Fullscreen"));
    ann.sees(tip("Normal screen"));
    ann.key("back");
    ann.sees(tip("Fullscreen"));
    ann.sees(named("filePage"));
    ann.key("back");
    ann.seesNo(named("filePage"));
    ann.sees(exactly("walk.mp4").in("ThumbButton"));

    ann.run("system IOS");
    openThumbnail(ann, "walk.mp4");
    ann.run("active no");
    ann.seesNo(named("filePage"));
    ann.run("active yes");
    ann.sees(exactly("walk.mp4").in("ThumbButton"));
    ann.screenshot("media-journey-back-from-ipad");
}

} // namespace
} // namespace qb::test
