#pragma once

#include <string>
#include <string_view>

/// How often a user wants to be told of changes by e-mail.
namespace qb {

/// The values are the service's codes.
enum class EmailNotificationsType {
    EMAIL_NOTYFICATIONS_DISABLED = 0,
    EMAIL_NOTYFICATIONS_IMMEDIATE = 1,
    EMAIL_NOTYFICATIONS_DAILY = 2,
    EMAIL_NOTYFICATIONS_HOURLY = 4,
};

/// The code as text. A code that is not known means no e-mail.
std::string_view wireWord(EmailNotificationsType type);
EmailNotificationsType toEmailNotificationsType(std::string_view code);
/// Whether `code` is one of the four codes.
bool isEmailNotificationsCode(std::string_view code);
int getEmailNotificationsIndex(std::string_view code);
std::string getEmailNotificationsLabel(EmailNotificationsType type);

} // namespace qb
