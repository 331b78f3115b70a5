// The one folder that holds all of the service's state, and the names of what lies in it.
#pragma once

#include <string>

namespace qb::service {

class StateFolder {
public:
    /// Creates what is missing, readable by its owner only.
    explicit StateFolder(const std::string& root);

    const std::string& root() const { return _root; }
    std::string database() const { return _root + "/store.sqlite"; }
    std::string deployment() const { return _root + "/deployment.json"; }
    std::string certificate() const { return _root + "/certificate.pem"; }
    std::string privateKey() const { return _root + "/keys/tls.pem"; }
    std::string key(const std::string& name) const { return _root + "/keys/" + name; }
    /// Uploads that no file item has claimed yet.
    std::string bucket() const { return _root + "/bucket"; }
    std::string media() const { return _root + "/media"; }
    /// A source file and everything that was made from it.
    std::string media(const std::string& token) const { return media() + "/" + token; }
    std::string pictures() const { return _root + "/pictures"; }
    std::string mail() const { return _root + "/mail"; }
    /// Mail that waits for the relay.
    std::string outbox() const { return _root + "/outbox"; }
    /// Held by backups while they copy, and by the sweep while it removes files.
    std::string backupLock() const { return _root + "/backup.lock"; }
    /// Each channel that comes and goes, and whom it takes online or offline.
    std::string presenceLog() const { return _root + "/presence.log"; }
    /// Emptied at every start.
    std::string scratch() const { return _root + "/scratch"; }
    std::string newScratchPath() const;

    void emptyScratch() const;

private:
    std::string _root;
};

} // namespace qb::service
