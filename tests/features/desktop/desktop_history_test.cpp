/*
 * Writes a DesktopHistory as one line of text and reads it back, to show that the addressee, the
 * strokes and the notes survive the trip. A line of another kind must read as addressee 0.
 */
#include "features/desktop/desktop_history.h"

#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

Ref<Note> note(Id id, const std::string& text) {
    const auto made =
        make<Note>(Value::record({{"id", id}, {"name", text}, {"x", 10}, {"y", 20}, {"width", 100}, {"height", 50}}));
    made->creator = User::bare(7, 0x00FF00);
    return made;
}

TEST(DesktopHistory, ANoteTextWithBracketsAndSectionEndsComesThroughWhole) {
    const Ref<DrawingObject> drawn = DrawingUtils::decode("1|16711680|3|7|curve|0|1:2/3:4");
    ASSERT_TRUE(drawn);
    const std::string stroke = DrawingUtils::encode(drawn);
    // Without this check, the comparison after reading could pass on two strokes that had both
    // lost their points.
    ASSERT_NE(stroke.find("1:2/3:4"), std::string::npos) << stroke;
    // The first name holds "];" and "};", and the line closes its own sections with "};", so a
    // reader that stopped at the first such mark would cut the note short.
    const DesktopHistory written{
        .addressee = 42, .strokes = {drawn}, .notes = {note(7001, "see [this]; then }; more"), note(7002, "plain")}};
    const std::string line = written.write();
    EXPECT_TRUE(line.starts_with("SEND HISTORY:{ id:42, };  DRAWINGS:{[")) << line;

    const DesktopHistory read = DesktopHistory::read(line);
    EXPECT_EQ(read.addressee, 42u);
    ASSERT_EQ(read.strokes.size(), 1u);
    EXPECT_EQ(DrawingUtils::encode(read.strokes[0]), stroke);
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_EQ(read.notes[0]->name, "see [this]; then }; more");
    EXPECT_EQ(read.notes[0]->id, 7001u);
    EXPECT_EQ(read.notes[1]->name, "plain");
    EXPECT_EQ(read.notes[1]->creator->id, 7u);
}

TEST(DesktopHistory, AnEmptyBoardStillNamesItsAddresseeAndOtherLinesNameNobody) {
    const DesktopHistory empty = DesktopHistory::read(DesktopHistory{.addressee = 5}.write());
    EXPECT_EQ(empty.addressee, 5u);
    EXPECT_TRUE(empty.strokes.empty());
    EXPECT_TRUE(empty.notes.empty());
    // This line has an id field too, but outside a history it must not pass for an addressee.
    EXPECT_EQ(DesktopHistory::read("NOTE CHANGE: { x:1, id:5, }").addressee, 0u);
}

} // namespace
} // namespace qb
