#pragma once

#include <string>

namespace qb {

/// What the client runs on. Every branch for another system asks here, so a test reaches it by changing the answer.
class Platform {
public:
    enum class Host { INSTALLED, WEB_PAGE };

    /// Makes the client believe, until the end of the scope, that it runs on another system.
    class Scope {
    public:
        explicit Scope(std::string word, Host host = Host::INSTALLED);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string _word;
        Host _host;
    };

    Platform() = delete;

    /// "LNX", "WIN", "MAC", "IOS" or "AND".
    static const std::string& word();
    static void set(std::string word, Host host = Host::INSTALLED);

    static bool isIOS() { return word() == "IOS"; }
    static bool isAndroid() { return word() == "AND"; }
    static bool isMac() { return word() == "MAC"; }
    static bool isWindows() { return word() == "WIN"; }
    static bool isMobile() { return isIOS() || isAndroid(); }

    static bool isHostedInPage();
    static bool isInstalled() { return !isHostedInPage(); }
    static bool hasFileSystem() { return isInstalled(); }
    static bool canStartPrograms() { return isInstalled() && !isMobile(); }
};

} // namespace qb
