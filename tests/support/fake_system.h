/*
 * Replaces system services with objects that record what the client asks and let a test decide the
 * answer. Requests land in public fields or in a pending callback, which the test then inspects or
 * completes. Dialog answers run inside a turn of the event loop, and credential answers are posted
 * to it, so a caller of the credential store gets its answer only after its own call has returned.
 */
#pragma once

#include "base/event_loop.h"
#include "platform/system/address_opener.h"
#include "platform/system/credential_store.h"
#include "platform/system/device/file_opener.h"
#include "platform/system/device/page_bridge.h"
#include "platform/system/file_dialogs.h"
#include "platform/system/folders.h"
#include "platform/system/local_store.h"
#include "platform/system/native_application.h"
#include "support/environment.h"

#include <map>

/// Stand-ins for what lies around the client. Each is in service for as long as it exists.
namespace qb::test {

/// Keeps the client's storage and documents in a temporary folder.
struct TemporaryProfile : TemporaryFolder {
    // The base class has already made the folder, so both paths can be built from it here.
    TemporaryProfile() {
        Folders::setProfile(LocalFile(*this / "storage"));
        Folders::setDocuments(LocalFile(*this / "Documents"));
    }
    // Runs before the base class removes the folder, so the client's folders no longer point into
    // it by then.
    ~TemporaryProfile() {
        Folders::setProfile({});
        Folders::setDocuments({});
    }
};

/// A dialog stays open until the test answers it.
class FakeFileDialogs : public FileDialogs {
public:
    // A second question replaces the first one and its callback, which is then not answered.
    void ask(const Question& asked, Callback<const Files&> answer) override {
        question = asked;
        _answer = std::move(answer);
    }

    bool isOpen() const { return static_cast<bool>(_answer); }
    void choose(const Files& files) {
        // The callback is taken out before it runs, so the dialog already counts as closed and the
        // answer may ask a new question without it being wiped afterwards.
        EventLoop::turn([&] { std::exchange(_answer, {})(files); });
    }
    // Cancelling is told to the client as a choice of no files.
    void dismiss() { choose({}); }

    Question question;

private:
    Scope _installed{*this};
    Callback<const Files&> _answer;
};

class FakeCredentialStore : public CredentialStore {
public:
    /// Give it a named store for secrets that must survive a restart of the client.
    explicit FakeCredentialStore(LocalStore secrets = {}) : _secrets(std::move(secrets)) {}

    // The text is looked up now and delivered later, so a write between the two does not change
    // this answer. A retained callback is posted, since it must outlast this call.
    void read(const std::string& key, Callback<const std::string&> answer) override {
        EventLoop::post([answer = answer.retained(), text = secret(key)] { answer(text); });
    }
    void write(const std::string& key, const std::string& text, Callback<> onFailure) override {
        // While not running, a write stores nothing and reports its failure through the event
        // loop; reads and removals do not look at this flag.
        if (!running)
            return EventLoop::post(onFailure.retained());
        _secrets.data().set(key, text);
        // Flushed at once, so that a named store has the secret before a restart.
        _secrets.flush();
    }
    void remove(const std::string& key) override {
        _secrets.data().remove(key);
        _secrets.flush();
    }

    std::string secret(const std::string& key) { return _secrets.data()[key].text(); }

    bool running = true;

private:
    Scope _installed{*this};
    LocalStore _secrets;
};

struct FakeAddressOpener : AddressOpener {
    bool open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }

    std::vector<std::string> opened;
    Scope scope{*this};
};

struct FakeFileOpener : FileOpener {
    void open(const LocalFile& file) override { opened.push_back(file); }

    std::vector<LocalFile> opened;
    Scope scope{*this};
};

struct FakeNativeApplication : NativeApplication {
    void requestAttention() override { ++attentionRequests; }
    void bounceDockIcon() override { ++bounces; }
    void keepAwake() override { keptAwake = true; }
    void runInBackground() override { runsInBackground = true; }

    int attentionRequests = 0;
    int bounces = 0;
    bool keptAwake = false;
    bool runsInBackground = false;
    Scope scope{*this};
};

struct FakePageBridge : PageBridge {
    struct Call {
        std::string function;
        std::vector<Value> arguments;
    };

    void call(const std::string& function, const std::vector<Value>& arguments = {}) override {
        calls.push_back({function, arguments});
    }
    void addCallback(const std::string& name, Callback<> callback) override { callbacks[name] = std::move(callback); }
    void postForDownload(const std::string& script, const Bytes& document, const std::string& fileName,
                         const std::string& disposition) override {
        // Recorded like an ordinary call, with the script as its function and the document, file
        // name and disposition as its arguments in that order.
        calls.push_back({script, {document, fileName, disposition}});
    }

    std::vector<Call> calls;
    std::map<std::string, Callback<>> callbacks;
    Scope scope{*this};
};

} // namespace qb::test
