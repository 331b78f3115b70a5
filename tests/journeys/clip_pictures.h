// The pictures of a sample clip as a client's video player shows them, read back from the client's screen.
#pragma once

#include "support/client.h"
#include "support/journey.h"
#include "support/sample_media.h"

#include <QImage>
#include <chrono>
#include <functional>
#include <string>

namespace qb::test {

/// The number that the picture of the clip shows.
inline int shownPicture(Client& client) {
    const Rect area = client.boundsOf(named("videoPlayer"));
    const QImage screen = readScreen(client);
    return pictureNumber([&](int x, int y) { return Color(screen.pixel(x, y) & 0xFFFFFF); }, area);
}

/// Clicks the scrub strip at that share of the clip and waits for the picture of a seek point there, a multiple of
/// `step` later than a tenth of the clip before that share, which it gives.
inline int seekFar(Client& client, const Clip& clip, double share, int step = 1) {
    client.click(named("strip").at(share, 0.5));
    int far = 0;
    client.waitUntil(
        [&] {
            far = shownPicture(client);
            return far % step == 0 && far > clip.fps * clip.seconds * (share - 0.1);
        },
        "the picture of the far seek point");
    return far;
}

/// A seek is refused while the stream still seeks, which it may do for a moment after its picture shows, so its
/// button is pressed again until the picture shown is one that `reached` takes. A press that is taken shows its
/// picture a moment later, and the button is pressed again only once it has had that moment: pressed on meanwhile, a
/// step would be taken twice and run past the picture waited for.
inline void pressesUntil(Client& client, const Target& button, const std::function<bool(int)>& reached,
                         const std::string& what) {
    constexpr auto TAKEN_SHOWS_WITHIN = std::chrono::seconds(2);
    client.waitUntil(
        [&] {
            const int before = shownPicture(client);
            if (reached(before))
                return true;
            client.click(button);
            const auto patience = std::chrono::steady_clock::now() + TAKEN_SHOWS_WITHIN;
            while (shownPicture(client) == before && std::chrono::steady_clock::now() < patience)
                client.run("wait 20");
            return false;
        },
        what);
}

} // namespace qb::test
