#pragma once

#include "support/fake_system.h"
#include "support/synthetic_devices.h"

#include <deque>

namespace qb::driver {

/// File dialogs that are answered by the driver, before they open or after.
class ScriptedDialogs : public FileDialogs {
public:
    void ask(const Question& question, Callback<const Files&> answer) override;
    void willChoose(Files files);

    bool isOpen() const { return static_cast<bool>(_waiting); }
    const Question& question() const { return _question; }

private:
    void answerIfReady();

    Scope _installed{*this};
    Question _question;
    Callback<const Files&> _waiting;
    std::deque<Files> _choices;
};

/// What stands in for the desktop and the devices around a driven client.
struct Surroundings {
    Surroundings(std::vector<Color> cameras, std::vector<double> microphones);
    ~Surroundings();

    static Surroundings& current();

    ScriptedDialogs dialogs;
    test::FakeAddressOpener browser;
    test::FakeCredentialStore credentials;
    test::FakeNativeApplication desktop;
    test::SyntheticDevices devices;
};

} // namespace qb::driver
