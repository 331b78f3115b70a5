#pragma once

#include "base/callback.h"
#include "platform/system/facility.h"

namespace qb {

/// A tablet's own sign-in with a Google account.
class IdentitySignIn : public Facility<IdentitySignIn> {
public:
    struct Options {
        std::string clientId;
        std::string iosClientId;
        std::string clientSecret;
        bool requestIdToken = false;
        bool requestServerAuthCode = false;
    };

    struct Error {
        std::string user;
        std::string type;
        std::string error;
        int errorCode = 0;
    };

    struct Handlers {
        Callback<> onSetupComplete;
        Callback<> onSignedIn;
        Callback<> onSignedOut;
        Callback<const std::string&> onTokenUpdated;
        Callback<const Error&> onError;
    };

    /// The handlers replace those of an earlier call.
    virtual void setup(const Options& options, Handlers handlers) = 0;
    virtual void signIn() = 0;
    /// The access token of the signed-in user arrives at `onTokenUpdated`.
    virtual void requestToken() = 0;
};

} // namespace qb
