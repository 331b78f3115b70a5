#include "features/messenger/widgets/user_status_baloon_stack.h"

#include "base/clock.h"
#include "features/messenger/widgets/user_status_baloon.h"
#include "model/users/user.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

void UserStatusBaloonStack::add(const Ref<User>& user, bool online) {
    if (!user->userpic().empty())
        std::erase_if(_entries, [&](Entry& entry) {
            if (entry.user != user)
                return false;
            takeOff(entry);
            return true;
        });
    _entries.push_back({user, online, Clock::elapsed() + UserStatusBaloon::DELAY});
}

// Those that ran out behind the others go unseen. From the front back: every balloon is made down to the first that
// shows (one above it may still wait for its picture, which then comes in in front of it); the one just behind that
// stays made, its time running; those further back are records only.
void UserStatusBaloonStack::show() {
    const double now = Clock::elapsed();
    std::erase_if(_entries, [&](const Entry& entry) { return !entry.balloon && entry.until <= now; });
    bool shown = false;
    bool behindKept = false;
    const Entry* newer = nullptr;
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        if (!shown) {
            if (!entry->balloon)
                build(*entry, newer, now);
            shown = entry->balloon->visible();
        } else if (!behindKept) {
            behindKept = true;
        } else if (entry->balloon) {
            takeOff(*entry);
        }
        if (entry->balloon)
            newer = &*entry;
        entry->fresh = false;
    }
}

// A balloon lives until its time ends or a click, also once the contact list that made it is gone; only a later
// change of its user would end it sooner, and none comes then. One that waits for its picture comes in with it.
void UserStatusBaloonStack::release() {
    for (const Entry& entry : _entries)
        if (entry.balloon) {
            entry.balloon->cameIn = nullptr;
            entry.balloon->leaving = nullptr;
        }
    _entries.clear();
    _leaving = nullptr;
}

// It goes on the layer below the newer ones that are there, and below the one fading out, so that those pass over it.
// One that comes in now has its full time; one that takes the place of another what is left of its own.
void UserStatusBaloonStack::build(Entry& entry, const Entry* newer, double now) {
    entry.balloon = make<UserStatusBaloon>(entry.user, entry.online,
                                           entry.fresh ? UserStatusBaloon::SLIDES_IN : UserStatusBaloon::AT_ONCE,
                                           entry.fresh ? UserStatusBaloon::DELAY : entry.until - now);
    entry.balloon->cameIn = [this] { show(); };
    entry.balloon->leaving = [this, balloon = entry.balloon.get()] { onLeaving(*balloon); };
    const Ref<Sprite> layer = PopUpManager::layer();
    Ref<DisplayObject> over = newer ? Ref<DisplayObject>(newer->balloon) : nullptr;
    if (const auto leaving = _leaving.lock(); !over && leaving && leaving->parent() == layer.get())
        over = leaving;
    if (over && layer && entry.balloon->parent() == layer.get())
        layer->setChildIndex(entry.balloon, layer->getChildIndex(over));
}

void UserStatusBaloonStack::takeOff(Entry& entry) {
    if (const Ref<UserStatusBaloon> balloon = std::exchange(entry.balloon, nullptr)) {
        balloon->cameIn = nullptr;
        balloon->leaving = nullptr;
        PopUpManager::removePopUp(balloon);
    }
}

// It fades out on its own; the one behind it comes to the front.
void UserStatusBaloonStack::onLeaving(const UserStatusBaloon& balloon) {
    const auto found =
        std::ranges::find_if(_entries, [&](const Entry& entry) { return entry.balloon.get() == &balloon; });
    if (found == _entries.end())
        return;
    found->balloon->cameIn = nullptr;
    found->balloon->leaving = nullptr;
    _leaving = found->balloon;
    _entries.erase(found);
    show();
}

} // namespace qb
