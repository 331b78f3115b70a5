/*
 * Drives the file page, Blog, by clicks, keys and wheel against a service process, and checks the
 * views, the model and the stored rows. Two fixtures prepare it: FilePage signs in over AMF and
 * fetches its task, while FileVersions builds a task with two versions by hand and shows them in
 * real annotated viewers. Member initialisers and constructors fill the service first; a test then
 * installs viewers or changes rows, and calls open() after that, because the page is built from
 * what exists at that moment. Input that leads to a remote call or an animation is followed by
 * settle() and finishTweens() before results are read. Media viewers, windows and the AMF service
 * are shared by the whole process, so both TearDown methods reset them.
 */
#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/files/comments/add_comment_form.h"
#include "features/files/comments/comment_view.h"
#include "features/files/comments/comments_tree.h"
#include "features/files/file_page_events.h"
#include "features/files/media_viewer.h"
#include "features/files/media_viewers.h"
#include "features/files/page/blog.h"
#include "features/files/page/blog_cap.h"
#include "features/files/page/blog_content.h"
#include "features/files/page/blog_sub_content.h"
#include "features/files/page/file_info_view.h"
#include "features/files/page/media_status_view.h"
#include "features/files/page/media_upload_view.h"
#include "features/files/page/task_title.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/transfers/upload.h"
#include "features/transfers/uploader.h"
#include "features/viewers/annotated_viewers.h"
#include "features/viewers/annotation_exchange.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/image/drawable_image.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/workplace/workplace.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/utils/data_utils.h"
#include "platform/system/deployment.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/customized_dg_text_input.h"
#include "ui/core/text_field.h"
#include "ui/kit/toggle_menu.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// Pages that a document viewer would show, for the comments to turn.
class FakeDocumentViewer : public MediaViewer {
public:
    // Declares that positions are pages, which is why the comments' labels read "page - 3".
    Frames frames() const override { return Frames::PAGES; }
    int currentFrame() const override { return page; }
    void toFrame(int index) override { page = index; }
    void setDrawEnable(bool enabled) override { drawing = enabled; }
    // Plays the user turning a page: the new index is announced to listeners, whereas toFrame(),
    // the way in for a comment that seeks, just stores it.
    void turnTo(int index) {
        page = index;
        dispatchEvent(EventType::CURRENT_FRAME_CHANGED);
    }

    // Counted from 0, while a comment's frame_number counts from 1: a comment posted at page 2 is
    // stored with 3, and seeking to it sets 2 again.
    int page = 0;
    // Starts as true, so finding it false proves that the page has called setDrawEnable(false).
    bool drawing = true;

protected:
    // No content is loaded that could give a size, so one is set here. At 300 it is as tall as the
    // lowest pages the tests open, which leaves the comments below the fold.
    void build() override { setSize(400, 300); }
};

/// Holds the module tabs, so that the comments find the page in FILES.
class TabsOnly : public Workplace {
public:
    TabsOnly() : tabs(make<ModulesTabulator>()) {}
    // Resigns in this destructor because the tabs are still alive here; members are destroyed only
    // after its body has run.
    ~TabsOnly() { resign(); }

    Ref<OperatingMenu> operatingMenu() const override { return nullptr; }
    Ref<ModulesTabulator> tabulator() const override { return tabs; }
    Ref<LiveMessenger> liveMessenger() const override { return nullptr; }
    Ref<TimeView> timeViewLocal() const override { return nullptr; }
    void openContactUsers() override {}

    const Ref<ModulesTabulator> tabs;
};

/// A file of three pages with a comment and its reply, opened by one of the team in the real service.
class FilePage : public test::UiFixture {
protected:
    // The members below are initialised before this body runs, so the service is up and holds the
    // file by now. The deployment has to be made current before Hosts is configured from it, and
    // both come before the AMF service is set up.
    FilePage() {
        Deployment::setCurrent(Deployment::load(LocalFile(service.deploymentPath())));
        Hosts::config(Deployment::current());
        ServiceManager::initService(Services::AMF);
        // A reply to the reply, which gives the tree a third level: "Too dark", then "Brighter
        // now", then "Agreed". PushedRepliesFindTheirCommentAtAnyDepth counts on it.
        service.addComment(reply, team.c, "Agreed", 2);
    }

    // Some tests never open the page, hence the check for null. The page closes first, while the
    // viewers, the windows and the service it may use are still there, and the base fixture goes
    // last.
    void TearDown() override {
        if (page)
            page->close();
        MediaViewers::clear();
        WindowManager::removeAllWindows();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() { test::finishRemoteCalls(); }

    // Queues the three calls in the order the service needs them, login first, and lets settle()
    // carry them out. It returns void because ASSERT_TRUE can be used only in such a function. A
    // small height puts the comments out of view, for the tests about scrolling.
    void open(const test::TestUser& user, double height = 700) {
        amfService().addRequest(AMFServiceMethod::LOGIN, {}, {}, user.email, user.password);
        amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                                [](const AMFResult& answer) { DataBase::setData(answer.data); }, {});
        amfService().addRequest(
            AMFServiceMethod::GET_TASK, [this](const AMFResult& answer) { task = answer.data.as<Task>(); }, {},
            file.task);
        settle();
        ASSERT_TRUE(task);
        // A version needs its link back to the task before the page is built from them.
        DataUtils::setParents(task->versions, task);
        page = add<Blog>(task);
        page->setSize(900, height);
        page->activate();
        finishTweens();
    }

    // The file has a single version here, so its block is the one at index 0.
    Ref<BlogSubContent> block() const { return page->content()->subs().at(0); }
    Ref<CommentsTree> tree() const { return block()->tree(); }
    // Needs a top form, so it is not for pages opened by a viewer, whose tree has none. The field
    // is found by its child name "comment".
    Ref<CustomizedDGTextInput> input() const {
        return tree()->topForm()->getChildByName("comment").as<CustomizedDGTextInput>();
    }
    // Gives the top level alone, in the order shown; replies sit in the tree of the comment they
    // answer and are left out.
    std::vector<std::string> commentTexts() const {
        std::vector<std::string> texts;
        for (const Ref<CommentView>& view : tree()->comments())
            texts.push_back(view->data()->name);
        return texts;
    }
    void typeComment(const std::string& text) {
        click(input());
        type(text);
    }

    // The order of these members matters: each initialiser uses ones above it, from the running
    // service to the team, the file and its comments. They are destroyed in reverse, so the page
    // and the task go before the service.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::TemporaryFolder folder;
    test::TestFile file = service.addFile(team.project, team.a, test::makePdf(folder / "brief.pdf"));
    // The last argument is the page counted from 1, so this comment belongs to the viewer's index
    // 2.
    Id first = service.addComment(file.version, team.b, "Too dark", 3);
    // Passing a comment's id where the line above passes the version's makes this a reply.
    Id reply = service.addComment(first, team.a, "Brighter now", 3);
    Ref<Task> task;
    Ref<Blog> page;
};

// Follows one comment from the keys to the row in the database. Lines are trimmed and empty ones
// dropped: "  Check the", an empty line, "   margins   " and "here" end as "Check
// the\nmargins\nhere".
TEST_F(FilePage, ACommentIsCleanedSentAtTheViewersPageAndJoinsTheListAndTheParticipants) {
    MediaViewers::install([](const Ref<File>&, const Ref<Task>&) { return make<FakeDocumentViewer>(); });
    open(team.c);
    const Ref<FakeDocumentViewer> viewer = block()->media().as<FakeDocumentViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_THAT(commentTexts(), ElementsAre("Too dark"));
    ASSERT_TRUE(tree()->comments()[0]->tree());
    EXPECT_EQ(tree()->comments()[0]->tree()->comments().at(0)->data()->name, "Brighter now");
    EXPECT_FALSE(task->hasNewComments) << "replies that were there before are no news";
    EXPECT_EQ(tree()->hint()->color(), CommentsTree::SEEN_HINT_COLOR);

    // The index 2 is announced before the comment is typed, and comes back below as frame number 3
    // in the database and "page - 3" on the label.
    viewer->turnTo(2);
    typeComment("  Check the");
    key(Keyboard::ENTER, WITH_SHIFT);
    key(Keyboard::ENTER, WITH_SHIFT);
    type("   margins   ");
    key(Keyboard::ENTER, WITH_SHIFT);
    type("here");
    EXPECT_THAT(commentTexts(), ElementsAre("Too dark")) << "Shift and Enter break the line";
    key(Keyboard::ENTER);
    settle();
    finishTweens();

    EXPECT_THAT(commentTexts(), ElementsAre("Too dark", "Check the\nmargins\nhere"));
    EXPECT_THAT(mapped(task->comments, [](const Ref<Comment>& comment) { return comment->name; }),
                ElementsAre("Too dark", "Check the\nmargins\nhere"))
        << "the file's own list, which the activity feed reads, holds it too";
    EXPECT_EQ(input()->text(), "");
    // Sorting by id downwards puts the comment just posted first.
    EXPECT_EQ(service.db().row("SELECT frame_number FROM comments ORDER BY id DESC")->integer("frame_number"), 3)
        << "the third page";
    EXPECT_EQ(tree()->comments()[1]->momentLabel()->text(), "page - 3");
    EXPECT_THAT(shownTexts(), Contains(testing::HasSubstr("Cat")));
    EXPECT_THAT(task->responders, Contains(testing::Field(&Responder::id, team.c.id)));
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM responders WHERE user_id = ?", team.c.id));
    EXPECT_FALSE(task->hasNewComments) << "one's own comment is no news";
}

TEST_F(FilePage, ACommentsPageTurnsTheViewerThere) {
    MediaViewers::install([](const Ref<File>&, const Ref<Task>&) { return make<FakeDocumentViewer>(); });
    // A page number of 0 lies below the first page. Seeking must then go to index 0 and not to -1,
    // though the label still says "page - 0".
    service.addComment(file.version, team.b, "Cover", 0);
    open(team.c);
    EXPECT_TRUE(block()->media().as<FakeDocumentViewer>()->drawing) << "a user may draw";
    TabsOnly workplace;
    workplace.tabs->setContentByIndex(*workplace.tabs->getIndexByType(ModuleType::BLOG), page);
    const Ref<FakeDocumentViewer> viewer = block()->media().as<FakeDocumentViewer>();
    ASSERT_TRUE(viewer);
    // Pairs a comment's place in the list with the viewer index it should lead to: "Too dark" on
    // page 3 gives 2, and "Cover" on page 0 gives 0. The name page hides the fixture's page inside
    // this loop.
    for (const auto& [view, page] : std::vector<std::pair<std::size_t, int>>{{0, 2}, {1, 0}}) {
        // 7 is neither of the expected indexes, so a seek that did nothing would be noticed.
        viewer->page = 7;
        tree()->comments().at(view)->seek();
        EXPECT_EQ(viewer->page, page) << tree()->comments().at(view)->data()->name;
    }
    EXPECT_EQ(tree()->comments().at(1)->momentLabel()->text(), "page - 0");
}

TEST_F(FilePage, ABlankOrRefusedCommentSendsNothingAndKeepsTheText) {
    open(team.c);
    // Nothing but white space, so nothing is left after trimming: no comment is added, and the
    // focus goes back to the field for another try.
    typeComment(" \n\t ");
    clickOn("Post");
    settle();
    EXPECT_THAT(commentTexts(), ElementsAre("Too dark"));
    EXPECT_EQ(stage().focus(), input()->input().as<DisplayObject>());

    // Takes the task away in the service while the open page still holds it, so that the next post
    // is refused by the service and not by the form.
    service::removeItem(service.db(), file.task);
    typeComment("Lost?");
    clickOn("Post");
    settle();
    EXPECT_THAT(commentTexts(), ElementsAre("Too dark"));
    EXPECT_EQ(input()->text(), "Lost?");
    EXPECT_EQ(WindowManager::windows().size(), 1u) << "the refusal is shown";
    EXPECT_EQ(task->versions.at(0)->comments.size(), 1u);

    // The window with the refusal goes first, which leaves the form to take the click and the
    // Escape key.
    WindowManager::removeAllWindows();
    bool closed = false;
    tree()->topForm()->on(Event::CLOSE, page.get(), [&] { closed = true; });
    click(input());
    key(Keyboard::ESCAPE);
    EXPECT_TRUE(closed);
}

TEST_F(FilePage, TheSecondFormOpensUnderTheListIntoViewAndClosesWithItsComment) {
    open(team.c, 420);
    // Offsets grow more negative further down the page. This one asks for far more than the page
    // has, to end at its bottom, where "New comment" is.
    page->content()->scrollTo(-10000);
    frames(30);
    clickOn("New comment");
    finishTweens();
    frames(30);
    ASSERT_EQ(findAll<AddCommentForm>().size(), 2u);
    const Ref<AddCommentForm> second = findAll<AddCommentForm>().back();
    const Rect shown = second->getBounds(page.get());
    // The 1 allows for rounding of the scroll position.
    EXPECT_LE(shown.y + shown.height, page->height() + 1) << "scrolled just far enough";
    // The second form does not take the focus at once. The clock is moved on by 1000 first, and
    // only then does the typed text land in its field.
    EXPECT_NE(stage().focus(),
              second->getChildByName("comment").as<CustomizedDGTextInput>()->input().as<DisplayObject>());
    advance(1000);
    type("Second thoughts");
    key(Keyboard::ENTER);
    settle();
    finishTweens();
    EXPECT_THAT(commentTexts(), ElementsAre("Too dark", "Second thoughts"));
    EXPECT_EQ(findAll<AddCommentForm>().size(), 1u);
    EXPECT_NE(find("New comment"), nullptr);
}

// Under a viewer taller than the page, the comments lie a handful of notches of the wheel away, turned wherever no
// control takes the wheel; and a comment posted from the top of a long list is brought into view at its bottom.
TEST_F(FilePage, TheWheelReachesTheCommentsAndAPostedCommentComesIntoView) {
    constexpr int HANDFUL = 3;
    MediaViewers::install([](const Ref<File>&, const Ref<Task>&) { return make<FakeDocumentViewer>(); });
    // Six more comments make the list much longer than the page of 300, so that "Post" and a newly
    // posted comment both start out of view.
    for (int count = 0; count < 6; ++count)
        service.addComment(file.version, team.b, concat("Note ", count), 1);
    open(team.c, 300);
    // Measures against the page and not the stage: the whole object has to lie between the page's
    // top and bottom, with 1 to spare for rounding.
    const auto inView = [this](const DisplayObject& shown) {
        const Rect bounds = shown.getBounds(page.get());
        return bounds.y >= 0 && bounds.bottom() <= page->height() + 1;
    };
    const Ref<DisplayObject> post = find("Post");
    ASSERT_TRUE(post);
    ASSERT_FALSE(inView(*post));
    // A point on the stage, taken once before any scrolling, so the mouse stays put while the page
    // moves under it.
    const Point overTheTitle = page->content()->getBounds(nullptr).topLeft() + Point{300, 20};
    // Stops as soon as "Post" is in view and gives up after three notches. The 30 frames let each
    // notch's scrolling run out before the next look.
    for (int notch = 0; notch < HANDFUL && !inView(*post); ++notch) {
        wheel(overTheTitle, -1);
        frames(30);
    }
    EXPECT_TRUE(inView(*post)) << "at " << page->content()->scrollOffset();

    typeComment("Seen at last");
    key(Keyboard::ENTER);
    settle();
    finishTweens();
    ASSERT_EQ(commentTexts().back(), "Seen at last");
    EXPECT_TRUE(inView(*tree()->comments().back())) << "at " << page->content()->scrollOffset();
}

// Tab leads through the controls of a page taller than its view, down to the comments' and back round: each one it
// reaches is scrolled into view, so that its ring shows where the key went.
TEST_F(FilePage, WhatTabLeadsToOnThePageIsScrolledIntoView) {
    MediaViewers::install([](const Ref<File>&, const Ref<Task>&) { return make<FakeDocumentViewer>(); });
    for (int count = 0; count < 6; ++count)
        service.addComment(file.version, team.b, concat("Note ", count), 1);
    open(team.c, 300);
    const Ref<DisplayObject> post = find("Post");
    ASSERT_TRUE(post);
    bool reachedPost = false;
    // 40 is a limit on key presses and not a count of controls; it is meant to be enough to pass
    // through the page and come round again.
    for (int stop = 0; stop < 40; ++stop) {
        key(Keyboard::TAB);
        frames();
        const Ref<DisplayObject> focus = stage().focus();
        // The focus may be nowhere or on a control outside the scrolled content, and scrolling has
        // nothing to bring into view then.
        if (!focus || !page->content()->contains(focus.get()))
            continue;
        // find() may return a part inside the button while the focus is on the button around it,
        // so the parents are climbed and a match at any step counts.
        for (const DisplayObject* part = post.get(); part; part = part->parent())
            reachedPost = reachedPost || part == focus.get();
        const Rect bounds = focus->getBounds(page->content().get());
        SCOPED_TRACE(concat(focus->className(), " at ", bounds.y, " of ", page->content()->height()));
        // Checked at every stop and not just at "Post", since a control passed on the way must be
        // scrolled into view as well; 1 is allowed for rounding.
        EXPECT_GE(bounds.y, -1);
        EXPECT_LE(bounds.bottom(), page->content()->height() + 1);
    }
    EXPECT_TRUE(reachedPost) << "below the fold at first";
}

TEST_F(FilePage, AViewerReadsCommentsWithoutFormsOrHint) {
    MediaViewers::install([](const Ref<File>&, const Ref<Task>&) { return make<FakeDocumentViewer>(); });
    open(team.d);
    // The fake starts with drawing on, so this shows that the page switched it off for this
    // member.
    EXPECT_FALSE(block()->media().as<FakeDocumentViewer>()->drawing);
    EXPECT_FALSE(tree()->topForm());
    EXPECT_FALSE(tree()->hint());
    EXPECT_EQ(find("Post"), nullptr);
    EXPECT_EQ(find("New comment"), nullptr);
    EXPECT_EQ(tree()->comments().at(0)->momentLabel()->text(), "page - 3");
    EXPECT_NE(find("Go to page"), nullptr);
    EXPECT_EQ(find("trash"), nullptr) << "a viewer may not delete the file";
}

TEST_F(FilePage, NewCommentsLightTheHintUntilThePageIsScrolled) {
    // Posted by another member through a remote call before the page opens, which makes it news
    // for the one who opens it.
    test::ServiceClient(service, team.b).data("Service_Task.addComment", {file.version, 0, "Look again", 0, 1});
    open(team.a, 300);
    ASSERT_TRUE(task->hasNewComments);
    EXPECT_TRUE(tree()->hint()->visible());
    EXPECT_EQ(tree()->hint()->color(), CommentsTree::UNSEEN_HINT_COLOR);

    // Leaving the top counts as having seen the news: the hint hides and the task's flag is
    // cleared. Back at 0 the hint returns, now in the seen colour.
    page->content()->scrollTo(-100);
    EXPECT_FALSE(tree()->hint()->visible());
    EXPECT_FALSE(task->hasNewComments);
    page->content()->scrollTo(0);
    EXPECT_TRUE(tree()->hint()->visible());
    EXPECT_EQ(tree()->hint()->color(), CommentsTree::SEEN_HINT_COLOR);

    // Built here and handed straight to the block, the way a comment pushed by the service would
    // arrive. No remote call is involved, so no settle() is needed before the checks.
    const auto pushed = make<Comment>(Value::record({{"id", 9999}, {"name", "From afar"}, {"frame_number", 1}}));
    EXPECT_TRUE(block()->addComment(pushed));
    EXPECT_EQ(tree()->comments().back()->data(), pushed) << "at the bottom, whatever the order before";
    EXPECT_EQ(tree()->hint()->color(), CommentsTree::UNSEEN_HINT_COLOR);
}

TEST_F(FilePage, PushedRepliesFindTheirCommentAtAnyDepth) {
    open(team.a);
    const auto answer = make<Comment>(Value::record({{"id", 9001}, {"name", "Deep"}}));
    const auto stray = make<Comment>(Value::record({{"id", 9002}, {"name", "Nowhere"}}));
    // The second argument is the id of the comment answered. It is looked for through all levels,
    // here one below the top, and the result tells whether it was found: an unknown id such as
    // 123456 gives false and adds nothing.
    EXPECT_TRUE(block()->addComment(answer, reply));
    EXPECT_FALSE(block()->addComment(stray, 123456));
    const Ref<CommentView> replyView = block()->findView(reply);
    ASSERT_TRUE(replyView && replyView->tree());
    EXPECT_EQ(replyView->tree()->comments().back()->data(), answer) << "after the reply that was there";
    EXPECT_FALSE(replyView->tree()->topForm()) << "replies have no forms";

    // The parent exists, but this comment was never put under it, so there is nothing to remove
    // and the answer is false.
    EXPECT_FALSE(block()->removeComment(stray, reply));
    EXPECT_TRUE(block()->removeComment(answer, reply));
    // "Agreed", the reply from the fixture, is the one that remains.
    EXPECT_EQ(replyView->tree()->comments().size(), 1u);

    // Added without a parent, it stands at the top level. Removing it by naming a parent must
    // still find it there, which needs a fallback when the parent's own tree does not hold it.
    const auto flattened = make<Comment>(Value::record({{"id", 9003}, {"name", "Said above"}}));
    block()->addComment(flattened);
    EXPECT_TRUE(block()->removeComment(flattened, reply)) << "a pushed reply shown at the top level";
    EXPECT_THAT(commentTexts(), ElementsAre("Too dark"));
}

TEST_F(FilePage, DeletingAsksOnceAndARefusedDeletionKeepsTheFile) {
    open(team.c);
    EXPECT_EQ(find("trash"), nullptr) << "a user may not delete files";
    EXPECT_FALSE(page->content()->btnRemove());
    // A user has no delete button, so the event is sent directly. Sending it twice while the
    // question is open must not open a second window.
    Messenger::dispatchEvent(FilePageEvents::DELETE_ITEM, task);
    Messenger::dispatchEvent(FilePageEvents::DELETE_ITEM, task);
    ASSERT_EQ(WindowManager::windows().size(), 1u);
    EXPECT_NE(find(Blog::DELETE_QUESTION), nullptr);
    clickOn("OK");
    settle();
    // The service has the last word: it refuses, the row stays, and the page goes on showing the
    // same task.
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM items WHERE id = ?", file.task));
    EXPECT_NE(find("You have no permissions for this action"), nullptr);
    EXPECT_EQ(page->task(), task);
}

TEST_F(FilePage, AMediaThatFailedToConvertOffersARetry) {
    // Set before open(), so that the page finds the failed state when it is built and shows the
    // state view in place of a viewer.
    service.db().run("UPDATE contents SET status = 4");
    open(team.a);
    const Ref<MediaStatusView> state = block()->stateView();
    ASSERT_TRUE(state);
    EXPECT_FALSE(block()->media());
    ASSERT_TRUE(state->retryButton());
    EXPECT_EQ(state->message()->color(), MediaStatusView::FAILED_COLOR);
    // An id that is not this file's media: the report is ignored and the status stays 4.
    block()->changeMediaStatus(file.media + 1000, 1);
    EXPECT_EQ(state->status(), 4u) << "another media's report";
    clickOn("Retry");
    settle();
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM contents WHERE status = 4")) << "converting again";
    // The same view changes over in place: status 1 brings the encoding text and the ring, and
    // takes the retry button away.
    block()->changeMediaStatus(file.media, 1);
    EXPECT_EQ(state->message()->text(), MediaStatusView::ENCODING);
    EXPECT_TRUE(state->ring());
    EXPECT_FALSE(state->retryButton());
    // Counts requests to reopen across both reports that follow, 2 and then 0, which together may
    // give just one.
    int reopened = 0;
    Messenger::addEventListener(EventType::REFRESH_BLOG, page.get(), [&] { ++reopened; });
    block()->changeMediaStatus(file.media, 2);
    block()->changeMediaStatus(file.media, 0);
    EXPECT_EQ(reopened, 1) << "a converted media has the file fetched and opened again";
    // The conversion runs in the service process, which the test's own clock does not drive, so
    // the stored row is polled until it is done.
    EXPECT_TRUE(EventLoop::runUntil([&] { return service.db().exists("SELECT 1 FROM contents WHERE status = 0"); }));
}

TEST_F(FilePage, AnUploadTellsWhereItStandsUntilItFailsOrIsCancelled) {
    // Uploads are tested without a page or a transfer: the uploader's events are dispatched by
    // hand, and the view has to follow them.
    const auto uploader = make<Uploader>();
    const auto upload = make<Upload>(uploader, Upload::idFor(file.version), "brief.pdf");
    const auto view = addAt<MediaUploadView>({0, 0}, upload);
    view->setSize(400, 120);
    EXPECT_EQ(view->message()->text(), MediaUploadView::WAITING);
    // 12.5 keeps its decimal, while 100 is written without one.
    for (const auto& [percent, text] :
         std::vector<std::pair<double, std::string>>{{12.5, "Uploading: 12.5%"}, {100, "Uploading: 100%"}}) {
        uploader->dispatchEvent(Uploader::PROGRESS, percent);
        EXPECT_EQ(view->message()->text(), text);
    }
    bool cancelled = false;
    view->on(Event::CANCEL, view.get(), [&] { cancelled = true; });
    clickOn("Cancel");
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(upload->uploader) << "the upload lets go of its uploader";
    view->remove();
    // The text stays at the last value heard before the removal, 100%, although 50 is reported
    // now.
    uploader->dispatchEvent(Uploader::PROGRESS, 50.0);
    EXPECT_EQ(view->message()->text(), "Uploading: 100%") << "a removed view hears its uploader no more";

    const auto failing = make<Uploader>();
    const auto broken = addAt<MediaUploadView>({0, 200}, make<Upload>(failing, "subtask_1", "x"));
    broken->setSize(400, 120);
    failing->dispatchEvent(EventType::ERROR);
    EXPECT_EQ(broken->message()->text(), MediaUploadView::FAILED);
    // The first view is gone from the stage by now, so this speaks for the failed one alone.
    EXPECT_EQ(find("Cancel"), nullptr);
    // 120 is the height given to the view above. The result is rounded to whole pixels: a text 21
    // high would stand at 49.5, rounded to 50.
    EXPECT_EQ(broken->message()->y(), std::round((120 - broken->message()->height()) / 2)) << "the text alone, centred";
}

TEST_F(FilePage, WithNoPlaceAtAllThePageAsksForAFolder) {
    // An empty location needs no file, so open() is not called and TearDown finds no page to
    // close.
    const auto cap = add<BlogCap>(ModuleLocation{});
    cap->setSize(600, 400);
    EXPECT_THAT(shownTexts(), Contains(BlogCap::NO_FOLDER));
    cap->close();
    EXPECT_THAT(shownTexts(), Not(Contains(BlogCap::NO_FOLDER)));
}

TEST_F(FilePage, TheTitleCutsLongNamesAndListsParticipantsInTheirColours) {
    open(team.a);
    // A name of 34 characters is shown whole, but one of 40 is cut to 33, so a cut name is shorter
    // than the longest uncut one.
    const std::vector<std::pair<std::string, std::string>> names{
        {std::string(34, 'n'), std::string(34, 'n')},
        {std::string(40, 'n'), std::string(33, 'n')},
    };
    for (const auto& [name, shown] : names) {
        task->setName(name);
        page->content()->taskTitle()->setTask(task);
        EXPECT_EQ(page->content()->taskTitle()->getChildByName("fileName").as<TextField>()->text(), shown);
    }
    task->responders = {};
    page->content()->taskTitle()->setTask(task);
    EXPECT_EQ(page->content()->taskTitle()->participants()->text(), "Participants: none");
    task->responders = {{1, "Ann", 0xFF0000}, {2, "Bo", 0x00FF00}};
    // Assigning the list tells nobody. This event makes the title write the names anew, without
    // the setTask() call used above.
    task->dispatch("responders");
    EXPECT_EQ(page->content()->taskTitle()->participants()->text(), "Participants: Ann, Bo");

    // Those that would run under the summary at the right give way to "...".
    const Ref<TaskTitle> title = page->content()->taskTitle();
    // At a width of 520 the long second name does not fit, and everything from it onwards gives
    // way, including the short "Bo" behind it. At 1400 all three are written out.
    task->responders = {{1, "Ann", 0xFF0000},
                        {2, "Maximiliana Wolfeschlegelsteinhausen-Bergerdorff the Third", 0x00FF00},
                        {3, "Bo", 0x0000FF}};
    title->setTask(task);
    title->setSize(520, TaskTitle::HEIGHT);
    EXPECT_EQ(title->participants()->text(), "Participants: Ann, ...");
    EXPECT_LT(title->participants()->getBounds(title.get()).right(), title->info()->x());
    title->setSize(1400, TaskTitle::HEIGHT);
    EXPECT_EQ(title->participants()->text(),
              "Participants: Ann, Maximiliana Wolfeschlegelsteinhausen-Bergerdorff the Third, Bo");

    // A button has one parent at a time, so comparing parents shows which panel holds it after the
    // second request.
    const Ref<DisplayObject> again = page->content()->getUpPanel();
    for (const Ref<IconButton>& button : {page->content()->btnUp(), page->content()->btnRemove()})
        EXPECT_EQ(button->parent(), again.get()) << "asked again, the tool bar holds the same two buttons";
}

/// A file of two versions, each shown by its own annotated viewer, opened by one of the team; the service knows
/// their media, and the pictures come from a file server.
class FileVersions : public test::UiFixture {
protected:
    // Signs in without fetching user data, so the current user is set by hand. The second
    // version's files, a PDF and a clip, are written here before any test asks the server for
    // them.
    FileVersions() {
        test::signInHere(service, team.a, test::UserData::SKIP);
        MediaViewers::install(&AnnotatedViewers::make);
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}, {"color", 0xFF0000}})));
        test::makePdf(server.path("second.pdf"), 4);
        test::makeClip(server.path("second.mp4"));
    }

    // Closes the page while its viewers, user and service still exist, then takes back what the
    // constructor set for the whole process.
    void TearDown() override {
        if (page)
            page->close();
        MediaViewers::clear();
        UserInfo::setUser(nullptr);
        WindowManager::removeAllWindows();
        ServiceManager::closeService(Services::AMF);
        UiFixture::TearDown();
    }

    Ref<File> media(Id id, const std::string& type, const std::string& name) const {
        return make<File>(Value::record({{"id", id}, {"type", type}, {"url", server.url(name)}, {"fps", 25}}));
    }

    // Makes a page with first.pdf as its first version and the given media as its second. Their
    // ids are those known to the service, so that drawings can be sent to it, though the task
    // itself is never fetched.
    void open(const std::string& type, const std::string& name) {
        for (const auto& [version, shown] : {std::pair{file.version, media(file.media, "pdf", "first.pdf")},
                                             std::pair{later.version, media(later.media, type, name)}}) {
            const auto made = make<Subtask>(Value::record({{"id", version}}));
            made->media = shown;
            // Ten times the version's id keeps the comments apart: versions 7 and 8 would get 70
            // and 80. Frame number 3 is index 2 in the viewer.
            made->comments = {
                make<Comment>(Value::record({{"id", version * 10}, {"name", "See"}, {"frame_number", 3}}))};
            task->versions.push_back(made);
        }
        DataUtils::setParents(task->versions, task);
        // A participant already, so that drawing stores no participation.
        task->responders = {{team.a.id, "Ann", 0xFF0000}};
        page = add<Blog>(task);
        page->setSize(900, 700);
        page->activate();
        // The board exists only after the picture has come from the file server, and tests press
        // on it, so open() waits for it.
        ASSERT_TRUE(EventLoop::runUntil([&] { return first()->board() != nullptr; }));
    }

    Ref<BlogSubContent> block(std::size_t index) const { return page->content()->subs().at(index); }
    Ref<DrawableImage> first() const { return block(0)->media().as<DrawableImage>(); }
    /// The page's tool bar, which is the shown viewer's.
    Ref<DisplayObject> toolBar() const { return page->getChildAt(page->numChildren() - 1); }
    /// Scrolls until the second version's viewer begins so far below the page's top.
    void scrollSecondTo(double below) {
        // With the second block at y 800 and 550 wanted, the offset is -250, which puts the block
        // 550 below the top.
        page->content()->scrollTo(below - block(1)->y());
        frames();
    }
    static Ref<DisplayObject> named(const DisplayObject& in, const std::string& name) {
        // Both viewers may have controls of the same name, so the object must also lie inside the
        // given one.
        for (const Ref<DisplayObject>& shown : findAll<DisplayObject>())
            if (shown->name() == name && in.contains(shown))
                return shown;
        return nullptr;
    }
    /// Begins a stroke at a height of the stage, and leaves it unfinished.
    static void drawOn(const Ref<DrawingBoard>& board, double y) {
        // Takes x from the board but y from the stage, since the board may be partly scrolled
        // away. The caller must release the mouse, and may do so somewhere else.
        const double x = board->getBounds(nullptr).x;
        press(Point{x + 20, y});
        moveMouse(Point{x + 80, y});
        moveMouse(Point{x + 120, y + 10});
    }

    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::SyntheticDevices devices;
    test::FileServer server;
    // Written before the files below, which are both registered in the service from this path.
    std::string firstPdf = test::makePdf(server.path("first.pdf"), 4);
    test::TestFile file = service.addFile(team.project, team.a, firstPdf);
    test::TestFile later = service.addFile(team.project, team.a, firstPdf);
    Ref<Task> task = make<Task>(Value::record({{"id", file.task}, {"name", "brief.pdf"}, {"role", "owner"}}));
    Ref<Blog> page;
};

TEST_F(FileVersions, TheVersionInViewIsTheActiveOneWithItsToolsAboveThePageAndItAloneGoesToFullScreen) {
    open("video", "second.mp4");
    const Ref<DrawableVideoPlayer> second = block(1)->media().as<DrawableVideoPlayer>();
    ASSERT_TRUE(second);
    EXPECT_TRUE(first()->active());
    EXPECT_FALSE(second->active());
    EXPECT_FALSE(second->started()) << "a version out of view loads nothing";
    EXPECT_EQ(toolBar(), first()->upPanel());

    // Puts the second version at the top of the page, which hands it the active place, the tool
    // bar and leave to load.
    scrollSecondTo(0);
    EXPECT_EQ(page->content()->shownVersion(), block(1));
    EXPECT_FALSE(first()->active());
    EXPECT_TRUE(second->active());
    EXPECT_TRUE(second->started());
    EXPECT_EQ(toolBar(), second->upPanel());
    ASSERT_TRUE(EventLoop::runUntil([&] { return second->board() != nullptr; }));

    click(named(*second, "btnFullscreen"));
    EXPECT_EQ(second->view(), MediaView::FULL_SCREEN);
    EXPECT_EQ(first()->view(), MediaView::NORMAL);
    // Scrolls back under the full screen. The shown version is not chosen anew until Escape ends
    // it; the frames that follow then find the first version in view.
    page->content()->scrollTo(0);
    EXPECT_EQ(page->content()->shownVersion(), block(1)) << "the full screen stays the shown one";
    key(Keyboard::ESCAPE);
    EXPECT_EQ(second->view(), MediaView::NORMAL);
    frames();
    EXPECT_TRUE(first()->active()) << "back in its place, the version in view is shown";
    EXPECT_FALSE(second->active());
    EXPECT_EQ(toolBar(), first()->upPanel());
    // A double click on the board is the other way into full screen, and it must also affect this
    // viewer alone.
    doubleClick(first()->board());
    EXPECT_EQ(first()->view(), MediaView::FULL_SCREEN);
    EXPECT_EQ(second->view(), MediaView::NORMAL);
    key(Keyboard::ESCAPE);
}

TEST_F(FileVersions, APressedVersionTakesOverWhileTheOtherFirstSendsWhatWaitsAndCommentsTurnTheirOwnVersion) {
    open("pdf", "second.pdf");
    const Ref<DrawableImage> second = block(1)->media().as<DrawableImage>();
    ASSERT_TRUE(EventLoop::runUntil([&] { return second->board() != nullptr; }));
    // Leaves 150 of the second version showing at the bottom of the page: too little to become the
    // shown one, but enough to press on.
    scrollSecondTo(page->height() - 150);
    ASSERT_EQ(page->content()->shownVersion(), block(0)) << "the first version still takes the most of the view";

    click(first()->tools()->drawMenu());
    drawOn(first()->board(), 300);
    const Point top = second->board()->getBounds(nullptr).topLeft() + Point{50, 20};
    // The first release ends the stroke begun on the first board, over the second one. The press
    // that follows is what makes the second version take over.
    release(top);
    press(top);
    release(top);
    EXPECT_TRUE(second->active());
    EXPECT_FALSE(first()->active());
    // The clock has not been moved on by SEND_TICK_MS, so the stroke was sent by the change of
    // version and not by the regular tick.
    EXPECT_EQ(first()->exchange()->lastIndex(), 1u) << "the stroke not yet ticked went out on the way";
    EXPECT_TRUE(first()->exchange()->hasWaiting());
    EXPECT_EQ(toolBar(), second->upPanel());

    // The first drawing's notice holds the interface until the service has it.
    test::finishRemoteCalls();
    click(second->tools()->drawMenu());
    drawOn(second->board(), top.y);
    release(top);
    // No change of version this time: the stroke waits for the tick, and moving the clock on by
    // one interval sends it.
    advance(DrawableImage::SEND_TICK_MS);
    EXPECT_EQ(second->exchange()->lastIndex(), 1u) << "the shown version's tick sends its strokes";
    EXPECT_EQ(second->data()->drawing.at(0).size(), 1u);
    EXPECT_EQ(first()->data()->drawing.at(0).size(), 1u) << "each version keeps its own";

    TabsOnly workplace;
    workplace.tabs->setContentByIndex(*workplace.tabs->getIndexByType(ModuleType::BLOG), page);
    // Shows the first version again, so that seeking from the second one's comment has to switch
    // the shown version as well as turn the page.
    page->content()->showVersion(block(0));
    block(1)->tree()->comments().at(0)->seek();
    EXPECT_EQ(second->currentFrame(), 2);
    EXPECT_EQ(first()->currentFrame(), 0) << "a comment turns its own version";
    EXPECT_EQ(page->content()->shownVersion(), block(1));
}

} // namespace

} // namespace qb
