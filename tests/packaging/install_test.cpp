// Builds the Debian packages from this build's programs, unpacks them into a root of their own, and runs them there.

#include "base/text.h"
#include "base/version.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

namespace qb::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr double PATIENCE_SECONDS = 240;
const std::string CLIENT_PACKAGE = "quillbrook";
const std::string SERVICE_PACKAGE = "quillbrook-service";
const std::string UNIT = "quillbrook-service.service";
const std::string CONFIG_FILE = "/etc/quillbrook/service.conf";
/// The highest exposure that `systemd-analyze security` may give the unit, on its scale of 0 to 100.
constexpr int HIGHEST_EXPOSURE = 20;

struct Ran {
    std::optional<int> exitCode;
    std::string output;
    std::string errors;

    bool succeeded() const { return exitCode == 0; }
};

Ran run(const std::vector<std::string>& command, const PipedProcess::Environment& environment = {}) {
    const TemporaryFolder folder;
    PipedProcess process(command, environment, folder / "errors");
    Ran ran;
    while (const std::optional<std::string> line = process.readLine(PATIENCE_SECONDS))
        ran.output += *line + "\n";
    ran.exitCode = process.finish(PATIENCE_SECONDS);
    ran.errors = readFile(folder / "errors");
    return ran;
}

/// What `make package` makes, from the programs of this build, unpacked as `dpkg -x` does.
class Packages {
public:
    Packages() {
        // Quicker to make than xz, and these are only unpacked again.
        const Ran packed = run({"cpack", "--config", programPath("../CPackConfig.cmake"), "-B", _folder / "packages",
                                "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"});
        if (!packed.succeeded())
            throw std::runtime_error("cpack failed: " + packed.output + packed.errors);
        for (const std::string& name : {CLIENT_PACKAGE, SERVICE_PACKAGE})
            if (!run({"dpkg-deb", "-x", file(name), root()}).succeeded())
                throw std::runtime_error("Cannot unpack " + file(name));
    }

    std::string file(const std::string& package) const {
        return concat(_folder / "packages", "/", package, "_", versionNumber(), "_", architecture(), ".deb");
    }
    std::string root() const { return _folder / "root"; }
    std::string field(const std::string& package, const std::string& name) const {
        return trimmed(run({"dpkg-deb", "--field", file(package), name}).output);
    }

private:
    static std::string architecture() { return trimmed(run({"dpkg", "--print-architecture"}).output); }

    TemporaryFolder _folder;
};

class PackageInstall : public testing::Test {
protected:
    static void SetUpTestSuite() { packages = new Packages; }
    static void TearDownTestSuite() {
        delete packages;
        packages = nullptr;
    }

    static Packages* packages;
};

Packages* PackageInstall::packages = nullptr;

TEST_F(PackageInstall, EachPackageHoldsItsProgramsAndItsDependenciesCanBeInstalled) {
    for (const char* path :
         {"/usr/bin/quillbrook", "/usr/bin/quillbrook-capture", "/usr/bin/quillbrook-webview",
          "/usr/share/applications/quillbrook.desktop", "/usr/share/icons/hicolor/scalable/apps/quillbrook.svg",
          "/usr/bin/quillbrook-service", "/lib/systemd/system/quillbrook-service.service", CONFIG_FILE.c_str()})
        EXPECT_TRUE(fs::exists(packages->root() + path)) << path;
    // The libraries that the programs link, found by the packaging, beside those that only the service runs.
    EXPECT_THAT(packages->field(CLIENT_PACKAGE, "Depends"), HasSubstr("libqt6webenginecore6"));
    EXPECT_THAT(packages->field(SERVICE_PACKAGE, "Depends"), HasSubstr("ffmpeg, poppler-utils"));
    EXPECT_THAT(packages->field(SERVICE_PACKAGE, "Depends"), HasSubstr("libsqlite3"));
    EXPECT_THAT(packages->field(SERVICE_PACKAGE, "Depends"), HasSubstr("libcurl4"));
    // The service's allocator, which only its program links: without it the service would run on the C library's.
    EXPECT_THAT(packages->field(SERVICE_PACKAGE, "Depends"), HasSubstr("libjemalloc2"));

    // Every dependency names a package that this system has or can get.
    const Ran simulated = run({"apt-get", "install", "--simulate", "--no-install-recommends", "--quiet",
                               packages->file(CLIENT_PACKAGE), packages->file(SERVICE_PACKAGE)});
    EXPECT_TRUE(simulated.succeeded()) << simulated.output << simulated.errors;
    for (const std::string& package : {CLIENT_PACKAGE, SERVICE_PACKAGE})
        EXPECT_THAT(simulated.output, HasSubstr("Conf " + package + " ")) << simulated.output;
}

// The service's postinst, run as dpkg runs it, in a mount namespace of its own where /etc, /var/lib and the units lie
// under layers that go with it, so that the system stays as it was.
constexpr const char* INSTALL_IN_LAYERS = R"(set -e
layers=$1 root=$2 control=$3
for folder in /etc /var/lib /usr/lib/systemd/system; do
    mkdir -p "$layers$folder/upper" "$layers$folder/work"
    mount -t overlay overlay -o "lowerdir=$folder,upperdir=$layers$folder/upper,workdir=$layers$folder/work" "$folder"
done
mkdir -p /etc/quillbrook
cp "$root/etc/quillbrook/service.conf" /etc/quillbrook/
cp "$root/lib/systemd/system/quillbrook-service.service" /usr/lib/systemd/system/
export DPKG_MAINTSCRIPT_PACKAGE=quillbrook-service DPKG_MAINTSCRIPT_NAME=postinst
"$control/postinst" configure
getent passwd quillbrook | cut -d: -f6,7
stat -c '%U:%G %a' /etc/quillbrook/service.conf
readlink /etc/systemd/system/multi-user.target.wants/quillbrook-service.service
# An upgrade in which dpkg put the package's file in place of one that the administrator had left as it was.
rm /etc/quillbrook/service.conf
cp "$root/etc/quillbrook/service.conf" /etc/quillbrook/
"$control/postinst" configure 1.0.0
stat -c '%U:%G %a' /etc/quillbrook/service.conf
# The administrator's own choice of owner and mode.
dpkg-statoverride --add root root 0600 /etc/quillbrook/service.conf
chown root:root /etc/quillbrook/service.conf
chmod 0600 /etc/quillbrook/service.conf
"$control/postinst" configure 1.0.0
stat -c '%U:%G %a' /etc/quillbrook/service.conf
)";

TEST_F(PackageInstall, TheServiceInstallsItsUserItsSettingsAndItsUnit) {
    ASSERT_EQ(::geteuid(), 0) << "A mount namespace needs root.";
    const TemporaryFolder control;
    const TemporaryFolder layers;
    ASSERT_TRUE(run({"dpkg-deb", "--control", packages->file(SERVICE_PACKAGE), control.path()}).succeeded());
    // A conffile keeps the administrator's changes over upgrades.
    EXPECT_EQ(readFile(control / "conffiles"), CONFIG_FILE + "\n");
    for (const char* script : {"prerm", "postrm"}) {
        const Ran checked = run({"sh", "-n", control / script});
        EXPECT_TRUE(checked.succeeded()) << script << ": " << checked.errors;
    }
    // The first time it makes the user, the second (an upgrade) finds him.
    const Ran installed = run({"unshare", "--mount", "--propagation", "private", "sh", "-c", INSTALL_IN_LAYERS,
                               "install", layers.path(), packages->root(), control.path()});
    EXPECT_TRUE(installed.succeeded()) << installed.errors;
    EXPECT_EQ(installed.output, "/var/lib/quillbrook:/usr/sbin/nologin\n"
                                "root:quillbrook 640\n"
                                "/lib/systemd/system/quillbrook-service.service\n"
                                "root:quillbrook 640\n"
                                "root:root 600\n");
}

TEST_F(PackageInstall, TheUnitVerifiesAndIsHardened) {
    // The unit as installed, in a root that has what a system has around it: the targets it is ordered after and
    // the kill that reloads it.
    const std::string root = packages->root();
    fs::create_directories(root + "/usr/lib/systemd/system");
    for (const auto& entry : fs::directory_iterator("/usr/lib/systemd/system"))
        if (entry.path().extension() == ".target")
            fs::copy_file(entry.path(), root + "/usr/lib/systemd/system/" + entry.path().filename().native(),
                          fs::copy_options::skip_existing);
    fs::copy_file("/usr/bin/kill", root + "/usr/bin/kill", fs::copy_options::skip_existing);
    if (!fs::exists(root + "/bin"))
        fs::create_directory_symlink("usr/bin", root + "/bin");

    const Ran verified = run({"systemd-analyze", "verify", "--root=" + root, UNIT});
    EXPECT_TRUE(verified.succeeded()) << verified.errors;
    EXPECT_EQ(verified.output + verified.errors, "");
    const Ran assessed = run({"systemd-analyze", "security", "--offline=yes", "--root=" + root,
                              concat("--threshold=", HIGHEST_EXPOSURE), UNIT});
    EXPECT_TRUE(assessed.succeeded()) << assessed.output;
}

TEST_F(PackageInstall, TheInstalledServiceServesCallsWithItsShippedSettings) {
    // The shipped file is all comments; a team's lines come below them.
    const TemporaryFolder folder;
    const TemporaryFolder installers;
    writeFile(installers / "Quillbrook_9.0.0.exe", "installer");
    writeFile(folder / "service.conf", concat(readFile(packages->root() + CONFIG_FILE), "\nlisten = 127.0.0.1\n",
                                              "installers = ", installers.path(), "\n"));
    ServiceProcess service(packages->root() + "/usr/bin/quillbrook-service", {"--config", folder / "service.conf"});
    ServiceClient ann(service, service.addUser("Ann"));
    EXPECT_EQ(ann.data("Service_Auth.getServerVersion")["serverVersion"].text(), "9.0.0");
    EXPECT_EQ(service.errors(), "");
}

TEST_F(PackageInstall, TheInstalledClientProgramsStart) {
    const PipedProcess::Environment offscreen{{"QT_QPA_PLATFORM", "offscreen"}};
    const Ran client = run({packages->root() + "/usr/bin/quillbrook", "--version"}, offscreen);
    EXPECT_TRUE(client.succeeded()) << client.errors;
    EXPECT_EQ(client.output, "quillbrook " + versionNumber() + "\n");
    // The capture program has no version to tell; what it says to a call without orders shows it has loaded.
    const Ran capture = run({packages->root() + "/usr/bin/quillbrook-capture"}, offscreen);
    EXPECT_EQ(capture.exitCode, 2) << capture.errors;
    EXPECT_THAT(capture.output + capture.errors, HasSubstr("Nothing to do"));
}

} // namespace
} // namespace qb::test
