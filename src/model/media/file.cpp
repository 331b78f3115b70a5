/*
 * Builds a media file from the service's record. The constructor copies the plain fields, then
 * runs a chain of readers for resolution, annotations, timing and qualities, picks one quality,
 * and for audio replaces part of the result with a set format. The report in
 * `quality_details_string` is read twice, by pattern for the timing and as JSON for the qualities;
 * without it the qualities are assumed from their count. The selected quality is a copy of a list
 * entry, not a link to it.
 */
#include "model/media/file.h"

#include "base/json.h"
#include "base/pattern.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/record_fields.h"
#include "model/settings/local_so.h"
#include "model/utils/array_utils.h"
#include "model/wire_words.h"

namespace qb {
namespace {

constexpr WireWord<MediaType> MEDIA_TYPES[] = {
    {MediaType::IMAGE, "image"}, {MediaType::PDF, "pdf"}, {MediaType::VIDEO, "video"}, {MediaType::AUDIO, "audio"}};

/// The length of the file store's base address, after which a source address names the uploader's folder.
constexpr std::size_t STORE_ADDRESS_LENGTH = 46;
constexpr double LEAST_KEYFRAMES = 2;

/// Audio is shown as a video of this format.
constexpr double AUDIO_FPS = 24;
constexpr unsigned AUDIO_WIDTH = 1280;
constexpr unsigned AUDIO_HEIGHT = 720;

// Returns what stands between the base address and the next "/source/". For an address shorter
// than the base the search finds nothing, so `substr` is not reached with a start beyond the text,
// which would throw.
std::string uploaderFolder(const std::string& sourceAddress) {
    const std::size_t end = sourceAddress.find("/source/", STORE_ADDRESS_LENGTH);
    return end == std::string::npos ? "" : sourceAddress.substr(STORE_ADDRESS_LENGTH, end - STORE_ADDRESS_LENGTH);
}

// The limits are exclusive: 119 seconds give 2, 120 give 4, and 3000 give 30. A length that is not
// a number also gives 30, because every comparison with it is false.
double audioKeyframes(double seconds) {
    static constexpr std::pair<double, double> BELOW[] = {{120, 2},   {300, 4},   {600, 6},   {900, 8},   {1200, 10},
                                                          {1500, 12}, {1800, 14}, {2100, 16}, {2400, 18}, {3000, 20}};
    static constexpr double BEYOND = 30;
    for (const auto& [limit, keyframes] : BELOW)
        if (seconds < limit)
            return keyframes;
    return BEYOND;
}

// Frame numbers arrive as text keys, so "12" becomes 12. An entry that is not a list leaves its
// frame out of the map. `std::invoke` lets `readList` be a member function of `Value` as well as a
// free one.
template <class T, class Reader> PerFrame<T> readFrames(const Value& frames, Reader readList) {
    PerFrame<T> read;
    for (const auto& [frame, list] : frames.entries())
        if (list.isList())
            read[toInt(toNumber(frame))] = std::invoke(readList, list);
    return read;
}

std::vector<Ref<ArrowItemVO>> toArrows(const Value& records) {
    return mapped(records.items(), [](const Value& record) { return make<ArrowItemVO>(record); });
}

} // namespace

std::string_view wireWord(MediaType type) {
    return wordIn(MEDIA_TYPES, type);
}

File::File(const Value& record)
    : id(record["id"].toId()), taskId(record["task_id"].toId()), name(nameField(record, "name")),
      filename(record["filename"].text()), creatorId(uploaderFolder(record["source_url_absolute"].text())),
      type(valueIn(MEDIA_TYPES, record["type"].text())), status(record["status"].toUint()), url(record["url"].text()),
      sourceUrl(record["source_url"].text()), created(record["created"].text()),
      size(toMegabytes(record["size"].toNumber())), resolution(record["dimension"].text()),
      fps(record["fps"].toNumber()), frames(record["frames"].toNumber()), duration(NOT_A_NUMBER),
      qualities(std::max(record["qualities"].toUint(), 1u)),
      quality_details_string(record["quality_details_string"].text()) {
    // The order matters: the choice of a quality needs the finished list, and the audio format
    // must come after the resolution and timing that it overwrites.
    readResolution();
    readAnnotations(record);
    readTiming();
    readQualities();
    selectPreferredQuality();
    if (type == MediaType::AUDIO)
        adoptAudioFormat(record["duration"].toNumber());
    // The order of the arguments matters too: `std::max` returns its first when the comparison
    // fails, so a count that is not a number becomes 2.
    keyframes = std::max(LEAST_KEYFRAMES, keyframes);
}

std::optional<QualityType> File::getQualityDetails(std::string_view key) const {
    for (const QualityType& quality : _qualityTypes)
        if (quality.type == key)
            return quality;
    return std::nullopt;
}

// A key that matches no quality clears the selection rather than keeping the old one.
void File::selectQuality(std::string_view key) {
    _selectedQuality = getQualityDetails(key);
}

// "1280x720" gives 1280 and 720; without an "x" the height is 0.
void File::readResolution() {
    const std::vector<std::string> sides = split(resolution, "x");
    width = toUint(parseInt(sides.front()));
    height = sides.size() > 1 ? toUint(parseInt(sides[1])) : 0;
}

void File::readAnnotations(const Value& record) {
    change = record["change"].toId();
    drawing = readFrames<DrawingObject>(record["drawings"], DrawingUtils::decodeAndConvert);
    notes = readFrames<Note>(record["notes"], &Value::listOf<Note>);
    arrows = readFrames<ArrowItemVO>(record["arrows"], toArrows);
}

// Sought in the text, since the converter's report may hold these at any depth, or be cut short.
void File::readTiming() {
    static const Pattern DURATION(R"("duration":([\d.]+))", Pattern::Case::IGNORED);
    static const Pattern KEY_FRAMES(R"("i_frames":"([\d.,]+))", Pattern::Case::IGNORED);
    if (quality_details_string.empty())
        return;
    if (const auto found = DURATION.find(quality_details_string))
        duration = toNumber((*found)[1]);
    // "0,2.5,5," yields three times, as the empty piece after the last comma is skipped.
    if (const auto found = KEY_FRAMES.find(quality_details_string))
        for (const std::string& time : split((*found)[1], ","))
            if (!time.empty())
                iframes.push_back(toNumber(time));
}

void File::readQualities() {
    const Value details = quality_details_string.empty() ? Value() : parseJson(quality_details_string);
    if (details.isNothing())
        return assumeQualities();

    keyframes = details["keyframes"].numberOr(0);
    for (const Value& entry : details["qualities"].items()) {
        QualityType quality = QualityType::fromRecord(entry);
        // Keeps the types unique: a later entry replaces an earlier one of the same type.
        ArrayUtils::removeElementWith(_qualityTypes, &QualityType::type, quality.type);
        _qualityTypes.push_back(std::move(quality));
    }
    // Highest first, by number: as text, "720" would come before "1080". `selectPreferredQuality`
    // relies on this order when it falls back to the front entry.
    std::stable_sort(_qualityTypes.begin(), _qualityTypes.end(), [](const QualityType& a, const QualityType& b) {
        return compareNumbers(toNumber(a.type), toNumber(b.type)) > 0;
    });
}

// Lists the qualities highest first, as the sorted ones are. The count is tested before the type,
// so audio with a count of 2 gets the 720 and 480 pair, and its own entry only where the count
// decides nothing. Each entry carries the size of the whole file, since no size per quality is
// known here.
void File::assumeQualities() {
    if (qualities == 2)
        _qualityTypes = {{"720", "100", 1280, 720}, {"480", "75", 840, 480}};
    else if (qualities == 3 || qualities == 4)
        _qualityTypes = {{"1080", "100", 1920, 1080}, {"720", "75", 1280, 720}, {"480", "50", 840, 480}};
    else if (type == MediaType::AUDIO)
        _qualityTypes = {{"480", "100", AUDIO_WIDTH, AUDIO_HEIGHT}};
    else
        _qualityTypes = {{"480", "100", 840, 480}};

    for (QualityType& quality : _qualityTypes) {
        quality.size = size;
        quality.bitrate = NOT_A_NUMBER;
    }
}

void File::selectPreferredQuality() {
    if (const auto preferred = LocalSO::video())
        selectQuality(preferred->quality);
    // Reached without a selection when no preference is stored or this file lacks the preferred
    // quality. The selection stays empty only if the list is empty.
    if (!_selectedQuality && !_qualityTypes.empty())
        _selectedQuality = _qualityTypes.front();
}

// The record's duration replaces the one that `readTiming` may have found, and the keyframe count
// follows from it instead of from the report.
void File::adoptAudioFormat(double seconds) {
    fps = AUDIO_FPS;
    width = AUDIO_WIDTH;
    height = AUDIO_HEIGHT;
    duration = seconds;
    keyframes = audioKeyframes(seconds);
}

} // namespace qb
