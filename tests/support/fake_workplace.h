#pragma once

#include "features/workplace/workplace.h"

namespace qb::test {

/// A workplace without any of its parts, which counts what the features ask of it.
class FakeWorkplace : public Workplace {
public:
    ~FakeWorkplace() { resign(); }

    Ref<OperatingMenu> operatingMenu() const override { return nullptr; }
    Ref<ModulesTabulator> tabulator() const override { return nullptr; }
    Ref<LiveMessenger> liveMessenger() const override { return nullptr; }
    Ref<TimeView> timeViewLocal() const override { return nullptr; }
    void openContactUsers() override { ++contactUsersOpened; }
    bool showsMessenger() const override { return messengerShown; }

    int contactUsersOpened = 0;
    bool messengerShown = true;
};

} // namespace qb::test
