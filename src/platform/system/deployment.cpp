/*
 * Reads the service's settings from JSON and holds those in force for the process. Two tables pair
 * key names with struct members, and one template fills either struct from its table, so a further
 * text setting takes a field and a row. `load` only returns a deployment; it takes effect through
 * `setCurrent`.
 */
#include "platform/system/deployment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace qb {
namespace {

template <class Settings> struct Key {
    const char* name;
    std::string Settings::*field;
};

constexpr Key<Deployment> KEYS[] = {
    {"domain", &Deployment::domain},
    {"rtmp", &Deployment::rtmp},
    {"rtmfp", &Deployment::rtmfp},
    {"developerKey", &Deployment::developerKey},
    {"pictureHost", &Deployment::pictureHost},
    {"webHost", &Deployment::webHost},
    {"uploadUrl", &Deployment::uploadUrl},
    {"uploadUrlInsecure", &Deployment::uploadUrlInsecure},
    {"certificate", &Deployment::certificate},
};

constexpr Key<Deployment::Google> GOOGLE_KEYS[] = {
    {"clientId", &Deployment::Google::clientId},
    {"iosClientId", &Deployment::Google::iosClientId},
    {"clientSecret", &Deployment::Google::clientSecret},
    {"authUrl", &Deployment::Google::authUrl},
    {"tokenUrl", &Deployment::Google::tokenUrl},
    {"revokeUrl", &Deployment::Google::revokeUrl},
    {"apiUrl", &Deployment::Google::apiUrl},
    {"redirectUrl", &Deployment::Google::redirectUrl},
};

// `current` gives a reference to this one object, so a holder sees its contents change at
// `setCurrent`.
Deployment currentDeployment;

[[noreturn]] void reject(const LocalFile& file, const std::string& reason) {
    throw DeploymentError("the deployment file " + file.path() + " " + reason);
}

template <class Settings, std::size_t COUNT>
void fill(Settings& settings, const Key<Settings> (&keys)[COUNT], const QJsonObject& json, const LocalFile& file) {
    for (const auto& [name, field] : keys) {
        const QJsonValue value = json.value(QLatin1String(name));
        // A missing or null key leaves the field empty, while any other type is refused:
        // `"domain": 5` throws.
        if (!value.isString() && !value.isUndefined() && !value.isNull())
            reject(file, std::string("must give a text for \"") + name + '"');
        settings.*field = value.toString().toStdString();
    }
}

} // namespace

const Deployment& Deployment::current() {
    return currentDeployment;
}

void Deployment::setCurrent(Deployment deployment) {
    currentDeployment = std::move(deployment);
}

Deployment Deployment::load(const LocalFile& file) {
    const std::optional<std::string> text = file.readText();
    if (!text)
        reject(file, "cannot be read");
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(*text));
    // Malformed JSON ends here too, as it parses to a null document.
    if (!json.isObject())
        reject(file, "is not a JSON object");

    Deployment deployment;
    fill(deployment, KEYS, json.object(), file);
    // Without a "google" object this reads an empty one, so `isConfigured` is false.
    fill(deployment.google, GOOGLE_KEYS, json.object().value("google").toObject(), file);
    return deployment;
}

void Deployment::moveToDomain(const std::string& newDomain) {
    QUrl pictures(QString::fromStdString(pictureHost));
    const std::string authority = pictures.authority().toStdString();
    // The dot keeps "notold.org" from counting as under "old.org". A picture host without a scheme
    // has no authority and stays as it is.
    if (!domain.empty() && (authority == domain || authority.ends_with('.' + domain))) {
        // Moving from "old.org" to "new.org", "pics.old.org" keeps its first 12 - 7 = 5
        // characters, "pics.", and becomes "pics.new.org".
        pictures.setAuthority(
            QString::fromStdString(authority.substr(0, authority.size() - domain.size()) + newDomain));
        pictureHost = pictures.toString().toStdString();
    }
    domain = newDomain;
}

} // namespace qb
