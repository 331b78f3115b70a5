#pragma once

#include "features/google/google_manager.h"
#include "platform/net/http.h"

namespace qb {

class Stage;
class WebView;

/// One OAuth2 exchange with Google: the implicit grant or the authorisation code grant through the consent pages in
/// a web view over the whole stage, or the refresh grant. It hands over one `GoogleGrant`, empty when the user
/// refused, closed the pages or the answer could not be trusted.
class GoogleGrantFlow : public Object {
public:
    enum class Kind { IMPLICIT, CODE, REFRESH };

    using ResultHandler = Callback<const GoogleGrant&>;

    /// The four scopes that every grant and refresh asks for.
    static constexpr std::string_view SCOPE =
        "https://www.googleapis.com/auth/userinfo.profile https://www.googleapis.com/auth/userinfo.email "
        "https://www.googleapis.com/auth/calendar https://www.googleapis.com/auth/calendar.readonly";

    /// `stage` shows the web view; the refresh grant needs none.
    GoogleGrantFlow(Kind kind, const ResultHandler& onResult, Weak<Stage> stage, std::string refreshToken = {});
    ~GoogleGrantFlow() override;

    /// Nothing is handed over after this.
    void cancel();
    /// The address that the consent pages open with.
    std::string consentAddress() const;

private:
    void build() override;
    void openConsentPages();
    void fitWebView();
    void onRedirected(const std::string& address);
    void redeemCode(const std::string& code);
    void postToTokenEndpoint(const HttpFields& form);
    void onTokenAnswer(const HttpResponse& response);
    void deliver(const GoogleGrant& grant);

    Kind _kind;
    ResultHandler _onResult;
    Weak<Stage> _stage;
    std::string _refreshToken;
    /// Sent with the consent request and expected back, so that no other page can hand in a grant.
    std::string _state;
    Ref<WebView> _webView;
    Ref<HttpTransfer> _transfer;
};

} // namespace qb
