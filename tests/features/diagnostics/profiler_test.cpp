/*
 * Drives the profiler window by keys, clicks and typed commands and reads its rows back as text;
 * the bar graph is checked on its own. Objects are registered as roots under a name. A route such
 * as ns.rtmp walks from a root through its fields and adds a row, and a line that begins with a
 * dash writes a property or calls a method on the last object reached. The profiler is static, so
 * each test registers its roots afresh and resets it at the end.
 */
#include "features/diagnostics/graph.h"
#include "features/diagnostics/inspected_types.h"
#include "features/diagnostics/object_utils.h"
#include "features/diagnostics/profiler.h"
#include "features/diagnostics/profiler_item_renderer.h"
#include "features/diagnostics/profiler_window.h"
#include "platform/input/clipboard.h"
#include "platform/input/keyboard.h"
#include "support/stage_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/container.h"

namespace qb {
namespace {

constexpr int KEY_P = 80;
constexpr Modifiers CTRL_SHIFT{.shiftKey = true, .ctrlKey = true};

class ProfilerTest : public test::StageFixture {
protected:
    void SetUp() override {
        root = add<Container>();
        root->setName("root");
        Profiler::init(root);
        Profiler::registerKey("root", Value(root));
        // The settings object is tied to the two flags of the fixture, so a write made through the
        // window can be read from the field.
        Profiler::registerKey("ns", inspected_types::netSettings(rtmfp, rtmp));
    }
    void TearDown() override {
        // Comes before the base class's own tearing down, while the stage that the profiler is
        // attached to still stands.
        Profiler::reset();
        StageFixture::TearDown();
    }

    /// Opens the window by its keys with the pointer in the corner.
    static ProfilerWindow& openWindow() {
        // The keys open the window only with the pointer here.
        moveMouse({stage().stageWidth() - 10, stage().stageHeight() - 10});
        key(KEY_P, CTRL_SHIFT);
        return *Profiler::window();
    }
    // The search covers more than this window, hence the contains check. A missing label throws,
    // so the failure names it instead of ending in a null reference.
    static Ref<Button> buttonLabeled(ProfilerWindow& window, const std::string& label) {
        for (const Ref<Button>& button : findAll<Button>())
            if (window.contains(button) && button->label() == label)
                return button;
        throw std::runtime_error("no button " + label);
    }
    // Needs an open window with at least one row.
    static std::string lastRow() { return Profiler::window()->rows().back()->getString(); }

    /// Opens every row that holds an object, down to `depth` levels.
    static void openAll(const std::vector<Ref<ProfilerItemRenderer>>& rows, int depth) {
        // The depth bounds the walk, which would have no end where objects refer to one another.
        if (depth == 0)
            return;
        for (const Ref<ProfilerItemRenderer>& row : rows) {
            row->open();
            openAll(row->childRows(), depth - 1);
        }
    }

    Ref<Container> root;
    bool rtmfp = true;
    bool rtmp = true;
};

TEST_F(ProfilerTest, TheKeysOpenItOnlyFromTheCornerAndCloseItFromAnywhere) {
    // First the right keys in the wrong place, then the right place without Shift: each condition
    // is shown to be needed by itself.
    moveMouse({100, 100});
    key(KEY_P, CTRL_SHIFT);
    EXPECT_FALSE(Profiler::isOpen());
    moveMouse({stage().stageWidth() - 10, stage().stageHeight() - 10});
    key(KEY_P, {.ctrlKey = true});
    EXPECT_FALSE(Profiler::isOpen());
    key(KEY_P, CTRL_SHIFT);
    ASSERT_TRUE(Profiler::isOpen());
    EXPECT_EQ(Profiler::window()->x(), (stage().stageWidth() - ProfilerWindow::WIDTH) / 2);

    moveMouse({100, 100});
    key(KEY_P, CTRL_SHIFT);
    EXPECT_FALSE(Profiler::isOpen());
    EXPECT_FALSE(root->contains(Profiler::window()));
}

TEST_F(ProfilerTest, RoutesWalkFromTheRootsAndSayWhereTheyStop) {
    ProfilerWindow& window = openWindow();
    // The order counts. "this" is the last object reached: the routes after "ns" end in a plain
    // value or fail, so this.rtmp still reads from the settings. In root.parent.parent.x the first
    // parent is the stage, which has none, so the walk stops at the second and never comes to x.
    const struct {
        const char* route;
        const char* row;
    } cases[] = {
        {"ns", "ns : qb::NetSettings"},     {"ns.rtmfp", "ns.rtmfp : true"},
        {"root.name", "root.name : root"},  {"root.nothing", "root.nothing : no property nothing in root"},
        {"xyz.a", "xyz.a : no object xyz"}, {"root.parent.parent.x", "root.parent.parent.x : no object parent"},
        {"this.rtmp", "this.rtmp : true"},
    };
    for (const auto& [route, row] : cases) {
        window.run(route);
        EXPECT_EQ(lastRow(), row) << route;
    }
}

TEST_F(ProfilerTest, CommandsCallAndWriteOnTheLastObject) {
    ProfilerWindow& window = openWindow();
    // No route has been run yet, so there is nothing to write to.
    window.run("-width=300");
    EXPECT_EQ(lastRow(), "width=300 : no object for run command");

    window.run("root");
    // A write takes what stands between the first and the second equals sign, so "-name=stage
    // root=ignored" sets "stage root". Without an equals sign the first word is taken as a method,
    // which is why height, a property, is reported as no method.
    const struct {
        const char* command;
        const char* result;
    } cases[] = {
        {"-width=300", "width=300 : command completed"},
        {"-width=", "width= : invalid command"},
        {"-name=stage root=ignored", "name=stage root=ignored : command completed"},
        {"-numChildren=3", "numChildren=3 : the property numChildren cannot be written"},
        {"-height", "height : no method height"},
        {"-fly away", "fly away : no method fly"},
    };
    for (const auto& [command, result] : cases) {
        window.run(command);
        EXPECT_EQ(lastRow(), result) << command;
    }
    EXPECT_EQ(root->width(), 300);
    EXPECT_EQ(root->name(), "stage root");

    window.run("ns");
    // The text 0 is turned into false for a boolean property.
    window.run("-rtmp=0");
    EXPECT_FALSE(rtmp);
    window.run("root");
    window.run("-removeFromParent");
    EXPECT_EQ(lastRow(), "removeFromParent : command completed");
    EXPECT_FALSE(stage().contains(root));
}

TEST_F(ProfilerTest, OpeningARowListsItsFieldsBelowItAndClosingTakesThemAway) {
    ProfilerWindow& window = openWindow();
    window.run("root");
    const Ref<ProfilerItemRenderer> row = window.rows().back();
    row->open();
    ASSERT_FALSE(row->childRows().empty());
    EXPECT_EQ(row->childRows().front()->getString(), "name : root");
    // An open row is as high as itself and its fields together: with three fields, four closed
    // rows.
    EXPECT_EQ(row->height(), ProfilerItemRenderer::CLOSED_HEIGHT * double(row->childRows().size() + 1));
    EXPECT_THAT(row->getString(), testing::HasSubstr("\nparent : qb::Stage\nnumChildren : 1"));

    window.run("ns");
    // The next row lies directly below the open one and moves up when that is closed.
    EXPECT_EQ(window.rows().back()->y(), row->height());
    row->close();
    EXPECT_EQ(row->height(), ProfilerItemRenderer::CLOSED_HEIGHT);
    EXPECT_EQ(window.rows().back()->y(), ProfilerItemRenderer::CLOSED_HEIGHT);
    EXPECT_EQ(Profiler::getTraceString(), "root : qb::Container\nns : qb::NetSettings");
}

TEST_F(ProfilerTest, NoRowShowsAPasswordOrASessionId) {
    const auto password = root->add<TextInput>();
    password->setDisplayAsPassword(true);
    password->setText("hunter2secret");
    Profiler::registerKey("answer", Value::record({{"sessionId", "S3SS10N"}, {"name", "ada"}}));

    ProfilerWindow& window = openWindow();
    window.run("root");
    window.run("answer");
    // Opened deep enough to reach the input inside root. The two lines expected next prove that
    // the rows were really opened, without which the absence of the secrets would mean nothing.
    openAll(window.rows(), 5);
    const std::string listing = Profiler::getTraceString();
    EXPECT_THAT(listing, testing::HasSubstr("name : ada"));
    EXPECT_THAT(listing, testing::HasSubstr("qb::TextInput"));
    EXPECT_THAT(listing, testing::Not(testing::HasSubstr("hunter2secret")));
    EXPECT_THAT(listing, testing::Not(testing::HasSubstr("S3SS10N")));
    // Asking for the field by its route must not get round the hiding; the row tells that it
    // exists but not its value.
    window.run("answer.sessionId");
    EXPECT_EQ(lastRow(), "answer.sessionId : (hidden)");
}

TEST_F(ProfilerTest, LiveCaptureAddsClickedObjectsAndCopyTakesTheListing) {
    const auto target = root->add<Container>();
    target->setName("target");
    // Gives the container an area to hit: the clicks at 25, 25 land inside this square.
    target->graphics().beginFill(0).drawRect(0, 0, 50, 50);
    target->setMouseEnabled(true);

    ProfilerWindow& window = openWindow();
    Clipboard::setText("kept");
    // With no rows there is nothing to copy, and the clipboard keeps what it had.
    click(buttonLabeled(window, "copy"));
    EXPECT_EQ(Clipboard::text(), "kept");
    // Live capture is still off, so the same click that later adds a row adds none.
    click({25, 25});
    EXPECT_TRUE(window.rows().empty());

    click(buttonLabeled(window, "Live capture: off"));
    ASSERT_TRUE(window.liveCapture());
    click({25, 25});
    // Capture stays on through the clearing, yet the click on this button leaves no row of its
    // own.
    click(buttonLabeled(window, "clear"));
    EXPECT_TRUE(window.rows().empty());
    click({25, 25});
    ASSERT_EQ(window.rows().size(), 1u);
    EXPECT_EQ(lastRow(), "object : qb::Container");
    // A captured object also becomes "this" for the routes that follow.
    window.run("this.name");
    click(buttonLabeled(window, "copy"));
    EXPECT_EQ(Clipboard::text(), "object : qb::Container\nthis.name : target");
}

TEST(Graph, TheFirstLargestAndSmallestBarsHaveTheirColours) {
    // Eight values go in and seven fit, so the oldest, 3, drops out at the far end.
    Graph graph(20, 10);
    for (const double value : {3.0, 1.0, 3.0, 2.0, 1.0, 5.0, 5.0, 4.0})
        graph.add(value);
    // Seven bars fit in 20 pixels; the newest comes first.
    EXPECT_EQ(graph.values(), (std::deque<double>{4, 5, 5, 1, 2, 3, 1}));
    // Among equal values only the one nearest the front is marked: of the two fives the bar at
    // index 1, of the two ones the bar at index 3. Their repeats at 2 and 6 keep the plain colour.
    EXPECT_EQ(graph.barColors(), (std::vector<Color>{Graph::COLOR, Graph::COLOR_MAX, Graph::COLOR, Graph::COLOR_MIN,
                                                     Graph::COLOR, Graph::COLOR, Graph::COLOR}));
}

} // namespace
} // namespace qb
