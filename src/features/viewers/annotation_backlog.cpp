/*
 * Collects the changes that arrive between the navigator's question and its answer. `keep` makes a
 * `Keeper` and subscribes it to the channel and the messenger, and `release` unsubscribes and
 * drops it, so its existence is also the sign that keeping is on. `kept` must be read before the
 * release, as it is empty afterwards.
 */
#include "features/viewers/annotation_backlog.h"

#include "base/messenger.h"
#include "connections/channel.h"
#include "features/navigator/data_menu.h"
#include "model/events/service_status_event.h"

namespace qb {
namespace {

using Status = ServiceStatusEvent;

/// Hears what is kept, for as long as it keeps.
class Keeper : public Object {
public:
    std::vector<AnnotationBacklog::Item> kept;
};

Ref<Keeper>& keeper() {
    static Ref<Keeper> listening;
    return listening;
}

// `kept` returns a reference, so it needs a list that outlives the call even when there is no
// keeper.
const std::vector<AnnotationBacklog::Item>& nothing() {
    static const std::vector<AnnotationBacklog::Item> none;
    return none;
}

} // namespace

const std::vector<EventName<Value>>& AnnotationBacklog::pushes() {
    static const std::vector<EventName<Value>> names{Status::INCOMING_FRAME_DRAWING,
                                                     Status::INCOMING_FRAME_DRAWING_UNDO,
                                                     Status::CHANGE_NOTE,
                                                     Status::REMOVE_NOTE,
                                                     Status::CHANGE_ARROW,
                                                     Status::REMOVE_ARROW};
    return names;
}

void AnnotationBacklog::follow(DataMenu& navigator) {
    navigator.on(DataMenu::TASK_ASKED, &AnnotationBacklog::keep);
    navigator.on(DataMenu::TASK_ANSWERED, &AnnotationBacklog::release);
}

void AnnotationBacklog::stop() {
    release();
}

void AnnotationBacklog::keep() {
    // A second question before the answer goes on with the same list. A new keeper would lose what
    // was heard since the first.
    if (keeper())
        return;
    const Ref<Keeper> listening = make<Keeper>();
    keeper() = listening;
    // The handlers hold a plain pointer, so the keeper must be unsubscribed before it is
    // destroyed.
    Keeper* const own = listening.get();
    for (const EventName<Value>& name : pushes())
        Channel::on(name, own, [own, name](const Value& push) { own->kept.push_back(Push{name, push}); });
    Messenger::addEventListener(EventType::ADD_NOTE, own,
                                [own](const FrameNote& added) { own->kept.emplace_back(added); });
    Messenger::addEventListener(EventType::ADD_ARROW, own,
                                [own](const FrameArrow& added) { own->kept.emplace_back(added); });
}

void AnnotationBacklog::release() {
    // `keeper()` is empty from here on, while the local reference keeps the object alive until
    // both subscriptions are gone.
    const Ref<Keeper> listening = std::exchange(keeper(), nullptr);
    if (!listening)
        return;
    Channel::off(listening.get());
    Messenger::removeEventListeners(listening.get());
}

const std::vector<AnnotationBacklog::Item>& AnnotationBacklog::kept() {
    return keeper() ? keeper()->kept : nothing();
}

} // namespace qb
