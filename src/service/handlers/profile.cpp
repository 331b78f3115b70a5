/*
 * Lets a user read people he knows and edit his own profile and preferences. The setters write to
 * the caller's row and take no user id. Changes that others can see end in announced, which pushes
 * only the user's id to his acquaintances and returns his record; changes of private preferences
 * return that record, or the stored number, without a push.
 */
#include "base/text.h"
#include "service/api/api.h"
#include "service/handlers/auth.h"
#include "service/handlers/handlers.h"
#include "service/media/pictures.h"

namespace qb::service {
namespace {

// Applies to each of the three phone numbers separately.
constexpr std::size_t LONGEST_PHONE = 64;
constexpr double MOST_KEYFRAMES = 10;
constexpr Id RGB_BITS = 0xFFFFFF;

Value ownRecord(const Call& call) {
    return call.records().user(call.user());
}

/// For what other users see of the caller.
Value announced(Call& call) {
    call.pushChange(call.access.acquaintances(call.user()), "user",
                    Value::record({{"action", "change"}, {"userId", call.user()}}));
    return ownRecord(call);
}

// The text has to match one of the codes exactly, so "1" passes where "01" or "3" is refused
// before anything is written.
std::string chosenCode(const Call& call, std::initializer_list<std::string_view> codes) {
    std::string code = call.text(0);
    if (std::ranges::find(codes, code) == codes.end())
        throw Refusal::invalid("This choice does not exist.");
    return code;
}

Value getUser(Call& call) {
    // An id the caller has no acquaintance with is refused, so user records cannot be read by
    // trying ids.
    if (!call.access.knows(call.user(), call.id(0)))
        throw Refusal::forbidden();
    return call.records().user(call.id(0));
}

Value changeInfo(Call& call) {
    call.db.run("UPDATE users SET name = ?, first_name = ?, last_name = ? WHERE id = ?", call.name(0, "your User name"),
                personalName(call, 1), personalName(call, 2), call.user());
    return announced(call);
}

Value changePhone(Call& call) {
    call.db.run("UPDATE users SET phone_mobile = ?, phone_work = ?, phone_home = ? WHERE id = ?",
                call.text(0, LONGEST_PHONE), call.text(1, LONGEST_PHONE), call.text(2, LONGEST_PHONE), call.user());
    return announced(call);
}

Value changeColor(Call& call) {
    // Bits above the lowest 24 are dropped, not refused: 0xFF336699 is stored as 0x336699.
    call.db.run("UPDATE users SET color = ? WHERE id = ?", call[0].toUint() & RGB_BITS, call.user());
    return announced(call);
}

Value changeUserpic(Call& call) {
    const std::string name = call.text(0);
    // An empty name skips the check for an uploaded picture and is stored as NULL; another name
    // must belong to a picture in the site's folder.
    if (!name.empty() && !hasUserPicture(call.site.folder, name))
        throw Refusal::invalid("This picture has not been uploaded.");
    call.db.run("UPDATE users SET userpic = nullif(?, '') WHERE id = ?", name, call.user());
    return announced(call);
}

Value changeDisplayMediaType(Call& call) {
    call.db.run("UPDATE users SET display_media_type = ? WHERE id = ?", chosenCode(call, {"0", "1"}), call.user());
    return ownRecord(call);
}

Value changeEmailNotificationsType(Call& call) {
    call.db.run("UPDATE users SET email_notifications_type = ? WHERE id = ?", chosenCode(call, {"0", "1", "2", "4"}),
                call.user());
    return ownRecord(call);
}

Value setKeyFrames(Call& call) {
    // Numbers out of range are pulled to the nearest bound, 0 to 1 and 25 to 10, and the answer
    // tells the client which number was kept.
    const int keyframes = toInt(clamped(call.number(0), 1, MOST_KEYFRAMES));
    call.db.run("UPDATE users SET keyframes = ? WHERE id = ?", keyframes, call.user());
    return keyframes;
}

} // namespace

void addProfileHandlers(Api& api) {
    api.method("Service_User.getUser", getUser);
    api.method("Service_Auth.changeInfo", changeInfo);
    api.method("Service_Auth.changePhone", changePhone);
    api.method("Service_Auth.changeColor", changeColor);
    api.method("Service_Auth.changeUserpic", changeUserpic);
    api.method("Service_Auth.changeDisplayMediaType", changeDisplayMediaType);
    api.method("Service_Auth.changeEmailNotificationsType", changeEmailNotificationsType);
    api.method("Service_Auth.setKeyFrames", setKeyFrames);
}

} // namespace qb::service
