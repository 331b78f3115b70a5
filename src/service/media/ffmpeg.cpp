/*
 * Builds the command lines for ffmpeg and ffprobe, and turns ffprobe's report into a `Probe`. Both
 * `probe` and `scalePicture` name their source through `input`, whose limits must stand before
 * "-i" to apply to that file.
 */
#include "service/media/ffmpeg.h"

#include "base/json.h"
#include "base/text.h"

namespace qb::service {
namespace {

constexpr const char* SELF_CONTAINED_FORMATS =
    "mov,avi,matroska,flv,asf,mpeg,mpegts,mpegvideo,ogg,mxf,dv,mp3,wav,w64,aac,flac,aiff,ac3,amr,gif,apng,image2,mjpeg,"
    "jpeg_pipe,png_pipe,bmp_pipe,tiff_pipe,webp_pipe,psd_pipe,svg_pipe,pcx_pipe,ppm_pipe,pgm_pipe,pbm_pipe,dpx_pipe,"
    "exr_pipe,j2k_pipe";

double ratio(const Value& text, std::string_view separator, double fallback) {
    const std::vector<std::string> terms = split(text.text(), separator);
    // "30000/1001" gives about 29.97. "0/0", which ffprobe reports for an unknown rate, is not a
    // number, and "0:1" gives 0, so both yield the fallback.
    const double quotient = toNumber(terms.front()) / toNumber(terms.back());
    return std::isfinite(quotient) && quotient > 0 ? quotient : fallback;
}

bool standsOnItsSide(const Value& stream) {
    // Turns of 90, -90 and 270 degrees all leave 90 here, while 180 leaves 0 and keeps the sides
    // as they are.
    return std::ranges::any_of(stream["side_data_list"].items(),
                               [](const Value& entry) { return std::abs(entry["rotation"].toInt()) % 180 == 90; });
}

} // namespace

Probe probe(const std::string& path, const std::stop_token& stop) {
    // "V:0" is the first video stream that is not an attached picture, so the cover of a sound
    // file does not count as video.
    const Value report = parseJson(runProgram(
        Command{"ffprobe", "-v", "error", "-of", "json", "-show_format", "-show_streams", "-select_streams", "V:0"} +
            input(path),
        QUICK_TIME_LIMIT, stop));
    const Value& stream = report["streams"][0];
    // The width is stretched to square pixels: 720 at a pixel ratio of 16:15 becomes 768. That
    // ratio belongs to the stored picture, so it is applied before the sides are swapped.
    Probe found{
        .width = toInt(roundHalfUp(stream["width"].toInt() * ratio(stream["sample_aspect_ratio"], ":", 1))),
        .height = stream["height"].toInt(),
        .fps = ratio(stream["avg_frame_rate"], "/", ratio(stream["r_frame_rate"], "/", 0)),
        .frames = stream["nb_frames"].toInt(),
        .duration = report["format"]["duration"].numberOr(0),
    };
    if (standsOnItsSide(stream))
        std::swap(found.width, found.height);
    return found;
}

Command input(const std::string& path) {
    return {"-protocol_whitelist", "file", "-format_whitelist", SELF_CONTAINED_FORMATS, "-i", path};
}

Command encodedSound() {
    return {"-c:a", "aac", "-b:a", "160k", "-ac", "2", "-ar", "44100"};
}

void ffmpeg(const Command& arguments, std::chrono::seconds limit, const std::stop_token& stop) {
    runProgram(Command{"ffmpeg", "-v", "error", "-nostdin", "-y"} + arguments, limit, stop);
}

// For a side of 480, 1920x1080 becomes 480x270, while 300x200 stays as it is. The quotes keep the
// commas of `min` from ending the filter.
std::string fitWithin(int side) {
    return concat("scale='min(iw,", side, ")':'min(ih,", side, ")':force_original_aspect_ratio=decrease");
}

// 1920x1080 is cropped to 1080x1080 and then scaled; a picture smaller than the square is
// enlarged.
std::string fillSquare(int side) {
    return concat("crop='min(iw,ih)':'min(iw,ih)',scale=", side, ":", side);
}

void scalePicture(const std::string& source, const std::string& target, const std::string& filter,
                  const std::stop_token& stop) {
    const std::string format = target.ends_with(".png") ? ",format=rgb24|rgba" : "";
    ffmpeg(input(source) + Command{"-vf", filter + format, "-frames:v", "1", "-q:v", "2", "-update", "1", target},
           QUICK_TIME_LIMIT, stop);
}

} // namespace qb::service
