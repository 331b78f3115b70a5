// The page of a file: its comments, who takes part, and what the others see of them.
#include "features/files/comments/comments_tree.h"
#include "features/files/page/blog.h"
#include "journeys/files_journey.h"
#include "model/places/company_entity.h"
#include "service/store/database.h"
#include "support/sample_media.h"
#include "support/service_client.h"

#include <QImage>

namespace qb::test {
namespace {

TEST_F(FilesJourney, ACommentShowsAtOnceOnTheOpenPageAndMarksTheFileForThoseElsewhere) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    post(ann, "First note");
    bob.sees("First note");
    // The circle marks a change for those who are elsewhere; Bob has the file open, so it must not
    // appear.
    bob.seesNo(ofClass("CircleShape").near("brief.pdf"));
    // Two marks are kept for each user: opening the file clears isChanged, while hasNewComments
    // stays until the comments are scrolled to. The store learns of it after the page shows it,
    // hence the wait.
    bob.waitUntil([&] { return !isChanged(team.b); }, "the open file counts as seen");
    EXPECT_TRUE(hasNewComments(team.b)) << "the comment waits until Bob scrolls to it";

    // Bob leaves the file, so that the next comment reaches him while he is elsewhere.
    bob.click(exactly("Launch"));
    ann.wheel(named("comment"), 10);
    post(ann, "Second note");
    // The mark climbs from the file to the project and the workspace that hold it, and all three
    // must lose it again below.
    for (const char* place : {"brief.pdf", "Launch", "Studio"})
        bob.seesColor(ofClass("CircleShape").near(place), CompanyEntity::CHANGE_COLOR, 40);
    bob.screenshot("files-journey-marked");
    bob.click(exactly("brief.pdf"));
    bob.wheel(named("comment"), 10);
    bob.sees("Second note");
    for (const char* place : {"brief.pdf", "Launch", "Studio"})
        bob.seesNo(ofClass("CircleShape").near(place));
    bob.waitUntil([&] { return !hasNewComments(team.b); }, "the comments scrolled to count as seen");
}

TEST_F(FilesJourney, ACommentJoinsItsAuthorToTheParticipantsAndIsSeenOnceScrolledTo) {
    Client& ann = signIn(team.a);
    openFile(ann, "brief.pdf");
    // The fixture adds the file in Bob's name, so he is the only participant until Ann writes.
    EXPECT_EQ(ann.textOf(named("participants")), "Participants: Bob");
    post(ann, "The logo needs more room");
    ann.waitUntil([&] { return ann.textOf(named("participants")) == "Participants: Bob, Ann"; }, "Ann takes part");
    ann.screenshot("file-page-commented");

    Client& bob = signIn(team.b);
    // A low window keeps the comments below the fold. If they fitted on the page, there would be
    // nothing to scroll to and no hint.
    bob.resize(1000, 560);
    openFile(bob, "brief.pdf");
    // The hint shows in either case; only its colour tells unseen comments from seen ones, so each
    // check also rules out the other colour.
    seesHintIn(bob, CommentsTree::UNSEEN_HINT_COLOR, CommentsTree::SEEN_HINT_COLOR);
    EXPECT_TRUE(hasNewComments(team.b));
    bob.wheel(named("comment"), 10);
    bob.sees("The logo needs more room");
    bob.seesNo(exactly(CommentsTree::SCROLL_HINT));
    bob.waitUntil([&] { return !hasNewComments(team.b); }, "the comments count as seen");
    // Scrolling back up puts the comments out of view again, and the hint returns in the colour
    // for seen ones.
    bob.wheel(named("comment"), -10);
    seesHintIn(bob, CommentsTree::SEEN_HINT_COLOR, CommentsTree::UNSEEN_HINT_COLOR);
    EXPECT_FALSE(hasNewComments(team.a)) << "her own comment is no news to Ann";
}

TEST_F(FilesJourney, ACommentOnADocumentNamesItsPageAndLeadsThere) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    ann.click(tip("Next page"));
    ann.click(tip("Next page"));
    // Two steps from page 1 lead to page 3, within the document's four. The comment takes the page
    // that is open when it is posted, so this must show first.
    ann.sees(exactly("3").in("inputFrame"));
    post(ann, "Is the chart up to date?");
    bob.sees("Is the chart up to date?");
    // The comment alone does not turn Bob's page; he stays on 1 until he clicks the link.
    bob.sees(exactly("1").in("inputFrame"));
    bob.wheel(named("comment"), 10);
    bob.sees(exactly("page - 3").near("Ann"));
    bob.hover(exactly("page - 3"));
    bob.sees(tip("Go to page"));
    bob.click(exactly("page - 3"));
    // The link lies among the comments, so Bob scrolls back up to read the page number.
    bob.wheel(named("comment"), -10);
    bob.sees(exactly("3").in("inputFrame"));
    bob.screenshot("files-comment-page");
}

// A comment that lands after the page was scrolled stands below the fold, as it would for a person, who scrolls again.
void scrollUntilSeen(Client& client, const std::string& text) {
    // The condition itself scrolls, so each try wheels again before it counts. A single scroll
    // beforehand would miss a comment that arrives later.
    client.waitUntil(
        [&] {
            client.wheel(named("comment"), 10);
            return client.count(exactly(text)) > 0;
        },
        "\"" + text + "\" scrolled into view");
}

// A reply comes at once at the end of the thread; the page made afresh shows it under the comment that it answers.
TEST_F(FilesJourney, AReplyShowsAtOnceAndUnderItsCommentOnceTheFileIsOpenedAgain) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openFile(ann, "brief.pdf");
    openFile(bob, "brief.pdf");
    post(ann, "Too dark");
    bob.sees("Too dark");
    // Ann's comment is the only one so far, so the highest id is hers.
    const Id answered = service.db().id("SELECT max(id) FROM comments");
    // The third member replies straight through the service and needs no client, which leaves Ann
    // and Bob as mere onlookers.
    ServiceClient(service, team.c).data("Service_Task.addComment", {brief.version, answered, "Brighter now", 0, 1});
    for (Client* client : {&ann, &bob})
        scrollUntilSeen(*client, "Brighter now");

    bob.click(tip("Back to Files"));
    bob.click(exactly("brief.pdf").in("ThumbButton"));
    bob.sees(named("filePage"));
    scrollUntilSeen(bob, "Brighter now");
    // Exactly one, since scrollUntilSeen is content with any number above zero and would pass a
    // reply shown twice.
    EXPECT_EQ(bob.count(exactly("Brighter now")), 1);
    // A reply is indented, so its author's name begins further right than that of the comment it
    // answers.
    EXPECT_GT(bob.boundsOf(exactly("Cat")).x, bob.boundsOf(exactly("Ann").near("Too dark")).x)
        << "the reply stands under its comment";
    bob.screenshot("files-reply");
}

// The page asks first; once the service has deleted the file, the page gives way to the project, for both.
TEST_F(FilesJourney, AFileDeletedFromItsPageGoesBackToTheProjectAndLeavesTheOthers) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(bob, "Launch");
    bob.sees(exactly("brief.pdf").in("ThumbButton"));
    openFile(ann, "brief.pdf");

    ann.click(tip("Trash"));
    ann.sees(Blog::DELETE_QUESTION);
    // Cancelling has to leave both the page and the file as they were, so it is tried before the
    // real deletion.
    ann.click("Cancel");
    ann.seesNo(Blog::DELETE_QUESTION);
    ann.sees(named("filePage"));

    ann.click(tip("Trash"));
    ann.click("OK");
    // Ann is led away from the page without a click of her own.
    ann.seesNo(named("filePage"));
    ann.sees(exactly("FILES").in("ThumbsGallery"));
    ann.seesNo(exactly("brief.pdf").in("ThumbButton"));
    bob.seesNo(exactly("brief.pdf").in("ThumbButton"));
    // The row in the store must be gone too, not just the thumbnails on both screens.
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE id = ?", brief.task));
}

} // namespace
} // namespace qb::test
