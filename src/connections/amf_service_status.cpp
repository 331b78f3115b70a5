/*
 * Turns a status code into an alert with a text for the user. accepted passes a failed answer to
 * showStatus, which picks the text and remembers the window weakly, so that a further status is
 * dropped while that window is on stage.
 */
#include "connections/amf_service_status.h"

#include "base/messenger.h"
#include "model/events/event_type.h"
#include "ui/windows/alert.h"
#include "ui/windows/window.h"

namespace qb {

namespace {

using Code = AMFServiceStatusCode;

constexpr int ALERT_WIDTH = 260;
constexpr char UNREADABLE_ANSWER[] = "The server's answer could not be read.";

constexpr std::pair<unsigned, const char*> FIXED_TEXTS[] = {
    {Code::OK, "Ok"},
    {Code::INCORRECT_LOGIN, "Incorrect login or password"},
    {Code::SESSION_EXPIRED, "Your session has expired.\n Please login again."},
    {Code::NO_STRATUS_ID, "Calling user not connected to RTMFP service"},
    {Code::NO_PERMISSIONS, "You have no permissions for this action"},
};

Weak<Window> openAlert;

// A fixed text wins over the server's message, which is used only for codes not in the table; if
// that is empty too, the unreadable answer text stands in.
std::string textFor(unsigned statusCode, const std::string& message) {
    for (const auto& [code, text] : FIXED_TEXTS)
        if (code == statusCode)
            return text;
    return message.empty() ? UNREADABLE_ANSWER : message;
}

} // namespace

Ref<Window> AMFServiceStatus::showStatus(unsigned statusCode, const std::string& message) {
    if (openAlert && openAlert->stage())
        return nullptr;
    // The code is captured by value, because the handler runs after showStatus has returned.
    const auto onOk = [statusCode] {
        if (statusCode == Code::SESSION_EXPIRED)
            Messenger::dispatchEvent(EventType::RELOAD);
    };
    const Ref<Window> window = Alert::show(escaped(textFor(statusCode, message)), onOk, {.width = ALERT_WIDTH});
    openAlert = window;
    return window;
}

bool AMFServiceStatus::accepted(const AMFResult& answer) {
    if (!answer.ok())
        showStatus(answer.statusCode, answer.statusMessage);
    // The result does not depend on whether an alert could be shown.
    return answer.ok();
}

} // namespace qb
