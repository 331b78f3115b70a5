/*
 * Keeps secrets in the system's keychain through QtKeychain, with one job for each operation that
 * answers when it signals its end.
 */
#include "platform/system/credential_store.h"

#include "base/event_loop.h"
#include "platform/system/folders.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

namespace qb {
namespace {

class Keychain : public CredentialStore {
public:
    void read(const std::string& key, Callback<const std::string&> answer) override {
        auto* job = createJob<QKeychain::ReadPasswordJob>(key);
        // A missing entry and a failed read both answer the empty text. The job is still there to
        // be asked, because it deletes itself only after the signal.
        start(job, [job, answer = answer.retained()] { answer(job->error() ? "" : job->textData().toStdString()); });
    }

    void write(const std::string& key, const std::string& secret, Callback<> onFailure) override {
        auto* job = createJob<QKeychain::WritePasswordJob>(key);
        job->setTextData(QString::fromStdString(secret));
        start(job, [job, onFailure = onFailure.retained()] {
            if (job->error())
                onFailure();
        });
    }

    void remove(const std::string& key) override { createJob<QKeychain::DeletePasswordJob>(key)->start(); }

private:
    /// The job deletes itself when it has finished.
    template <class Job> static Job* createJob(const std::string& key) {
        auto* job = new Job("Quillbrook", QCoreApplication::instance());
        // Without a protected store the job fails instead of keeping the secret in plain text.
        job->setInsecureFallback(false);
        // The storage path keeps profiles apart; a profile whose folder has moved no longer finds
        // its secrets.
        job->setKey(QString::fromStdString(key + " for " + Folders::storage().path()));
        return job;
    }

    static void start(QKeychain::Job* job, std::function<void()> finished) {
        // Connected before the start, so that the end cannot be missed.
        QObject::connect(job, &QKeychain::Job::finished,
                         [finished = std::move(finished)] { EventLoop::turn(finished); });
        job->start();
    }
};

} // namespace

CredentialStore& CredentialStore::current() {
    static Keychain keychain;
    return installed() ? *installed() : keychain;
}

} // namespace qb
