#pragma once

#include "base/callback.h"

#include <string>

namespace qb {

class Stage;

/// What a grant or a refresh gave. All of it is empty when the user refused or the request failed.
struct GoogleGrant {
    std::string accessToken;
    std::string refreshToken;
    std::string tokenType;
    double expiresIn = 0;
    std::string scope;
    std::string state;
};

/// The signed-in user's Google tokens, and the flows that obtain, renew and revoke them. A flow that starts while
/// another one waits replaces it, and the earlier callback is never called.
class GoogleManager {
public:
    GoogleManager() = delete;

    using GrantHandler = Callback<const GoogleGrant&>;

    static inline std::string accessToken;
    /// Held while a Google account is linked.
    static inline std::string refreshToken;
    /// Whether the access token is renewed 50 minutes after each grant or refresh.
    static inline bool allowAutoRefresh = true;

    static bool isLinked() { return !refreshToken.empty(); }

    static void init(Stage& stage);
    /// Ends all flows and forgets the tokens.
    static void kill();

    /// Signs in through Google's pages; only renews while an account is linked.
    static void getAccessToken(const GrantHandler& onGrant = {});
    /// Links an account through Google's pages; only renews while one is linked.
    static void getRefreshAndAccessToken(const GrantHandler& onGrant = {});
    static void getAccessTokenFromRefresh(const GrantHandler& onGrant = {});
    /// Asks the service for the signed-in user's refresh token, and with one gets an access token.
    static void resumeLink();

    /// Forgets the refresh token at once. A failed revocation is not reported.
    static void revokeRefreshToken(const Callback<>& onDone = {});
    static void revokeToken(const std::string& token, const Callback<>& onDone = {});

    /// A tablet's own sign-in, which gives an access token alone and leaves the two above as they are.
    static void mobileGoogleAccess(const GrantHandler& onGrant = {});
    static void signIn();
};

} // namespace qb
