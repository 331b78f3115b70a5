/*
 * Feeds tasks with image and video media to one info view and reads back the text it composes. The
 * view is kept throughout, so each step also shows that new data replaces the old lines. The
 * playing frame rate arrives apart from the data, through a Messenger event.
 */
#include "base/messenger.h"
#include "features/files/page/file_info_view.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "support/ui_fixture.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

using FileInfoViewTest = test::UiFixture;

constexpr double MEGABYTE = 1024 * 1024;

Ref<Task> fileWith(const Value& media) {
    const auto task = make<Task>(Value::record({{"id", 3}, {"name", "clip"}}));
    task->media = make<File>(media);
    return task;
}

TEST_F(FileInfoViewTest, APictureTellsItsSizeAndAVideoItsQualityAndFrameRate) {
    const auto view = add<FileInfoView>();
    // A dimension of 0x0 leaves out the resolution line.
    view->setData(fileWith(Value::record({{"type", "image"}, {"size", 2.5 * MEGABYTE}, {"dimension", "0x0"}})));
    EXPECT_EQ(view->textField()->text(), "Size: 2.5 Mb");
    const Ref<Task> picture =
        fileWith(Value::record({{"type", "image"}, {"size", 2.5 * MEGABYTE}, {"dimension", "800x600"}}));
    view->setInfo(picture);
    EXPECT_EQ(view->textField()->text(), "Size: 2.5 Mb\nResolution: 800x600 px");

    // The quality's figures are shown instead of the file's own: 12582912 / 1048576 = 12 Mb, not
    // 90, and 1280x720, not 1920x1080.
    const Ref<Task> video = fileWith(Value::record(
        {{"type", "video"},
         {"size", 90 * MEGABYTE},
         {"dimension", "1920x1080"},
         {"fps", 25},
         {"quality_details_string",
          R"({"keyframes":25,"qualities":[{"type":"720","quality":"75","width":1280,"height":720,"size":12582912}]})"}}));
    view->setData(video);
    EXPECT_EQ(view->textField()->text(), "Size: 12 Mb\nResolution: 1280x720 px\nFPS: 25 ");
    // The font tags stay out of the plain text, and 24 lands after the space that ends the FPS
    // line.
    Messenger::dispatchEvent(EventType::PLAYING_FPS_CHANGED, RichText("<font color=\"#686f76\">24</font>"));
    EXPECT_EQ(view->textField()->text(), "Size: 12 Mb\nResolution: 1280x720 px\nFPS: 25 24");

    view->setData(make<Task>(Value::record({{"id", 4}})));
    EXPECT_EQ(view->data(), video) << "a file without media changes nothing";
}

} // namespace
} // namespace qb
