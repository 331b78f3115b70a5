/*
 * Runs CommandLine::apply with made-up arguments and checks its answer: no value when the program
 * should go on, 0 after help or version, 2 after a mistake. A good run also sets the process-wide
 * Deployment and storage folder, which the tests read afterwards; the fixture clears the
 * deployment at the end.
 */
#include "platform/system/command_line.h"

#include "base/text.h"
#include "base/version.h"
#include "platform/system/deployment.h"
#include "support/fake_system.h"

#include <gmock/gmock.h>
#include <sstream>

namespace qb {
namespace {

using testing::HasSubstr;

class CommandLineTest : public testing::Test {
protected:
    CommandLineTest() {
        test::writeFile(deployment, R"({"domain": "qb.example", "rtmp": "rtmp://live.example:1935/qb",
            "pictureHost": "https://pics.qb.example", "uploadUrl": "https://qb.example/bucket", "google": {"clientId": "7"}})");
    }
    ~CommandLineTest() override { Deployment::setCurrent({}); }

    // Puts the program name in front, as a real command line has it, and empties both streams so
    // that each run is judged by its own output.
    std::optional<int> run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "quillbrook");
        out.str("");
        errors.str("");
        return CommandLine::apply(arguments, out, errors);
    }

    // Must stay above deployment, whose initialiser builds a path from it.
    test::TemporaryProfile folder;
    std::string deployment = folder / "deployment.json";
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(CommandLineTest, OptionsOverrideTheDeploymentFile) {
    ASSERT_EQ(run({"--deployment", deployment, "--domain=other.example:8443", "--profile", folder / "second"}),
              std::nullopt);
    const Deployment& chosen = Deployment::current();
    EXPECT_EQ(chosen.domain, "other.example:8443");
    // A domain given as an option also replaces the file's picture host with one derived from the
    // new domain; the upload and RTMP addresses keep the file's values.
    EXPECT_EQ(chosen.pictureHost, "https://pics.other.example:8443");
    EXPECT_EQ(chosen.uploadUrl, "https://qb.example/bucket");
    EXPECT_EQ(chosen.rtmp, "rtmp://live.example:1935/qb");
    EXPECT_EQ(chosen.google.clientId, "7");
    EXPECT_EQ(Folders::storage().path(), folder / "second");

    ASSERT_EQ(run({"--deployment", deployment, "--rtmp", "rtmp://near"}), std::nullopt);
    EXPECT_EQ(Deployment::current().rtmp, "rtmp://near");
}

TEST_F(CommandLineTest, HelpAndVersionEndTheProgram) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_THAT(out.str(), HasSubstr("--deployment FILE"));
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out.str(), "quillbrook " + versionNumber() + "\n");
}

TEST_F(CommandLineTest, AMistakeGivesOneLineThatNamesIt) {
    test::writeFile(folder / "cut.json", "{");
    test::writeFile(folder / "number.json", R"({"domain": 5})");
    test::writeFile(folder / "empty.json", "{}");
    // Pairs the arguments with a text that the error must contain. A domain may not carry a scheme
    // or path, an RTMP address needs its scheme, and a profile cannot be an existing file.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--colour"}, "colour"},
        {{"--domain"}, "--domain"},
        {{"stray"}, "stray"},
        {{"--domain", "https://qb.example/"}, "--domain"},
        {{"--rtmp", "qb.example"}, "--rtmp"},
        {{"--deployment", folder / "missing.json"}, "missing.json cannot be read"},
        {{"--deployment", folder / "cut.json"}, "JSON"},
        {{"--deployment", folder / "number.json"}, "\"domain\""},
        {{"--deployment", folder / "empty.json"}, "No service"},
        {{"--deployment", deployment, "--profile", deployment}, "profile"},
    };
    for (const auto& [arguments, named] : cases) {
        EXPECT_EQ(run(arguments), 2) << named;
        // Splitting at the line end leaves an empty last part, so this accepts just one line,
        // properly ended.
        EXPECT_THAT(split(errors.str(), "\n"), testing::ElementsAre(HasSubstr(named), ""));
    }
}

} // namespace
} // namespace qb
