/*
 * Keeps each sound as a short score of tones in a table and renders it on request. getSound looks
 * the name up, has synthesize turn the score into samples at Sound::RATE, and wraps them in a new
 * Sound, so repeated calls repeat the work.
 */
#include "ui/assets/sound_assets.h"

#include "platform/media/sound.h"
#include "ui/assets/synthesizer.h"

namespace qb {

namespace {

constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880, C6 = 1046.5, E6 = 1318.5;

constexpr Tone bell(double hertz, double start, double length = 0.6) {
    return {Timbre::BELL, hertz, start, length, 0.25};
}

constexpr Tone line(double hertz, double start, double length) {
    return {Timbre::SIGNAL, hertz, start, length, 0.12};
}

constexpr Tone CHIME[] = {bell(A5, 0, 0.35), bell(E6, 0.09)};
// The last bell ends at 1.25 + 0.9 = 2.15 s, which leaves 0.85 s of silence in the 3 s of its
// recipe.
constexpr Tone MELODY[] = {bell(E5, 0),   bell(G5, 0.15), bell(C6, 0.3), bell(G5, 0.45),
                           bell(E5, 0.8), bell(G5, 0.95), bell(C6, 1.1), bell(E6, 1.25, 0.9)};
// Both lines sound at once, for 1.2 s of a 4 s loop.
constexpr Tone RINGING_TONE[] = {line(440, 0, 1.2), line(480, 0, 1.2)};
constexpr Tone BUSY_TONE[] = {line(480, 0, 0.45), line(620, 0, 0.45)};
constexpr Tone FALLING_BELLS[] = {bell(G5, 0, 0.4), bell(C5, 0.16)};
constexpr Tone FALLING_BEEPS[] = {line(620, 0, 0.12), line(520, 0.16, 0.12), line(415, 0.32, 0.2)};

struct Recipe {
    std::string_view name;
    // Views the constant arrays above, which live as long as the program.
    std::span<const Tone> score;
    /// With the pause that a looped sound makes before it starts again.
    double seconds;
};

constexpr Recipe RECIPES[] = {
    {SoundAssets::NEW_MESSAGE, CHIME, 0.7},
    {SoundAssets::PHONE_RING, MELODY, 3},
    {SoundAssets::OUTGOING_PHONE_RING, RINGING_TONE, 4},
    {SoundAssets::USER_BUSY, BUSY_TONE, 0.9},
    {SoundAssets::USER_HUGNUP, FALLING_BELLS, 0.8},
    {SoundAssets::HUNGNUP, FALLING_BEEPS, 0.55},
};

} // namespace

Ref<Sound> SoundAssets::getSound(std::string_view name) {
    for (const Recipe& recipe : RECIPES)
        if (recipe.name == name)
            return make<Sound>(std::string(name), synthesize(recipe.score, recipe.seconds, Sound::RATE));
    return nullptr;
}

} // namespace qb
