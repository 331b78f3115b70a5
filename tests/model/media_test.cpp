#include "records.h"

#include "base/lists.h"
#include "base/text.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/media/video_quality.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"

namespace qb::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> qualitiesOf(const Ref<File>& file) {
    return mapped(file->qualityTypes(),
                  [](const QualityType& q) { return concat(q.type, " ", q.quality, " ", q.resolution()); });
}

} // namespace

TEST(File, ReadsTheConversionDetails) {
    const auto file = make<File>(
        Value::record({{"type", "video"},
                       {"size", 1'000'000},
                       {"dimension", "1024x768"},
                       {"source_url_absolute", std::string(46, 'h') + "42/source/a.mp4"},
                       {"quality_details_string", R"({"info": {"Duration":12.5}, "i_frames":"0,2.5,", "keyframes": 10,
            "qualities": [{"width": 900, "height": 700}, {"width": 1, "height": 720}, {"width": 1280, "height": 720}]})"}}));

    EXPECT_THAT(qualitiesOf(file), ElementsAre("720 75 1280x720", "480 50 900x700"));
    EXPECT_THAT(file->iframes, ElementsAre(0, 2.5));
    EXPECT_EQ(std::tie(file->duration, file->keyframes, file->size), std::tuple(12.5, 10, 0.95));
    EXPECT_EQ(std::tie(file->width, file->height, file->creatorId), std::tuple(1024u, 768u, "42"));
}

TEST(File, AssumesQualitiesWithoutDetailsAndSelectsThePreferredOne) {
    LocalSO::setVideo({"720"});
    const auto three = built<File>(R"({"qualities": 3, "quality_details_string": "{cut"})");
    EXPECT_THAT(qualitiesOf(three), ElementsAre("1080 100 1920x1080", "720 75 1280x720", "480 50 840x480"));
    EXPECT_EQ(three->selectedQuality().value().type, "720");

    const auto one = built<File>("{}");
    EXPECT_EQ(one->selectedQuality().value().type, "480");
    EXPECT_EQ(one->keyframes, 2);
    one->selectQuality("1080");
    EXPECT_FALSE(one->selectedQuality());
    LocalSO::setVideo({"1080"});
}

TEST(File, SpacesAudioSeekPointsByDuration) {
    for (const auto& [duration, keyframes] : {std::pair(Value(59), 2), {120, 4}, {2999, 20}, {3000, 30}, {Value(), 30}})
        EXPECT_EQ(make<File>(Value::record({{"type", "audio"}, {"duration", duration}}))->keyframes, keyframes)
            << duration;
}

TEST(File, KeepsAnnotationsByFrame) {
    const auto file = built<File>(R"({"drawings": {"12": ["abc", "1|0|2|5|curve|0|1:1/2:2"]},
        "arrows": {"3": [{"id": 7, "date": 99}]}, "notes": [null, [{"itemType": "note", "font_size": 0}]]})");
    EXPECT_EQ(file->drawing.at(12).size(), 1u);
    EXPECT_EQ(file->arrows.at(3).at(0)->created, 99);
    EXPECT_EQ(file->notes.size(), 1u);
    EXPECT_EQ(file->notes.at(1).at(0)->fontSize, 14);
}

TEST(StrokeText, ReadsBothFormsAndWritesTheNewOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.4|16711680|2|42|marker|1356998400000|10:20/15.5:22",
         "0.4|16711680|2|42|marker|1356998400000|10:20/15.5:22"},
        {"1|16711680|2|42|curve|10:20/30:40", "1|16711680|2|42|curve|0|10:20/30:40"},
        {"1||2|abc|highlighter", "1|0|2|0|highlighter|0|"},
        {"1|0|2|5|curve|0|1:1/2:2|x", "1|0|2|5|curve|0|1:1/2:2"},
    };
    for (const auto& [read, written] : cases)
        EXPECT_EQ(DrawingUtils::encode(DrawingUtils::decode(read)), written);
    EXPECT_FALSE(DrawingUtils::decode("1|16711680|2|42"));
    EXPECT_TRUE(DrawingUtils::decode("1|0|2|5|spray|0|1:1/2:2")->isEmpty());
}

TEST(StrokeText, NonFiniteValuesMakeAStrokeUnpaintable) {
    EXPECT_TRUE(DrawingUtils::decode("1|0|2|5|curve|0|1:1/2:2")->isPaintable());
    for (const char* text : {"x|0|2|5|curve|0|1:1/2:2", "1|0|Infinity|5|curve|0|1:1/2:2", "1|0|2|5|curve|0|1:1/2"})
        EXPECT_FALSE(DrawingUtils::decode(text)->isPaintable()) << text;
}

TEST(ArrowText, RoundTripsWithWholeCoordinates) {
    const std::string line =
        "ARROW CHANGE: { x1:100, y1:-3, x2:200, y2:80, id:7, color:16711680, creatorId:42, created:NaN,}";
    const auto arrow = ArrowItemVO::goodStringToArrow(replaceFirst(replaceFirst(line, "100", "100.75"), "-3", "-3.5"));
    EXPECT_EQ(arrow->toGoodString(), line);
}

TEST(NoteText, RoundTripsWhateverTheNoteSays) {
    const auto note = built<Note>(R"({"id": 7, "x": 1.5, "y": -2, "font_size": 20, "width": 80, "name": "Hi"})");
    note->creator = User::bare(42, 255);
    EXPECT_EQ(
        note->toGoodString(),
        "NOTE CHANGE: { x:1.5, y:-2, fontSize:20, name:Hi, id:7, color:255, width:80, height:30, creatorId:42, }");

    for (const char* text : {"", "red, green\nblue", "a, id:1, color:2, width:3, height:4, creatorId:5, }"}) {
        note->name = text;
        const auto read = Note::goodStringToNote(note->toGoodString());
        EXPECT_EQ(read->name, text);
        EXPECT_EQ(read->toGoodString(), note->toGoodString());
    }
    EXPECT_FALSE(Note::goodStringToNote("NOTE CHANGE: { x:1, }"));
}

TEST(VideoQuality, HeightsAndNamesMapToTheQualityTable) {
    const std::pair<unsigned, const char*> heights[] = {{1079, "720"}, {1080, "1080"}, {2160, "1080"},
                                                        {720, "720"},  {719, "480"},   {0, "480"}};
    for (const auto& [height, type] : heights)
        EXPECT_EQ(VideoQuality::getTypeByHeight(height), type) << height;
    const std::pair<const char*, std::optional<std::string>> names[] = {
        {"1080", "100"}, {"720", "75"}, {"480", "50"}, {"Tablet", "Tablet"}, {"360", std::nullopt}, {"", std::nullopt}};
    for (const auto& [type, percent] : names)
        EXPECT_EQ(VideoQuality::getQualityByType(type), percent) << type;
}

} // namespace qb::test
