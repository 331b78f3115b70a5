/*
 * Encodes a source into up to three MP4 files and describes them in one rendition, whose picture
 * count, rate and key frame distance the seek point functions turn into times and back. The sizes
 * share one rate and one key frame distance, so a single list of seek points serves them all. The
 * description is measured on the best file, so encoding comes before probing, and probing before
 * the details.
 */
#include "service/media/video.h"

#include "base/json.h"
#include "base/text.h"

#include <algorithm>
#include <filesystem>

namespace qb::service {
namespace {

constexpr int MOST_SEEK_POINTS = 3000;
constexpr int FEWEST_KEYFRAMES = 2;
constexpr double HIGHEST_FPS = 60;
constexpr double USUAL_FPS = 25;
constexpr std::array HEIGHTS{1080, 720, 480};
constexpr std::array PERCENTS{"100", "75", "50"};

// The 4:2:0 pixel format needs even sides: 853.3 becomes 2 * 427 = 854, and the floor of 2 keeps a
// very thin picture from a side of 0.
int even(double length) {
    return std::max(2, 2 * toInt(roundHalfUp(length / 2)));
}

// A constant rate, a fixed distance between key frames and no reordering make every seek point's time computable.
void encode(const Conversion& conversion, const VideoQuality& quality, double fps, int keyframes) {
    const std::string filter = concat("fps=", fps, ",scale=", quality.width, ":", quality.height, ",setsar=1");
    // The capital V passes over cover pictures, and the question mark lets a video without sound
    // through. With -sc_threshold 0 no scene cut adds a key frame that would break the fixed
    // distance, and -bf 0 rules out reordering.
    ffmpeg(input(conversion.source()) + Command{"-map", "0:V:0", "-map", "0:a:0?", "-vf", filter, "-vsync", "cfr"} +
               Command{"-c:v", "libx264", "-preset", "veryfast", "-crf", "21", "-pix_fmt", "yuv420p"} +
               Command{"-g", concat(keyframes), "-sc_threshold", "0", "-bf", "0"} + encodedSound() +
               Command{"-movflags", "+faststart", conversion.path(quality.fileName())},
           ENCODING_TIME_LIMIT, conversion.stop);
}

int seekPointCount(const Rendition& video) {
    // Rounded up, as a shorter last stretch still begins with a key frame: 250 pictures at a
    // distance of 100 give 3 points.
    return std::max(1, (video.frames + video.keyframes - 1) / video.keyframes);
}

// Rounded up to the millisecond, so that seeking to it never lands on the key frame before.
double seekPointTime(const Rendition& video, int index) {
    // Point 1 at a distance of 50 and 30 pictures a second is at 1666.67 ms, so 1.667 s. The 1e-6
    // keeps a float error from lifting a whole millisecond to the next, and adding 0.0 turns the
    // -0 of point 0 into 0.
    return std::ceil(index * 1000.0 * video.keyframes / video.fps - 1e-6) / 1000 + 0.0;
}

std::string detailsOf(const Conversion& conversion, const Rendition& video,
                      const std::vector<VideoQuality>& qualities) {
    Value described = Value::list();
    for (const VideoQuality& quality : qualities) {
        const auto size = static_cast<double>(std::filesystem::file_size(conversion.path(quality.fileName())));
        described.push(Value::record({{"type", quality.key},
                                      {"quality", quality.percent},
                                      {"width", quality.width},
                                      {"height", quality.height},
                                      {"size", size},
                                      {"bitrate", roundHalfUp(8 * size / video.duration)}}));
    }
    std::vector<double> times;
    for (int index = 0; index < seekPointCount(video); ++index)
        times.push_back(seekPointTime(video, index));
    return toJson(Value::record({{"qualities", described},
                                 {"keyframes", video.keyframes},
                                 {"duration", video.duration},
                                 {"i_frames", join(times, ",")}}));
}

} // namespace

// A source between two keys keeps its own lines under the larger one, so that it can be seen as it was uploaded.
std::vector<VideoQuality> videoQualities(int width, int height) {
    const auto holds = std::ranges::find_if(HEIGHTS.rbegin(), HEIGHTS.rend(), [&](int key) { return key >= height; });
    const int best = holds == HEIGHTS.rend() ? HEIGHTS.front() : *holds;
    std::vector<VideoQuality> qualities;
    // For 1280 by 600 the best key is 720, so the files are "100" at 1280x600 and "75" at
    // 1024x480: the percent goes by place, not by size.
    for (const int key : HEIGHTS) {
        if (key > best)
            continue;
        const double lines = std::min(key, height);
        qualities.push_back({concat(key), PERCENTS.at(qualities.size()), even(lines * width / height), even(lines)});
    }
    return qualities;
}

Rendition convertVideo(const Conversion& conversion, const Probe& source) {
    const double fps = source.fps > 0 ? std::min(source.fps, HIGHEST_FPS) : USUAL_FPS;
    // The distance grows with the length to keep to MOST_SEEK_POINTS: three hours at 30 pictures a
    // second are 324000 pictures, hence at least 108.
    const int keyframes =
        std::max({FEWEST_KEYFRAMES, conversion.keyframes, toInt(std::ceil(source.duration * fps / MOST_SEEK_POINTS))});
    const std::vector<VideoQuality> qualities = videoQualities(source.width, source.height);
    for (const VideoQuality& quality : qualities)
        encode(conversion, quality, fps, keyframes);

    const Probe best = probe(conversion.path(BEST_VIDEO), conversion.stop);
    // Must come before the details, which divide by the duration.
    if (best.frames == 0 || best.duration <= 0)
        throw ProgramFailure("The video has no pictures");
    Rendition video{.type = "video",
                    .viewName = BEST_VIDEO,
                    .previewName = "preview.jpg",
                    .width = best.width,
                    .height = best.height,
                    .frames = best.frames,
                    .fps = best.fps,
                    .duration = best.duration,
                    .keyframes = keyframes,
                    .qualities = static_cast<int>(qualities.size())};
    video.details = detailsOf(conversion, video, qualities);
    scalePicture(conversion.path(qualities.back().fileName()), conversion.path(video.previewName),
                 fitWithin(PREVIEW_SIZE) + ",thumbnail=50", conversion.stop);
    return video;
}

int seekPointAt(const Rendition& video, double seconds) {
    // The added millisecond forgives a time cut short: with points 50 pictures apart at 30 a
    // second, 1.666 s gives 1.0002 and so point 1, where it would have given 0.9996.
    return toInt(clamped((seconds + 0.001) * video.fps / video.keyframes, 0, seekPointCount(video) - 1));
}

void cutVideo(const std::string& source, const Rendition& video, int seekPoint, const std::string& target) {
    // The exact moment: starting even a little later would hide the key frame behind an edit list.
    const std::string start = toFixed(seekPoint * video.keyframes / video.fps, 6);
    // Nothing is encoded again, so the cut has to fall on a key frame. The format is named because
    // the target's name may not tell it.
    ffmpeg(Command{"-ss", start} + input(source) +
               Command{"-c", "copy", "-movflags", "+faststart", "-f", "mp4", target},
           QUICK_TIME_LIMIT);
}

} // namespace qb::service
