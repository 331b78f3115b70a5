// The one fixture of the suite `FilesJourney`, which several files share.
#pragma once

#include "features/files/comments/comments_tree.h"
#include "journeys/navigation_steps.h"
#include "service/store/database.h"
#include "service/store/marks.h"
#include "support/journey.h"
#include "support/sample_media.h"

#include <QImage>

namespace qb::test {

struct FilesJourney : Journey, NavigationSteps {
    Team team = service.addTeam();
    /// Bob's, so that Ann is no participant yet.
    TestFile brief = service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 4));

    static void post(Client& client, const std::string& text) {
        client.click(named("comment"));
        client.type(text);
        client.click("Post");
        client.sees(text);
    }

    /// Whether the letters of a text show in that colour, and in no colour of the other.
    static bool writesIn(Client& client, const Target& text, Color color, Color other) {
        const Rect bounds = client.boundsOf(text);
        const QImage screen = readScreen(client);
        int inColor = 0;
        for (int y = toInt(bounds.y); y < toInt(bounds.y + bounds.height); ++y)
            for (int x = toInt(bounds.x); x < toInt(bounds.x + bounds.width); ++x) {
                const Color pixel = screen.pixel(x, y) & 0xFFFFFF;
                if (looksLike(pixel, other, 12))
                    return false;
                inColor += looksLike(pixel, color, 12) ? 1 : 0;
            }
        return inColor > 20;
    }

    static void seesHintIn(Client& client, Color color, Color other) {
        client.sees(exactly(CommentsTree::SCROLL_HINT));
        client.waitUntil([&] { return writesIn(client, exactly(CommentsTree::SCROLL_HINT), color, other); },
                         "the hint's colour");
    }

    bool isChanged(const TestUser& user) { return service::marksOf(service.db(), user.id, brief.task).isChanged; }

    bool hasNewComments(const TestUser& user) {
        return service::marksOf(service.db(), user.id, brief.task).hasNewComments;
    }
};

} // namespace qb::test
