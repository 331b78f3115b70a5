// The one fixture of the suite `SettingsJourney`, which several files share.
#pragma once

#include "journeys/navigation_steps.h"
#include "support/journey.h"
#include "support/sample_media.h"

#include <QImage>

namespace qb::test {

struct SettingsJourney : Journey, NavigationSteps {
    /// The clock texts of the header, such as "20:16 28 Dec, 2026".
    static std::vector<std::string> clockTexts(Client& client) {
        return {client.textOf(ofClass("TimeView").nth(1)), client.textOf(ofClass("TimeView").nth(2))};
    }

    /// Whether a good number of the text's pixels show in that colour.
    static bool writesIn(Client& client, const Target& text, Color color) {
        const Rect bounds = client.boundsOf(text);
        const QImage screen = readScreen(client);
        int inColor = 0;
        for (int y = toInt(bounds.y); y < toInt(bounds.y + bounds.height); ++y)
            for (int x = toInt(bounds.x); x < toInt(bounds.x + bounds.width); ++x)
                inColor += looksLike(screen.pixel(x, y) & 0xFFFFFF, color, 24) ? 1 : 0;
        return inColor > 20;
    }
};

} // namespace qb::test
