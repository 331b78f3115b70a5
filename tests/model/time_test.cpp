#include "records.h"

#include "base/clock.h"
#include "model/places/account.h"
#include "model/selection.h"
#include "model/time/date_utils.h"
#include "support/environment.h"

namespace qb::test {
namespace {

class DateUtilsTest : public StoreTest {
protected:
    void TearDown() override {
        DateUtils::setUtcTime(NOT_A_NUMBER);
        StoreTest::TearDown();
    }

    static Ref<Account> addAccount(const char* role, const char* zone, int format = 0) {
        return DataBase::accounts().emplace_back(
            make<Account>(Value::record({{"role", role}, {"timezone", zone}, {"dateFormat", format}})));
    }
};

} // namespace

TEST_F(DateUtilsTest, TheClockStepsInTheRhythmOfItsFirstSetting) {
    Clock::setFrozen(true);
    EXPECT_EQ(DateUtils::utcTime(), Clock::now());
    DateUtils::setUtcTime(1000);
    Clock::advance(30'000);
    EXPECT_EQ(DateUtils::utcTime(), 21'000);

    DateUtils::setUtcTime(500'000);
    Clock::advance(9'000);
    EXPECT_EQ(DateUtils::utcTime(), 500'000);
    Clock::advance(1'000);
    EXPECT_EQ(DateUtils::utcTime(), 520'000);
}

TEST_F(DateUtilsTest, TextsFollowTheOwnedAccountsFormat) {
    const Date date = Date::local(2005, 2, 8, 14, 7);
    addAccount("user", "", 1);
    EXPECT_EQ(DateUtils::toDateString(date), "03.08.05 - 2:07pm");
    EXPECT_EQ(DateUtils::toDateStringWithNames(date), "Mar Tue 8 2005");
    EXPECT_EQ(DateUtils::getTimeString(0, 5), "12:05am");
    EXPECT_EQ(DateUtils::getTimeString(12, 0), "12:00pm");

    addAccount("owner", "", 1);
    EXPECT_EQ(DateUtils::toDateString(date, true, "/", " ", true), "08/03/2005 14:07");
    EXPECT_EQ(DateUtils::toDateStringWithNames(date), "Tue Mar 8 2005");
    EXPECT_EQ(DateUtils::getTimeStringFromMinutes(90.5), "01:30");
}

TEST_F(DateUtilsTest, SpellsDurations) {
    for (const auto& [milliseconds, text] :
         {std::pair(90'061'000, "1 Day 1 Hour 1 Minute "), {7'200'000, "2 Hours "}, {59'999, ""}, {-90'061'000, ""}})
        EXPECT_EQ(DateUtils::getDurationStringFromMiliseconds(milliseconds), text);
}

TEST_F(DateUtilsTest, ComparesAndStepsByCalendarDay) {
    const Date late = Date::local(2013, 0, 31, 23, 59);
    EXPECT_EQ(DateUtils::compareDates(late, late.startOfDay()), 0);
    EXPECT_EQ(DateUtils::compareDates(late.plus(MS_PER_MINUTE), late), 1);
    EXPECT_EQ(DateUtils::addDate(DatePart::MONTH, 1, late), Date::local(2013, 2, 3, 23, 59));
    // Today stays today between the two readings of the clock.
    Clock::setFrozen(true);
    EXPECT_TRUE(DateUtils::isYesterday(Date::now().plusDays(-1)));
    EXPECT_FALSE(DateUtils::isYesterday(Date::now().plusDays(-2)));
}

TEST_F(DateUtilsTest, AMessageTimeIsTheOwnedAccountsWallTime) {
    const TimeZone device("Europe/Kiev");
    addAccount("owner", "America/New_York");
    Selection::setCurrent({addAccount("user", "Australia/Sydney")});
    DateUtils::setUtcTime(Date::utc(2013, 0, 15).time());

    EXPECT_EQ(DateUtils::getDateWithTimezone(Date::utc(2013, 0, 14, 23, 20)), Date::local(2013, 0, 14, 18, 20));
    EXPECT_EQ(DateUtils::getDateWithTimezone(Date::local(2013, 6, 1, 2, 0), true), Date::local(2013, 5, 30, 22, 0));
    EXPECT_EQ(Date(DateUtils::selectedAccountTime()), Date::utc(2013, 0, 15, 11));
}

TEST_F(DateUtilsTest, ConversionGivesTheOwnedAccountsWallTimeInTheDatesOwnSeason) {
    const TimeZone device("Europe/Berlin");
    const Ref<Account> owned = addAccount("owner", "Asia/Kolkata");
    DateUtils::setUtcTime(Date::utc(2013, 0, 15).time());
    const std::tuple<const char*, Date, Date> cases[] = {
        {"Asia/Kolkata", Date::utc(2013, 0, 1, 9), Date::local(2013, 0, 1, 14, 30)},
        {"Asia/Katmandu", Date::utc(2013, 0, 31, 20), Date::local(2013, 1, 1, 1, 45)},
        {"America/New_York", Date::utc(2013, 0, 1, 14), Date::local(2013, 0, 1, 9)},
        {"America/New_York", Date::utc(2013, 6, 1, 14), Date::local(2013, 6, 1, 10)},
        {"America/New_York", Date::utc(2013, 6, 1, 2), Date::local(2013, 5, 30, 22)}};
    for (const auto& [zone, moment, wallTime] : cases) {
        owned->timezone = zone;
        EXPECT_EQ(DateUtils::convertNewDateToUserAccountTimezone(moment), wallTime)
            << zone << " " << moment.toUTCText();
    }
}

TEST(TimeZones, EveryOptionsValueReadsAsTheOffsetInItsLabel) {
    for (const TimeZoneOption& option : TimeZones::listZones())
        EXPECT_EQ(TimeZones::getTimezoneOffset(option.value), option.minutesEast * MS_PER_MINUTE) << option.label();
    EXPECT_EQ(TimeZoneOption({-210, "Newfoundland"}).label(), "(GMT-03:30) Newfoundland");
    EXPECT_EQ(TimeZones::getTimezoneOffset(TimeZones::DEFAULT_TIMEZONE_VALUE), 0);
}

TEST(TimeZones, DaylightSavingSwitchesAtTheZonesOwnMidnight) {
    const TimeZone device("Pacific/Honolulu");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Europe/Berlin", "2013-04-01", "2013-10-28"},   {"America/New_York", "2013-03-11", "2013-11-03"},
        {"America/Godthab", "2014-03-31", "2014-10-27"}, {"America/Mexico_City", "2013-04-08", "2013-10-28"},
        {"Asia/Tehran", "2013-03-18", "2013-09-16"},     {"Australia/Sydney", "2014-10-06", "2014-04-07"},
        {"Pacific/Auckland", "2013-09-30", "2014-04-07"}};
    for (const auto& [zone, firstDayWith, firstDayWithout] : cases) {
        const double begins = Date::parseUTC(firstDayWith).time() - TimeZones::getTimezoneOffset(zone);
        const double ends = Date::parseUTC(firstDayWithout).time() - TimeZones::getTimezoneOffset(zone);
        for (const auto& [moment, offset] :
             {std::pair(begins - 1, 0.0), {begins, MS_PER_HOUR}, {ends - 1, MS_PER_HOUR}, {ends, 0}})
            EXPECT_EQ(TimeZones::daylightTimeOffset(zone, moment), offset) << zone << " " << Date(moment).toUTCText();
    }
    EXPECT_EQ(TimeZones::daylightTimeOffset("Asia/Tokyo", Date::utc(2013, 6).time()), 0);
}

TEST(TimeZones, GuessesAnOptionOfTheDevicesStandardOffsetOrTheNearestThatKeepsItsDaylightSaving) {
    const std::pair<const char*, const char*> cases[] = {{"UTC", "Europe/Belfast"},
                                                         {"Europe/London", "Europe/London"},
                                                         {"Europe/Berlin", "Europe/Amsterdam"},
                                                         {"Africa/Lagos", "Africa/Algiers"},
                                                         {"Africa/Johannesburg", "Africa/Cairo"},
                                                         {"America/Bogota", "America/Bogota"},
                                                         {"America/Sao_Paulo", "America/Sao_Paulo"},
                                                         {"America/St_Johns", "America/St_Johns"},
                                                         {"Asia/Dubai", "Europe/Volgograd"},
                                                         {"Asia/Kolkata", "Asia/Kolkata"},
                                                         {"Australia/Brisbane", "Australia/Brisbane"},
                                                         {"Australia/Sydney", "Australia/Hobart"},
                                                         // No option has these offsets: the nearest one's.
                                                         {"Asia/Tehran", "Europe/Minsk"},
                                                         {"Pacific/Kiritimati", "Pacific/Tongatapu"},
                                                         {"Pacific/Chatham", "Pacific/Tongatapu"},
                                                         {"Australia/Lord_Howe", "Australia/Hobart"}};
    for (const auto& [deviceZone, guess] : cases) {
        const TimeZone device(deviceZone);
        EXPECT_EQ(TimeZones::getTimezoneValue(), guess) << deviceZone;
    }
}

} // namespace qb::test
