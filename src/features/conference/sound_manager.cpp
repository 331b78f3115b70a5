/*
 * Keeps one list of the playing channels for the whole program, so that a sound can be found again
 * by its handle; a channel leaves it on completion or when stopped.
 */
#include "features/conference/sound_manager.h"

#include "base/lists.h"
#include "platform/media/sound.h"

namespace qb {

namespace {

std::vector<Ref<SoundChannel>>& channels() {
    static std::vector<Ref<SoundChannel>> playing;
    return playing;
}

void onComplete(Event& event) {
    removeFirst(channels(), event.target<SoundChannel>());
}

} // namespace

Ref<Sound> SoundManager::play(std::string_view name, bool loop) {
    const Ref<Sound> sound = SoundAssets::getSound(name);
    if (sound)
        channels()
            .emplace_back(loop ? sound->playLooped() : sound->play())
            ->on(SoundChannel::SOUND_COMPLETE, &onComplete);
    return sound;
}

double SoundManager::stop(const Ref<Sound>& sound) {
    const auto channel = findFirst(channels(), [&](const auto& playing) { return playing->sound() == sound; });
    if (!channel)
        return 0;
    const double position = channel->position();
    channel->stop();
    removeFirst(channels(), channel);
    return position;
}

void SoundManager::stopAllSounds() {
    // The list is emptied first: should a stop bring on a completion, `onComplete` edits the new
    // list and not the one being walked.
    for (const auto& channel : std::exchange(channels(), {}))
        channel->stop();
}

} // namespace qb
