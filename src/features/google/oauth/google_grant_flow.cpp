/*
 * Runs one OAuth2 exchange with Google, from build to a single result. The refresh kind posts
 * straight to the token endpoint, while the other two load the consent address in a web view and
 * wait for its redirect. An implicit redirect already carries the access token; a code is first
 * traded at the token endpoint. Success and failure both end in deliver, which lets cancel drop
 * the view, the transfer and the resize listener before the handler runs. The random state drawn
 * in the constructor ties a redirect to the request that caused it.
 */
#include "features/google/oauth/google_grant_flow.h"

#include "base/digest.h"
#include "base/event_loop.h"
#include "base/json.h"
#include "base/trace.h"
#include "platform/display/stage.h"
#include "platform/system/deployment.h"
#include "platform/system/program_web_view.h"

namespace qb {
namespace {

constexpr std::size_t STATE_BYTES = 16;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%2Bb+c%" becomes "a+b c%". The escape gives 2 * 16 + 11 = 43, a plus
// sign, while a bare plus becomes a space. A percent sign without two hex digits after it is kept
// as it stands.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

/// The fields of a query or a fragment.
Value fieldsOf(std::string_view text) {
    // Pairs are cut apart before they are decoded, so an escaped "&" or "=" stays inside its
    // value. Only the first "=" splits, so "a=b=c" gives "b=c" for "a", and a pair without one is
    // dropped.
    Value fields = Value::record();
    for (const std::string& pair : split(text, "&")) {
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            fields.set(percentDecoded(pair.substr(0, equals)), percentDecoded(pair.substr(equals + 1)));
    }
    return fields;
}

/// What follows the redirect address, or nothing when the address is another one that merely begins like it.
std::optional<Value> redirectFields(const std::string& address, const std::string& redirect) {
    if (redirect.empty() || !address.starts_with(redirect))
        return std::nullopt;
    const std::string_view rest = std::string_view(address).substr(redirect.size());
    // With a redirect address that ends in "/cb", "/cb?code=A" passes and "/cb2?code=A" does not,
    // since its rest begins with "2".
    if (!rest.empty() && rest.front() != '?' && rest.front() != '#')
        return std::nullopt;
    const std::size_t hash = rest.find('#');
    const std::string_view query = rest.substr(0, hash).substr(rest.starts_with('?') ? 1 : 0);
    Value fields = fieldsOf(query);
    if (hash == std::string_view::npos)
        return fields;
    // The implicit grant answers in the fragment, the code grant in the query. Both are read, and
    // the fragment wins where a key is in both.
    const Value fragment = fieldsOf(rest.substr(hash + 1));
    for (const auto& [key, value] : fragment.fields())
        fields.set(key, value);
    return fields;
}

GoogleGrant grantOf(const Value& fields) {
    return {.accessToken = fields["access_token"].text(),
            .refreshToken = fields["refresh_token"].text(),
            .tokenType = fields["token_type"].text(),
            .expiresIn = fields["expires_in"].numberOr(0),
            .scope = fields["scope"].text(),
            .state = fields["state"].text()};
}

} // namespace

GoogleGrantFlow::GoogleGrantFlow(Kind kind, const ResultHandler& onResult, Weak<Stage> stage, std::string refreshToken)
    : _kind(kind), _onResult(onResult), _stage(std::move(stage)), _refreshToken(std::move(refreshToken)),
      _state(randomHex(STATE_BYTES)) {}

GoogleGrantFlow::~GoogleGrantFlow() {
    cancel();
}

void GoogleGrantFlow::build() {
    // The refresh grant shows no page, so it never touches the stage and works with an empty one.
    if (_kind != Kind::REFRESH)
        return openConsentPages();
    trace("Google refresh grant");
    const Deployment::Google& google = Deployment::current().google;
    postToTokenEndpoint({{"refresh_token", _refreshToken},
                         {"client_id", google.clientId},
                         {"client_secret", google.clientSecret},
                         {"grant_type", "refresh_token"},
                         {"scope", std::string(SCOPE)}});
}

std::string GoogleGrantFlow::consentAddress() const {
    const Deployment::Google& google = Deployment::current().google;
    HttpFields query{{"response_type", _kind == Kind::CODE ? "code" : "token"},
                     {"client_id", google.clientId},
                     {"redirect_uri", google.redirectUrl},
                     {"scope", std::string(SCOPE)},
                     {"state", _state}};
    // Offline access is what makes Google hand out a refresh token along with the access token, so
    // only the code grant asks for it.
    if (_kind == Kind::CODE)
        query.emplace_back("access_type", "offline");
    query.emplace_back("approval_prompt", "force");
    return google.authUrl + "?" + formEncoded(query);
}

void GoogleGrantFlow::openConsentPages() {
    WebViewProvider* provider = ProgramWebViews::current();
    const Ref<Stage> stage = _stage.lock();
    if (!provider || !stage) {
        trace("Google consent pages cannot be shown here");
        // The empty result is posted instead of delivered here, so the handler does not run while
        // the flow is still being built.
        return EventLoop::post(Callback<>(this, [this] { deliver({}); }).retained());
    }
    trace(_kind == Kind::CODE ? "Google code grant" : "Google implicit grant");
    _webView = provider->createWebView();
    _webView->on(WebView::REDIRECTED, this, &GoogleGrantFlow::onRedirected);
    _webView->on(Event::CLOSE, this, [this] { deliver({}); });
    stage->on(Event::RESIZE, this, &GoogleGrantFlow::fitWebView);
    fitWebView();
    _webView->load(consentAddress(), Deployment::current().google.redirectUrl);
}

void GoogleGrantFlow::fitWebView() {
    const Ref<Stage> stage = _stage.lock();
    // A stage without an area leaves the view port as it was; the next resize calls this again.
    if (_webView && stage && stage->stageWidth() > 0 && stage->stageHeight() > 0)
        _webView->setViewPort(stage->stageRect());
}

void GoogleGrantFlow::onRedirected(const std::string& address) {
    const std::optional<Value> fields = redirectFields(address, Deployment::current().google.redirectUrl);
    // The state is compared before any other field is used, so an answer to another request yields
    // an empty grant even when it carries tokens.
    if (!fields || (*fields)["state"].text() != _state) {
        trace("Google consent answer refused: it is not ours");
        return deliver({});
    }
    if (_kind == Kind::IMPLICIT)
        return deliver(grantOf(*fields));
    const std::string code = (*fields)["code"].text();
    // A refusal comes back with the right state but without a code, and ends the flow here.
    if (code.empty())
        return deliver({});
    redeemCode(code);
}

void GoogleGrantFlow::redeemCode(const std::string& code) {
    // The pages have done their part once the code is here, so the view goes before the token
    // request starts. The member is emptied before the view is disposed of, and cancel then finds
    // nothing left to dispose of.
    if (_webView)
        std::exchange(_webView, nullptr)->dispose();
    const Deployment::Google& google = Deployment::current().google;
    postToTokenEndpoint({{"code", code},
                         {"client_id", google.clientId},
                         {"client_secret", google.clientSecret},
                         {"redirect_uri", google.redirectUrl},
                         {"grant_type", "authorization_code"}});
}

void GoogleGrantFlow::postToTokenEndpoint(const HttpFields& form) {
    const HttpRequest request{.method = "POST",
                              .url = Deployment::current().google.tokenUrl,
                              .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                              .body = formEncoded(form)};
    _transfer = Http::send(request, {this, &GoogleGrantFlow::onTokenAnswer});
}

void GoogleGrantFlow::onTokenAnswer(const HttpResponse& response) {
    // The transfer is over; forgetting it keeps the cancel inside deliver from cancelling a
    // finished request.
    _transfer = nullptr;
    const Value answer = response.ok() ? parseJson(response.body) : Value();
    if (!answer.isRecord())
        trace("Google token request failed: ", response.status, " ", response.error);
    GoogleGrant grant = answer.isRecord() ? grantOf(answer) : GoogleGrant{};
    // The token endpoint's answer does not carry the state, so the one already checked on the
    // redirect is filled in. A refresh sent none.
    grant.state = _kind == Kind::REFRESH ? "" : _state;
    deliver(grant);
}

void GoogleGrantFlow::deliver(const GoogleGrant& grant) {
    // The handler is moved out first because cancel clears the member. It runs last, when the flow
    // holds no view or transfer any more, so it may start another flow.
    const ResultHandler onResult = std::exchange(_onResult, {});
    cancel();
    onResult(grant);
}

void GoogleGrantFlow::cancel() {
    // Clearing the handler comes first, so nothing that the steps below set off can still reach
    // it. A second call, such as the destructor's after deliver, finds the members empty and
    // changes nothing.
    _onResult = {};
    if (_transfer)
        std::exchange(_transfer, nullptr)->cancel();
    if (const Ref<Stage> stage = _stage.lock())
        stage->off(Event::RESIZE, this, &GoogleGrantFlow::fitWebView);
    if (_webView)
        std::exchange(_webView, nullptr)->dispose();
}

} // namespace qb
