/*
 * The tests feed values and text to the tracer and compare the rows that reach the output sink, a
 * text field, the trace file and the console. The fixture collects the sink's rows in a vector, in
 * the order they were written. Tracer, sink and console are static state, so the tear-down resets
 * them for the next test. The clock is set by hand wherever a row or file name carries the time.
 */
#include "base/clock.h"
#include "base/event_loop.h"
#include "base/trace.h"
#include "features/diagnostics/console.h"
#include "features/diagnostics/tracer.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"
#include "support/environment.h"
#include "support/stage_fixture.h"
#include "ui/core/container.h"

#include <thread>

namespace qb {
namespace {

class Tracing : public test::StageFixture {
protected:
    void SetUp() override {
        Tracer::init();
        // The sink holds a pointer to the fixture, so TearDown has to detach it before the fixture
        // and its rows are destroyed.
        TraceOutput::setSink([this](const std::string& row) { rows.push_back(row); });
    }
    void TearDown() override {
        TraceOutput::setSink({});
        Tracer::reset();
        Console::reset();
        StageFixture::TearDown();
    }

    std::vector<std::string> rows;
};

TEST_F(Tracing, ValuesTakeTheirTextFormsAfterATimeStamp) {
    // Months count from zero, so 2 is March; the file name 07.03.2015 in a later test shows the
    // same.
    Clock::setNow(Date::local(2026, 2, 7, 14, 5, 9, 42).time());
    Tracer::addTrace(Value::record({{"a", 1}, {"b", "x"}}));
    Tracer::setIsShowTime(false);
    Tracer::addTrace("a", 1, Value::list());
    Tracer::addTrace(Value::list({Value::list({true, Value(nullptr)}), Value::record()}));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"[14:05:09:042] {a: 1, b: \"x\"}", "\"a\", 1, []", "[[true, null], {}]"}));
}

TEST_F(Tracing, TheLinesOfEveryLayerAndThreadAreStampedAndCutInOnePlace) {
    Clock::setNow(Date::local(2026, 2, 7, 14, 5, 9, 42).time());
    const auto field = make<PlainTextField>(TextFormat{});
    Tracer::setTf(field);
    // Unlike addTrace, trace writes text without quotes. The stamp takes 15 characters and
    // "doRequest() " 12, so the first row of 512 holds 485 of the 600 and the second the other
    // 115.
    trace("doRequest() ", std::string(600, 'x'));
    // Joined before rows is read, because the sink pushes into it from the worker too.
    std::thread([] { trace("from a worker"); }).join();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], concat("[14:05:09:042] doRequest() ", std::string(512 - 27, 'x'), "\n"));
    EXPECT_EQ(rows[1], std::string(600 - 512 + 27, 'x'));
    EXPECT_EQ(rows[2], "[14:05:09:042] from a worker");
    // A field is only ever touched on the main thread.
    EXPECT_TRUE(EventLoop::runUntil([&] { return field->text().ends_with("from a worker"); }));

    Tracer::reset();
    trace("unstamped");
    EXPECT_EQ(rows.back(), "unstamped");
}

TEST_F(Tracing, LongLinesAreCutIntoRowsAndCappedWithAnEllipsis) {
    struct Case {
        std::size_t length;
        std::size_t rows;
        std::size_t last;
    };
    // 1300 is 512 + 512 + 276. A text of 60,000 stops after 100 full rows, with the ellipsis as
    // row 101. Exactly 512 still fits one row.
    for (const Case& c : {Case{1300, 3, 276}, Case{60'000, 101, 3}, Case{512, 1, 512}}) {
        const std::vector<std::string> cut = Tracer::rowsOf(std::string(c.length, 'x'));
        ASSERT_EQ(cut.size(), c.rows) << c.length;
        // A row that another one follows ends in a line break, which makes a cut first row 513
        // long.
        EXPECT_EQ(cut.front().size(), std::min<std::size_t>(c.length, 512) + (c.rows > 1 ? 1 : 0));
        EXPECT_EQ(cut.back().size(), c.last);
    }
    EXPECT_EQ(Tracer::rowsOf(std::string(60'000, 'x')).back(), "...");
    // Rows count characters, not bytes.
    std::string accented(300, 'x');
    // Each added letter takes two bytes in UTF-8: 700 bytes in all, but 500 characters, which is
    // under 512.
    for (int index = 0; index < 200; ++index)
        accented += "\u00e9";
    EXPECT_EQ(Tracer::rowsOf(accented).size(), 1u);
}

TEST_F(Tracing, TheTraceFileTakesEveryRowWhereThereIsAFileSystem) {
    const test::TemporaryFolder documents;
    const LocalFile before = Folders::documents();
    Folders::setDocuments(LocalFile(documents.path()));
    Clock::setNow(Date::local(2015, 2, 7, 14, 5, 9, 42).time());
    Tracer::setIsShowTime(false);
    Tracer::setIsTraceToFile(true);
    ASSERT_TRUE(Tracer::isTraceToFile());
    EXPECT_EQ(Tracer::traceFile().name(), "Tracer_07.03.2015_14.05.09.042.txt");
    EXPECT_EQ(Tracer::traceFile().parent().path(), LocalFile(documents.path()).child("Quillbrook/traces").path());
    Tracer::addTrace("one");
    Tracer::addTrace(2);
    EXPECT_EQ(Tracer::traceFile().readText().value_or(""), "\r\ntrace: \"one\"\r\ntrace: 2");
    Tracer::setIsTraceToFile(false);
    Folders::setDocuments(before);

    const Platform::Scope page("LNX", Platform::Host::WEB_PAGE);
    Tracer::setIsTraceToFile(true);
    EXPECT_FALSE(Tracer::isTraceToFile());
}

TEST_F(Tracing, TheConsoleKeepsTheLastHundredMessagesAndShowsThemWhenOpened) {
    const auto root = add<Container>();
    Console::init(root);
    EXPECT_THROW(Console::init(root), std::logic_error);
    for (int index = 1; index <= 101; ++index)
        Console::print(index);
    ASSERT_EQ(Console::messages().size(), 100u);
    EXPECT_EQ(Console::messages().front().message, "2");
    Console::open();
    Console::print("note", "any word");
    EXPECT_EQ(Console::messages().back().format->color, Console::NOTE_COLOR);
    // The text shown still begins with 2 after the note has come in as one more message.
    const std::string shown = Console::shownText();
    EXPECT_TRUE(shown.starts_with("2\n3\n"));
    EXPECT_TRUE(shown.ends_with("101\nnote\n"));
    Console::close();
    EXPECT_FALSE(Console::isOpen());
}

} // namespace
} // namespace qb
