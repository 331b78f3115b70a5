#pragma once

#include "base/callback.h"
#include "base/value.h"

namespace qb {

/// The settings that survive a restart, in the store "qbSettings", and the one way to the remembered password, which
/// lies in the system's credential store and in no file. Every change is flushed at once; a failed flush is ignored.
class LocalSO {
public:
    struct Login {
        std::string name;
        bool keepLogin = false;
    };

    /// The place that a user had selected last; 0 for none.
    struct Place {
        Id selectedAccount = 0;
        Id selectedCompany = 0;
        Id selectedProject = 0;

        bool operator==(const Place&) const = default;
    };

    struct Display {
        double brightness = 0;
        double contrast = 0;
    };

    struct Video {
        /// "1080", "720" or "480".
        std::string quality;
    };

    LocalSO() = delete;

    /// Opens the store, and starts fetching the password of a remembered login. Until then settings live in memory.
    static void getObject();
    static void save();

    static std::optional<Login> login();
    /// For a password that the service has accepted.
    static void recordSignIn(const std::string& email, const std::string& password, bool keepLogin);
    /// Keeps the e-mail for the sign-in screen, but no login: an earlier user's password must not go with it.
    static void recordSignInWithoutPassword(const std::string& email);
    /// The e-mail stays.
    static void recordLogout();

    /// The signed-in user's.
    static Place user();
    /// False until the first `setUser` for him on this device.
    static bool hasUser();
    static void setUser(const Place& place);

    static Display display();
    static std::optional<Video> video();
    static void setVideo(const Video& video);

    /// The credential store may take its time, or ask the user. Calls `known` once `rememberedPassword` can be read: at
    /// once, unless the fetch that `getObject` began is still running.
    static void whenPasswordKnown(Callback<> known);
    /// Empty when none is held.
    static const std::string& rememberedPassword();
    static void rememberPassword(const std::string& password);
    static void forgetPassword();
};

} // namespace qb
