/*
 * Sends web requests through httplib and holds up to two long-lived channels through
 * `BlockingChannel`. Signing in stores the session id and user id from which `connect` and
 * `introduce` build their proof, so it comes before both. A cookie set in answer to `call` goes
 * along with later calls and file posts. Operations, pushes and answers use the channel that a
 * successful `connect` has stored, and `locatePeer` the one from `introduce`. Requests use a new
 * connection each, except that `call` reuses the kept one once `keepConnection` has made it.
 */
#include "support/service_client.h"

#include "base/digest.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "support/blocking_channel.h"
#include "wire/remoting.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>

namespace qb::test {
namespace {

std::size_t pathStart(const std::string& url) {
    return url.find('/', url.find("//") + 2);
}

httplib::Client clientFor(const std::string& url, const std::string& certificatePath, std::chrono::seconds patience) {
    // httplib takes scheme, host and port here; the path goes with each request.
    httplib::Client client(url.substr(0, pathStart(url)));
    // Naming a folder too keeps the library from reading the system's certificates for every request.
    client.set_ca_cert_path(certificatePath, certificatePath.substr(0, certificatePath.rfind('/')));
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    // Nagle's algorithm could otherwise hold back a small write until the one before it is
    // acknowledged.
    client.set_tcp_nodelay(true);
    return client;
}

/// Binds each new connection of the client to that address.
void bindTo(httplib::Client& client, const std::string& source) {
    if (source.empty())
        return;
    // The callback runs for each socket before it connects and holds its own copy of the address.
    // A kept connection that is already open stays at the address it had.
    client.set_socket_options([source](int socket) {
        // The port stays zero, so the system picks a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The whole of 127.0.0.0/8 is the machine's own, so this binds; the service would see 127.0.0.1 otherwise.
        if (inet_pton(AF_INET, source.c_str(), &address.sin_addr) == 1)
            bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    });
}

// A failed transfer becomes status 0 with an empty body instead of an exception, so a test can
// check for it. `call` throws in that case.
HttpAnswer answerOf(const httplib::Result& result) {
    return result ? HttpAnswer{result->status, result->body} : HttpAnswer{};
}

} // namespace

// The deployment is read once, so this client keeps the addresses it found here.
ServiceClient::ServiceClient(const ServiceProcess& service)
    : _deployment(service.deployment()), _certificatePath(service.stateFolder() + "/certificate.pem") {}

// The proof of the channel is made from the session id, hence `signIn` first.
ServiceClient::ServiceClient(const ServiceProcess& service, const TestUser& user) : ServiceClient(service) {
    signIn(user);
    if (!connect())
        throw std::runtime_error("The channel refused " + user.name);
}

// Defined here because destroying the `unique_ptr` members needs the full types that the header
// only declares.
ServiceClient::~ServiceClient() = default;

// Takes the patience set by now; a later `setPatience` does not reach the kept client.
// `callRepeatedly` and the plain HTTP methods go on opening their own.
void ServiceClient::keepConnection() {
    _kept = std::make_unique<httplib::Client>(
        clientFor("https://" + _deployment["domain"].text() + "/", _certificatePath, _patience));
    _kept->set_keep_alive(true);
}

Value ServiceClient::call(const std::string& method, const std::vector<Value>& arguments) {
    const Bytes request = encodeRemoting({{RemotingMessage::call(method, 1, arguments)}});
    // Declared outside the branch so that it outlives the reference taken below.
    std::optional<httplib::Client> fresh;
    if (!_kept)
        fresh.emplace(clientFor("https://" + _deployment["domain"].text() + "/", _certificatePath, _patience));
    httplib::Client& client = _kept ? *_kept : *fresh;
    bindTo(client, _source);
    const httplib::Result result =
        client.Post("/", {{"Cookie", _cookie}}, std::string(asText(request)), std::string(REMOTING_CONTENT_TYPE));
    // This is the status of the HTTP request. A method's own refusal comes as `statusCode` inside
    // a 200 answer and is returned to the caller.
    if (!result || result->status != 200)
        throw std::runtime_error(method + " got no answer: " + (result ? result->body : to_string(result.error())));
    // Keeps the name and value without the attributes: "a=b; Path=/" becomes "a=b". It replaces
    // the whole cookie held before.
    if (result->has_header("Set-Cookie"))
        _cookie = split(result->get_header_value("Set-Cookie"), ";").front();
    return decodeRemoting(asBytes(result->body)).messages.at(0).body;
}

// Packs the calls into one packet, numbered from 1. Answers come back in the order the response
// holds them, without matching numbers, and a cookie set by the response is not kept.
std::variant<std::vector<Value>, int>
ServiceClient::callRepeatedly(const std::string& method, const std::vector<Value>& arguments, unsigned times) {
    RemotingPacket packet;
    for (unsigned number = 1; number <= times; ++number)
        packet.messages.push_back(RemotingMessage::call(method, number, arguments));
    httplib::Client client = clientFor("https://" + _deployment["domain"].text() + "/", _certificatePath, _patience);
    bindTo(client, _source);
    const httplib::Result result = client.Post("/", {{"Cookie", _cookie}}, std::string(asText(encodeRemoting(packet))),
                                               std::string(REMOTING_CONTENT_TYPE));
    if (!result)
        throw std::runtime_error(method + " got no answer: " + to_string(result.error()));
    // Returned, not thrown, so that a test can examine the refusal; only a request without any
    // response throws.
    if (result->status != 200)
        return result->status;
    std::vector<Value> answers;
    for (const RemotingMessage& answer : decodeRemoting(asBytes(result->body)).messages)
        answers.push_back(answer.body);
    return answers;
}

int ServiceClient::status(const std::string& method, const std::vector<Value>& arguments) {
    return call(method, arguments)["statusCode"].toInt();
}

Value ServiceClient::data(const std::string& method, const std::vector<Value>& arguments) {
    const Value answer = call(method, arguments);
    if (answer["statusCode"].toInt() != 200)
        throw std::runtime_error(method + " answered " + toJson(answer));
    return answer["data"];
}

// A refused login throws in `data` before either field changes.
void ServiceClient::signIn(const TestUser& user) {
    const Value session = data("Service_Auth.login", {user.email, user.password});
    _sessionId = session["sessionId"].text();
    _userId = session["id"].toId();
}

// User 7 connects as "peer7", with the hash of "channel:" and the session id as proof.
bool ServiceClient::connect() {
    return connect(_userId, concat("peer", _userId), sha256Hex("channel:" + _sessionId));
}

bool ServiceClient::connect(Id userId, const std::string& peerId, const std::string& proof) {
    auto channel = std::make_unique<BlockingChannel>(toInt(parseInt(split(_deployment["rtmp"].text(), ":").back())));
    if (!channel->connect("qb", {concat(userId), peerId, proof}))
        return false;
    // The service has taken note of the arrival once it answers anything else.
    channel->catchUp();
    // Replaced only now, so a refused attempt leaves an earlier channel in place.
    _channel = std::move(channel);
    return true;
}

// Independent of `connect`: it joins "peers" instead of "qb" and has its own channel, but proves
// itself by the same session hash.
bool ServiceClient::introduce(int peerPort) {
    auto channel = std::make_unique<BlockingChannel>(toInt(parseInt(split(_deployment["rtmp"].text(), ":").back())));
    if (!channel->connect("peers", {"key", _userId, sha256Hex("channel:" + _sessionId)},
                          Value::record({{"peerId", concat("peer", _userId)}, {"peerPort", peerPort}})))
        return false;
    _introduction = std::move(channel);
    return true;
}

std::optional<Value> ServiceClient::locatePeer(const std::string& peerId) {
    return _introduction->call("locatePeer", {peerId});
}

void ServiceClient::disconnect() {
    _channel.reset();
}

std::optional<Value> ServiceClient::operate(const std::string& operation, const std::vector<Value>& arguments) {
    return _channel->call(operation, arguments);
}

void ServiceClient::answerWith(const std::string& operation, const Value& result) {
    _channel->answerWith(operation, result);
}

// Catching up first counts an invocation that the service has already sent; without it the result
// could be false too early.
bool ServiceClient::answerOldest(const std::string& operation, const Value& result) {
    _channel->catchUp();
    return _channel->answerOldest(operation, result);
}

Value ServiceClient::next(const std::string& name) {
    return _channel->next(name);
}

// The statuses passed over are taken as well, so a later `next` does not find them.
Value ServiceClient::nextStatusNotFrom(const std::string& peerId) {
    Value status;
    do
        status = next("userStatusChanged");
    while (status["stratusId"].text() == peerId);
    return status;
}

Value ServiceClient::nextStatusOf(Id user) {
    Value status;
    do
        status = next("userStatusChanged");
    while (status["user"].toId() != user);
    return status;
}

// Needs the round trip before taking: an empty list then means that the service had sent nothing
// of that name.
std::vector<Value> ServiceClient::received(const std::string& name) {
    _channel->catchUp();
    return _channel->takeAll(name);
}

std::vector<std::string> ServiceClient::namesReceived() {
    _channel->catchUp();
    return _channel->namesInOrder();
}

// A `range` of "0-99" is sent as "bytes=0-99". Neither the session's cookie nor the address from
// `callFrom` applies here.
HttpAnswer ServiceClient::get(const std::string& url, const std::string& range) {
    httplib::Headers headers;
    if (!range.empty())
        headers.emplace("Range", "bytes=" + range);
    return answerOf(clientFor(url, _certificatePath, _patience).Get(url.substr(pathStart(url)), headers));
}

// For fields whose order or repetition matters, use the overload with `FormParts`, which takes
// them as a plain list.
HttpAnswer ServiceClient::postFile(const std::string& url, const std::string& content, const Value& fields) {
    FormParts parts;
    for (const auto& [name, value] : fields.fields())
        parts.emplace_back(name, value.text());
    return postFile(url, content, parts);
}

HttpAnswer ServiceClient::postFile(const std::string& url, const std::string& content, const FormParts& fields) {
    httplib::MultipartFormDataItems parts;
    for (const auto& [name, value] : fields)
        parts.push_back({name, value});
    // The file goes last, since S3 form uploads ignore fields that come after it.
    parts.push_back({"file", content, "upload", "application/octet-stream"});
    httplib::Headers headers;
    if (!_cookie.empty())
        headers.emplace("Cookie", _cookie);
    return answerOf(clientFor(url, _certificatePath, _patience).Post(url.substr(pathStart(url)), headers, parts));
}

HttpAnswer ServiceClient::postForm(const std::string& url, const Value& fields) {
    httplib::Params params;
    for (const auto& [name, value] : fields.fields())
        params.emplace(name, value.text());
    httplib::Client client = clientFor(url, _certificatePath, _patience);
    bindTo(client, _source);
    return answerOf(client.Post(url.substr(pathStart(url)), params));
}

// Reads the page before posting. The form tag must match to the letter; any other page is returned
// as it came, and nothing is posted.
HttpAnswer ServiceClient::acceptInvitation(const std::string& link, const std::string& password) {
    const HttpAnswer page = get(link);
    if (page.status != 200 || !containsText(page.body, "<form method=\"post\">"))
        return page;
    // The page's form names no action, so a browser posts it to the link itself, as is done here.
    return postForm(link, Value::record({{"password", password}, {"again", password}}));
}

int acceptInvitations(const ServiceProcess& service, const std::string& email, const std::string& password) {
    ServiceClient browser(service);
    int accepted = 0;
    for (const std::string& link : service.invitationLinks(email))
        accepted += browser.acceptInvitation(link, password).status == 200 ? 1 : 0;
    return accepted;
}

// For account 7 the key is "007/" and the random name. Only the name is returned, without the
// folder.
std::string ServiceClient::upload(Id account, const std::string& content) {
    const std::string name = randomHex(16);
    const HttpAnswer answer =
        postFile(_deployment["uploadUrl"].text(), content, uploadForm(zeroPadded(account, 3) + "/" + name));
    if (answer.status != 200)
        throw std::runtime_error("The bucket refused: " + answer.body);
    return name;
}

Value ServiceClient::uploadForm(const std::string& key) {
    // Reads the account back from the key's folder, "007" giving 7, so a key must begin with the
    // account's number and a slash. The request needs a signed-in session.
    const Value signing = data("Service_Blog.getUploadForm", {parseInt(split(key, "/").front())});
    return Value::record({{"key", key},
                          {"acl", "public-read"},
                          {"AWSAccessKeyId", signing["uploadAccessKeyId"]},
                          {"policy", signing["uploadPolicy"]},
                          {"signature", signing["uploadSignature"]}});
}

} // namespace qb::test
