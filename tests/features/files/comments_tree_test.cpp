#include "features/files/comments/comment_view.h"
#include "features/files/comments/comments_tree.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "support/ui_fixture.h"
#include "ui/core/text_field.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

const std::string LONG_TEXT = "The colour bars run too far to the right and the sound starts a little late, so please "
                              "look at both before the next round of changes goes out to the team.";

/// A version's own comments as its owner sees them, with the form and the hint over the list.
class CommentsTreeLayout : public test::UiFixture {
protected:
    Ref<CommentsTree> treeOf(const std::vector<std::string>& texts) {
        Comments comments;
        for (int index = 0; const std::string& text : texts)
            comments.push_back(make<Comment>(Value::record({{"id", ++index}, {"name", text}, {"frame_number", 1}})));
        return add<CommentsTree>(version, Weak<CommentView>(), std::move(comments));
    }

    static Ref<TextField> textOf(const Ref<CommentView>& view) {
        for (const Ref<TextField>& field : findAll<TextField>())
            if (field->parent() == view.get() && field->text() == view->data()->name)
                return field;
        throw std::runtime_error("no text for " + view->data()->name);
    }

    /// On the stage.
    static double firstLineEnd(const Ref<CommentView>& view) {
        const Ref<TextField> text = textOf(view);
        const TextLineMetrics first = text->getLineMetrics(0);
        return text->localToGlobal({first.x + first.width, 0}).x;
    }

    Ref<Task> task = make<Task>(Value::record({{"id", 1}, {"name", "clip.mp4"}, {"role", "owner"}}));
    Ref<Subtask> version = [this] {
        const auto made = make<Subtask>(Value::record({{"id", 2}}));
        made->task = task;
        return made;
    }();
};

// From the narrowest page, with both columns open beside the least window, to a wide one, the first comment's text
// wraps before the hint that lies over its row; a short one, and the rows below, keep the whole width.
TEST_F(CommentsTreeLayout, TheFirstCommentsTextStopsShortOfTheHint) {
    for (const double width : {560.0, 790.0, 1200.0}) {
        const Ref<CommentsTree> tree = treeOf({LONG_TEXT, "Short.", LONG_TEXT});
        tree->setWidth(width);
        ASSERT_TRUE(tree->hint()->visible());
        const std::vector<Ref<CommentView>>& views = tree->comments();
        const double hintLeft = tree->hint()->getBounds(nullptr).x;
        EXPECT_LE(firstLineEnd(views[0]), hintLeft) << width;
        EXPECT_GT(textOf(views[0])->numLines(), 1) << width;
        EXPECT_EQ(textOf(views[2])->width(), views[2]->width() - CommentView::INFO_WIDTH - CommentView::TEXT_GAP)
            << width;
        EXPECT_GT(firstLineEnd(views[2]), hintLeft) << width;
        tree->removeFromParent();

        const Ref<CommentsTree> quiet = treeOf({"Short.", LONG_TEXT});
        quiet->setWidth(width);
        const Ref<CommentView> first = quiet->comments()[0];
        EXPECT_EQ(textOf(first)->width(), first->width() - CommentView::INFO_WIDTH - CommentView::TEXT_GAP) << width;
        quiet->removeFromParent();
    }
}

// The hint hides while the page is scrolled; the text stays as it was wrapped, and the page does not jump.
TEST_F(CommentsTreeLayout, ScrollingAwayTheHintKeepsTheRowAsItIs) {
    const Ref<CommentsTree> tree = treeOf({LONG_TEXT});
    tree->setWidth(790);
    const double height = tree->height();
    tree->setShowScrollMessage(false);
    tree->setWidth(790);
    EXPECT_FALSE(tree->hint()->visible());
    EXPECT_EQ(tree->height(), height);
}

} // namespace
} // namespace qb
