/*
 * Checks the text of two TimeView clocks, one local and one of kind ACCOUNT, against a fixed
 * Clock. own() puts an account in DataBase, makes it current and dispatches the events that tell
 * the clocks, so a test sets the time first and then calls own(). Later changes arrive by a
 * minute's advance or by the account's setOffset().
 */
#include "base/clock.h"
#include "base/messenger.h"
#include "features/workplace/time_view.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "support/stage_fixture.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

/// Three hours ahead of UTC, without daylight saving.
class Clocks : public test::StageFixture {
protected:
    void TearDown() override {
        // The clocks are closed before the selection and accounts they show are cleared.
        for (const auto& clock : {local, account})
            clock->close();
        Selection::setCurrent({});
        DataBase::clear();
        StageFixture::TearDown();
    }

    void own(bool dayClock) {
        // Cleared first, so that a second call leaves one account and not two.
        DataBase::accounts().clear();
        Value record = Value::record({{"role", "owner"}, {"timezone", "Europe/Moscow"}, {"name", "Acme"}});
        if (dayClock)
            record.set("dateFormat", 1);
        DataBase::accounts().push_back(make<Account>(record));
        Selection::setCurrent({.account = DataBase::accounts().back()});
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, Selection::current());
        Messenger::dispatchEvent(EventType::TIME_FORMAT_CHANGED);
    }

    static std::string shown(const Ref<TimeView>& clock) { return clock->getChildAt(0).as<TextField>()->text(); }

    Ref<TimeView> local = add<TimeView>();
    Ref<TimeView> account = add<TimeView>(TimeView::Kind::ACCOUNT);
};

TEST_F(Clocks, TheAccountClockShowsTheAccountsWallTimeInTheOwnersFormat) {
    // Months count from 0, so this is 31 December, 22:30 UTC. Three hours more cross midnight and
    // the year: 01:30 on 1 January 2027.
    Clock::setNow(Date::utc(2026, 11, 31, 22, 30).time());
    own(true);
    EXPECT_EQ(shown(account), "01:30 01 Jan, 2027");
    own(false);
    EXPECT_EQ(shown(account), "1:30am Jan 01, 2027");

    const Date now = Date::now();
    EXPECT_EQ(local->date().time(), now.time());
    // Compares only the year at the end, because the rest depends on the zone of the machine.
    EXPECT_EQ(shown(local).substr(shown(local).size() - 4), std::to_string(now.fullYear()));
}

TEST_F(Clocks, RefreshOnceAMinuteAndWhenTheAccountsZoneChanges) {
    Clock::setNow(Date::utc(2026, 5, 1, 11, 59, 30).time());
    own(true);
    EXPECT_EQ(shown(account), "14:59 01 Jun, 2026");
    advance(60'000);
    EXPECT_EQ(shown(account), "15:00 01 Jun, 2026");

    DataBase::accounts().back()->timezone = "Etc/GMT";
    // No minute passes here: the change of offset alone redraws the clock, from 15:00 to 12:00.
    DataBase::accounts().back()->setOffset(0);
    EXPECT_EQ(shown(account), "12:00 01 Jun, 2026");
}

} // namespace
} // namespace qb
