/*
 * Wraps the notification service for the features. Each operation goes through the local call,
 * which fetches the present service anew and silently does nothing if there is none, so callers
 * need no check of their own. send puts the user's id in front of the arguments.
 */
#include "connections/channel.h"

#include "model/places/place.h"
#include "model/users/user_info.h"

namespace qb {

static void call(const std::string& operation, const std::vector<Value>& arguments) {
    if (const Ref<RTMPService> service = ServiceManager::rtmpService())
        service->call(operation, {}, {}, arguments);
}

RTMPRelayMessage::RTMPRelayMessage(const Value& record)
    : type(record["type"].text()), from(record["from"].toId()), data(record["data"]) {}

bool Channel::isUp() {
    const Ref<RTMPService> service = ServiceManager::rtmpService();
    return service && service->linkUp();
}

void Channel::send(const std::string& operation, std::vector<Value> furtherArguments) {
    // For user 7, setFlag on place 42 thus sends "7", "42", the item type's word and the flag.
    furtherArguments.insert(furtherArguments.begin(), std::to_string(UserInfo::userId()));
    call(operation, furtherArguments);
}

void Channel::notifyOthers(const std::string& type, const std::vector<Id>& recipients, const Value& data) {
    // Does not go through send, since the user's id travels here as a value and not as text.
    call(RTMPServiceMethod::NOTIFY_OTHERS, {UserInfo::userId(), type, recipients, data});
}

void Channel::feedDelete(const Place& place, const std::vector<std::string>& colors) {
    std::vector<Value> arguments{std::to_string(place.id), wireWord(place.itemType)};
    // The colours form one list argument, left out when there are none: the operation then has
    // three arguments with the user's id, otherwise four.
    if (!colors.empty())
        arguments.emplace_back(colors);
    send(RTMPServiceMethod::DELETE_FEED, arguments);
}

const std::vector<std::string>& Channel::seenFileColors() {
    static const std::vector<std::string> colors{"blue", "orange"};
    return colors;
}

void Channel::setFlag(const Place& place, bool flag) {
    send(RTMPServiceMethod::SET_FLAG, {std::to_string(place.id), wireWord(place.itemType), flag});
}

} // namespace qb
