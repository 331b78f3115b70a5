// The pictures of a sample clip as a client's video player shows them, read back from the client's screen.
#pragma once

#include "support/client.h"
#include "support/journey.h"
#include "support/sample_media.h"

#include <QImage>
#include <functional>
#include <string>

namespace qb::test {

/// The number that the picture of the clip shows.
inline int shownPicture(Client& client) {
    const Rect area = client.boundsOf(named("videoPlayer"));
    const QImage screen = readScreen(client);
    return pictureNumber([&](int x, int y) { return Color(screen.pixel(x, y) & 0xFFFFFF); }, area);
}

/// A seek is refused while the stream still seeks, so its button is pressed again until the picture shown is one
/// that `reached` takes.
inline void pressesUntil(Client& client, const Target& button, const std::function<bool(int)>& reached,
                         const std::string& what) {
    client.waitUntil(
        [&] {
            if (reached(shownPicture(client)))
                return true;
            client.click(button);
            return false;
        },
        what);
}

} // namespace qb::test
