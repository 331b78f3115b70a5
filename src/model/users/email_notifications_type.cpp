/*
 * Maps the e-mail choices to their service codes and labels through one table, which every lookup
 * here searches.
 */
#include "model/users/email_notifications_type.h"

#include "model/wire_words.h"

namespace qb {
namespace {

struct Choice {
    EmailNotificationsType value;
    std::string_view word;
    std::string_view label;
};

constexpr Choice CHOICES[] = {
    {EmailNotificationsType::EMAIL_NOTYFICATIONS_DISABLED, "0", "No email"},
    {EmailNotificationsType::EMAIL_NOTYFICATIONS_IMMEDIATE, "1", "Right away"},
    {EmailNotificationsType::EMAIL_NOTYFICATIONS_DAILY, "2", "Daily digest"},
    {EmailNotificationsType::EMAIL_NOTYFICATIONS_HOURLY, "4", "Hourly digest"},
};

} // namespace

std::string_view wireWord(EmailNotificationsType type) {
    return wordIn(CHOICES, type);
}

EmailNotificationsType toEmailNotificationsType(std::string_view code) {
    return valueIn(CHOICES, code);
}

// Tells a real "0" from an unknown code, since `toEmailNotificationsType` gives the disabled
// choice for both.
bool isEmailNotificationsCode(std::string_view code) {
    return hasWord(CHOICES, code);
}

// Gives the code's number, not its row in the table: "4" gives 4, though the hourly digest is the
// fourth row, at index 3.
int getEmailNotificationsIndex(std::string_view code) {
    return static_cast<int>(toEmailNotificationsType(code));
}

std::string getEmailNotificationsLabel(EmailNotificationsType type) {
    return std::string(labelIn(CHOICES, type));
}

} // namespace qb
