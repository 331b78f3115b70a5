#include "service/system/log.h"

#include "base/text.h"
#include "support/environment.h"

#include <gmock/gmock.h>

#include <thread>

namespace qb::service {
namespace {

using namespace testing;
using test::readFile;
using test::TemporaryFolder;

/// The time before each line, to the millisecond, and the space after it.
constexpr std::size_t TIME_WIDTH = 24;

std::vector<std::string> entries(const std::string& path) {
    std::vector<std::string> lines;
    for (const std::string& line : split(readFile(path), "\n"))
        if (!line.empty())
            lines.push_back(line.substr(TIME_WIDTH));
    return lines;
}

// A log that grows past its size starts again, and keeps the lines before in one older file only; a line stays one
// line whatever it holds, and lines written at once from several threads come whole.
TEST(ServiceLog, ALogKeepsToItsSizeInTwoFilesOfWholeLines) {
    const TemporaryFolder folder;
    const std::string log = folder / "presence.log";
    constexpr std::uintmax_t LONGEST = 200;
    for (int round = 0; round < 10; ++round)
        appendToLog(log, concat("line ", round), LONGEST);
    EXPECT_LE(readFile(log).size(), LONGEST);
    EXPECT_LE(readFile(log + ".1").size(), LONGEST);
    EXPECT_THAT(entries(log).back(), "line 9");
    const std::vector<std::string> kept = entries(log + ".1");
    ASSERT_THAT(kept, Not(IsEmpty()));
    EXPECT_EQ(kept.back(), concat("line ", 9 - entries(log).size()));

    appendToLog(log, "peer ab\ncd\r\x7F", LONGEST);
    EXPECT_EQ(entries(log).back(), "peer ab?cd??");

    const std::string many = folder / "many.log";
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer)
        writers.emplace_back([&, writer] {
            for (int line = 0; line < 50; ++line)
                appendToLog(many, concat("writer ", writer, " line ", line, " ", std::string(40, 'x')));
        });
    for (std::thread& writer : writers)
        writer.join();
    const std::vector<std::string> written = entries(many);
    EXPECT_EQ(written.size(), 200u);
    EXPECT_THAT(written, Each(EndsWith(std::string(40, 'x'))));
}

} // namespace
} // namespace qb::service
