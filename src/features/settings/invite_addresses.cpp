/*
 * Checks the text of an invite form piece by piece and either returns the whole list or stops at
 * the first bad piece, which it selects and names in a balloon.
 */
#include "features/settings/invite_addresses.h"

#include "base/rich_text.h"
#include "base/text.h"
#include "features/signin/email_pattern.h"
#include "model/utils/string_utils.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/app_times.h"
#include "ui/core/container.h"
#include "ui/windows/baloon.h"

#include <cmath>

namespace qb {
namespace {

RichText invalidAddress(const std::string& address) {
    // The typed address is escaped, so markup characters in it show as text; only the bold tags
    // act as markup.
    return escaped("Email is invalid ' ") + RichText::fromTrustedMarkup("<b>") + escaped(address) +
           RichText::fromTrustedMarkup("'</b>");
}

void showInvalid(const std::string& address, Container& form) {
    const auto balloon = form.add<Baloon>(invalidAddress(address), AppTimes::BALLOON_MS);
    balloon->setPosition(std::round((form.width() - balloon->width()) / 2),
                         std::round((form.height() - balloon->height()) / 2));
}

} // namespace

std::optional<std::vector<std::string>> invitedAddresses(TextInput& input, Container& form) {
    const std::string normalised = StringUtils::addSemicolonToString(input.text());
    // The normalised text goes back into the input first, because the selection below uses offsets
    // into that text.
    input.setText(normalised);
    std::vector<std::string> addresses = split(normalised, ";");
    for (const std::string& address : addresses) {
        if (isEmail(address))
            continue;
        const std::size_t start = normalised.find(address);
        // The end is exclusive: after a valid address of 7 characters and its semicolon, a piece
        // "bad" is selected from 8 to 11.
        input.input()->setSelection(static_cast<int>(start), static_cast<int>(start + address.size()));
        showInvalid(address, form);
        // Later pieces are not checked, so a second bad one is reported only at the next attempt.
        return std::nullopt;
    }
    return addresses;
}

} // namespace qb
