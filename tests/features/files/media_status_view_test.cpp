/*
 * Puts media status views on a fixture scene, steps them through status numbers, and checks the
 * message, ring, retry button and height that result.
 */
#include "features/files/page/media_status_view.h"
#include "support/ui_fixture.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/controls/icon_button.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

using MediaStatusViewTest = test::UiFixture;

TEST_F(MediaStatusViewTest, EachStatusShowsItsMessageWithOneRingOrOneRetry) {
    struct Case {
        std::vector<unsigned> statuses;
        const char* message;
        bool ring;
        bool retry;
    };
    // Only the last status of a list is judged. Status 1 ends in a ring, so {1, 13} must trade
    // that ring for a retry button, and {4, 1} must end with no retry left.
    const Case cases[] = {
        {{2}, MediaStatusView::ENCODING, true, false},    {{9}, MediaStatusView::ENCODING, true, false},
        {{0}, MediaStatusView::ENCODED, false, false},    {{4, 7}, MediaStatusView::FAILED, false, true},
        {{4, 1}, MediaStatusView::ENCODING, true, false}, {{1, 13}, MediaStatusView::FAILED, false, true}};
    for (const Case& c : cases) {
        // The constructor already takes the first status and the loop sets it again, so repeating
        // a status must not add a second ring or button.
        const auto view = add<MediaStatusView>(c.statuses.front(), 5);
        for (const unsigned status : c.statuses)
            view->setStatus(status);
        const std::string label = concat("after status ", c.statuses.back());
        EXPECT_EQ(view->message()->text(), c.message) << label;
        EXPECT_EQ(view->message()->color(), c.retry ? MediaStatusView::FAILED_COLOR : MediaStatusView::TEXT_COLOR);
        EXPECT_EQ(static_cast<bool>(view->ring()), c.ring) << label;
        EXPECT_EQ(static_cast<bool>(view->retryButton()), c.retry) << label;
        // Counting over the whole scene also finds a leftover that the view's own accessors no
        // longer know. This is why each round takes its view off.
        EXPECT_EQ(findAll<BusyRingMc>().size(), c.ring ? 1u : 0u) << label;
        EXPECT_EQ(findAll<IconButton>().size(), c.retry ? 1u : 0u) << label;
        EXPECT_EQ(view->subText()->parent() == view.get(), c.retry) << label;
        view->remove();
        scene().removeChild(view);
    }
}

TEST_F(MediaStatusViewTest, AMissingMediaTakesMoreRoomAndTheNoteFitsBelowTheRetry) {
    const auto missing = add<MediaStatusView>(3);
    missing->setWidth(600);
    EXPECT_EQ(missing->height(), MediaStatusView::MISSING_HEIGHT);
    const auto encoding = add<MediaStatusView>(2);
    EXPECT_EQ(encoding->height(), MediaStatusView::HEIGHT);
    encoding->remove();
    scene().removeChild(encoding);

    // At 600 wide the note fit the fixed height; the same view is now narrowed, so its height must
    // follow a later change of width.
    missing->setWidth(200);
    EXPECT_GT(missing->height(), MediaStatusView::MISSING_HEIGHT) << "a narrow view grows to fit its note";
    const Ref<TextField>& note = missing->subText();
    EXPECT_GT(note->y(), missing->retryButton()->y() + missing->retryButton()->height());
    EXPECT_LE(note->y() + note->height(), missing->height());
    screenshot("media-status-failed");
}

} // namespace
} // namespace qb
