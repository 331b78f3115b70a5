#include "base/digest.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/media/bucket.h"
#include "service/site.h"
#include "service/store/database.h"
#include "service/system/time.h"
#include "support/sample_media.h"
#include "support/service_client.h"

#include <filesystem>
#include <functional>

namespace qb::test {
namespace {

std::string bucketUrl(const ServiceProcess& service) {
    return service.deployment()["uploadUrl"].text();
}

std::string keyIn(Id account) {
    return zeroPadded(account, 3) + "/" + randomHex(16);
}

bool bucketIsEmpty(const ServiceProcess& service) {
    return std::filesystem::is_empty(service.stateFolder() + "/bucket");
}

Id sessionRowOf(ServiceProcess& service, const ServiceClient& client) {
    return service.db().id("SELECT id FROM sessions WHERE cookie_digest = ?", sha256Hex(client.sessionId()));
}

/// A policy that the service itself signs for the session, with the expiry and the size that the test chooses.
Value formSignedWith(ServiceProcess& service, const ServiceClient& client, Id account, std::int64_t expiresMs,
                     std::uint64_t largest) {
    service::Site site{service::StateFolder(service.stateFolder())};
    site.bucketKey = readFile(site.folder.key("bucket"));
    const service::UploadGrant grant =
        signUpload(service.db(), site, sessionRowOf(service, client),
                   service::UploadPolicy(expiresMs, service::keyPrefixOf(account), largest));
    return Value::record({{"key", keyIn(account)},
                          {"acl", "public-read"},
                          {"AWSAccessKeyId", grant.accessKeyId},
                          {"policy", grant.policy},
                          {"signature", grant.signature}});
}

/// The same document with another size range, which its signature does not cover.
std::string widened(const std::string& policy) {
    Value document = parseJson(fromBase64(policy));
    Value conditions = document["conditions"];
    for (std::size_t index = 0; index < conditions.size(); ++index)
        if (conditions[index].isList() && conditions[index][std::size_t{0}].text() == "content-length-range")
            conditions.setAt(index, Value::list({"content-length-range", 0.0, 1e12}));
    return toBase64(toJson(document));
}

TEST(ServiceAttacks, TheBucketStoresNothingFromAFormThatItsSessionDidNotGetSigned) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    ServiceClient annElsewhere(service, team.a);
    const Value form = ann.uploadForm(keyIn(team.a.account));
    const auto with = [&](const char* field, const std::string& value) {
        return form.clone().set("key", keyIn(team.a.account)).set(field, value);
    };
    const std::int64_t now = service::nowMs();

    const std::vector<std::pair<std::string, Value>> forms{
        {"no signing at all", Value::record({{"key", keyIn(team.a.account)}, {"acl", "public-read"}})},
        {"the signing of an unknown session", with("AWSAccessKeyId", "QB999999999999999999")},
        {"the signing of another session of the same user",
         with("AWSAccessKeyId", annElsewhere.uploadForm(keyIn(team.a.account))["AWSAccessKeyId"].text())},
        {"a forged signature", with("signature", toBase64(std::string(20, 'x')))},
        {"a policy widened after signing", with("policy", widened(form["policy"].text()))},
        {"an expired policy", formSignedWith(service, ann, team.a.account, now - 1000, 1000)},
        {"another account's folder", with("key", keyIn(team.b.account))},
        {"another acl", with("acl", "public-read-write")},
        {"a field that the policy does not name", with("success_action_redirect", "https://example.org/")},
    };
    for (const auto& [fault, fields] : forms)
        EXPECT_EQ(ann.postFile(bucketUrl(service), "data", fields).status, 403) << fault;
    EXPECT_EQ(ann.status("Service_Blog.getUploadForm", {team.b.account}), 403);

    // A field given twice would be read as the two joined: a folder that the policy allows, and a name past it.
    ServiceClient::FormParts repeated;
    for (const auto& [name, value] : form.fields())
        if (name != "key")
            repeated.emplace_back(name, value.text());
    const std::string key = keyIn(team.a.account);
    repeated.emplace_back("key", key.substr(0, 4));
    repeated.emplace_back("key", key.substr(4));
    EXPECT_EQ(ann.postFile(bucketUrl(service), "data", repeated).status, 400);
    EXPECT_TRUE(bucketIsEmpty(service));

    EXPECT_EQ(ann.postFile(bucketUrl(service), "data", with("key", keyIn(team.a.account))).status, 200);
    EXPECT_FALSE(bucketIsEmpty(service));
}

TEST(ServiceAttacks, TheBucketHoldsAnUploadToWhatItsFormAndTheQuotaAllow) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    service.db().run("UPDATE accounts SET quota = 10 WHERE id = ?", team.a.account);
    const Value form = ann.uploadForm(keyIn(team.a.account));
    const auto post = [&](const Value& fields, const std::string& content) {
        return ann.postFile(bucketUrl(service), content, fields.clone().set("key", keyIn(team.a.account))).status;
    };

    // The answer tells a quota that has no room from a form that allows less, as object stores give their codes.
    const auto codeOf = [&](const Value& fields, const std::string& content) {
        const HttpAnswer answer =
            ann.postFile(bucketUrl(service), content, fields.clone().set("key", keyIn(team.a.account)));
        EXPECT_EQ(answer.status, 413);
        return answer.body;
    };
    EXPECT_THAT(codeOf(form, "eleven byte"), testing::HasSubstr("<Code>QuotaExceeded</Code>"));
    EXPECT_THAT(codeOf(formSignedWith(service, ann, team.a.account, service::nowMs() + 60000, 4), "five!"),
                testing::HasSubstr("<Code>EntityTooLarge</Code>"));
    EXPECT_TRUE(bucketIsEmpty(service));

    // What waits in the bucket unattached counts against the quota, so one form cannot fill the disk by many posts.
    EXPECT_EQ(post(form, "six by"), 200);
    EXPECT_EQ(post(form, "five!"), 413);
    EXPECT_EQ(post(form, "four"), 200);
    const Value spent = ann.uploadForm(keyIn(team.a.account));
    EXPECT_EQ(post(spent, "x"), 413);
}

TEST(ServiceAttacks, AnUploadFormEndsWithItsSessionAndWithItsUsersMembership) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    const Value annsForm = ann.uploadForm(keyIn(team.a.account));
    const Value bobsForm = bob.uploadForm(keyIn(team.a.account));

    ann.data("Service_Auth.logoff");
    ServiceClient admin(service, team.a);
    admin.data("Service_Account.delUser", {team.a.account, team.b.id});
    for (const Value& form : {annsForm, bobsForm})
        EXPECT_EQ(ann.postFile(bucketUrl(service), "data", form).status, 403) << form["AWSAccessKeyId"].text();
    EXPECT_EQ(bob.status("Service_Blog.getUploadForm", {team.a.account}), 403);
    EXPECT_TRUE(bucketIsEmpty(service));
}

TEST(ServiceAttacks, AMediaAddressStopsAnsweringItsViewerOnceHeMayNoLongerSeeTheFile) {
    const TemporaryFolder folder;
    const std::string picture = makeImage(folder / "card.png");
    // However he leaves the place of the file, Ann stays and Cat goes.
    const std::pair<const char*, std::function<std::vector<Value>(const Team&)>> removals[] = {
        {"Service_Account.delUser",
         [](const Team& team) {
             return std::vector<Value>{team.a.account, team.c.id};
         }},
        {"Service_User.deleteCompanyUser",
         [](const Team& team) {
             return std::vector<Value>{team.company, team.c.id, team.a.id};
         }},
        {"Service_User.deleteProjectUser",
         [](const Team& team) {
             return std::vector<Value>{team.project, team.c.id, team.a.id};
         }},
    };
    for (const auto& [method, arguments] : removals) {
        SCOPED_TRACE(method);
        ServiceProcess service;
        const Team team = service.addTeam();
        service.addFile(team.project, team.a, picture);
        ServiceClient ann(service, team.a);
        ServiceClient cat(service, team.c);
        const auto addressesOf = [&](ServiceClient& client) {
            const Value task =
                client.data("Service_Auth.getUserData")["accounts"][0]["companies"][0]["projects"][0]["tasks"][0];
            return std::vector<std::string>{task["media"]["source_url"].text(), task["media"]["url"].text(),
                                            task["preview"].text()};
        };
        const std::vector<std::string> annsAddresses = addressesOf(ann);
        const std::vector<std::string> catsAddresses = addressesOf(cat);
        for (const std::string& address : catsAddresses)
            EXPECT_EQ(cat.get(address).status, 200) << address;
        ASSERT_NE(annsAddresses, catsAddresses);

        ann.data(method, arguments(team));
        for (const std::string& address : catsAddresses)
            EXPECT_EQ(cat.get(address).status, 404) << address;
        for (const std::string& address : annsAddresses)
            EXPECT_EQ(cat.get(address, "0-9").status, 206) << address;

        // Naming another viewer in an address breaks its proof: the pass is "<media>-<viewer>-<proof>".
        const auto passOf = [](const std::string& address) { return split(address, "/").at(5); };
        std::vector<std::string> forged = split(passOf(catsAddresses[0]), "-");
        forged.at(1) = split(passOf(annsAddresses[0]), "-").at(1);
        EXPECT_EQ(cat.get(replaceFirst(catsAddresses[0], passOf(catsAddresses[0]), join(forged, "-"))).status, 404);
    }
}

} // namespace
} // namespace qb::test
