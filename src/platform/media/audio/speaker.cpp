/*
 * Runs one thread that lets the device pull mixed blocks through fill. Adding a source starts the
 * thread if it is not running, and fill itself asks it to stop after a while without sources. The
 * mutex is held for a whole block, which is why a removed source or listener is not called again.
 */
#include "platform/media/audio/speaker.h"

#include "base/lists.h"
#include "platform/media/audio/silent_speaker.h"

#include <QCoreApplication>

#include <algorithm>

namespace qb {

namespace {

constexpr double IDLE_SECONDS_BEFORE_CLOSING = 2;

} // namespace

Speaker& Speaker::instance() {
    static Speaker speaker;
    return speaker;
}

Speaker::Speaker() {
    // The device is Qt's, and has to be closed before Qt goes.
    qAddPostRoutine([] { instance().close(); });
}

Speaker::~Speaker() {
    close();
}

void Speaker::add(SoundSource& source) {
    std::unique_lock lock(_mutex);
    addOnce(_sources, &source);
    // A stop source without a state means that the thread was not started yet; a requested stop
    // means that it is ending.
    const bool isOpen = _stop.stop_possible() && !_stop.stop_requested();
    // Reopening joins the thread, which may be waiting for this mutex in fill, so keeping the lock
    // would deadlock.
    lock.unlock();
    if (!isOpen)
        reopen();
}

void Speaker::remove(SoundSource& source) {
    std::lock_guard lock(_mutex);
    std::erase(_sources, &source);
}

void Speaker::addListener(SpeakerListener& listener) {
    std::lock_guard lock(_mutex);
    _listeners.push_back(&listener);
}

void Speaker::removeListener(SpeakerListener& listener) {
    std::lock_guard lock(_mutex);
    std::erase(_listeners, &listener);
}

void Speaker::reopen() {
    close();
    if (!_sources.empty())
        open();
}

void Speaker::open() {
    _stop = {};
    // A device's run returns on a stop or when the device fails. After a failure the silent
    // speaker carries on; after a stop it returns at once.
    _thread = std::thread([this, device = Devices::current().speaker(), stop = _stop.get_token()] {
        const auto mix = std::bind_front(&Speaker::fill, this);
        if (device)
            device->run(stop, mix);
        SilentSpeaker().run(stop, mix);
    });
}

void Speaker::close() {
    _stop.request_stop();
    if (_thread.joinable())
        _thread.join();
}

void Speaker::fill(std::span<float> block, Instant heardAt) {
    std::ranges::fill(block, 0.f);
    std::lock_guard lock(_mutex);
    for (SoundSource* source : _sources)
        source->mixInto(block, heardAt);
    // Clamped after all sources are added, and before the listeners, so they hear what the device
    // gets.
    for (float& sample : block)
        sample = std::clamp(sample, -1.f, 1.f);
    for (SpeakerListener* listener : _listeners)
        listener->hear(block, heardAt);

    // Runs under the same lock as the check in add, so a new source either prevents the stop or
    // sees it and reopens. The thread cannot join itself; the next close does that.
    if (!_sources.empty())
        _lastUse = heardAt;
    else if (secondsBetween(_lastUse, heardAt) > IDLE_SECONDS_BEFORE_CLOSING)
        _stop.request_stop();
}

} // namespace qb
