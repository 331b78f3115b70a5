/*
 * Makes test media by giving ffmpeg synthetic sources and by writing a small PDF by hand. The
 * ffmpeg makers build their arguments as text with `filled` and pass them to `runFFmpeg`, which
 * waits for the end and throws on failure. `numbering` draws a bar code into clips that
 * `pictureNumber` reads back, so the layout of the two must change together.
 */
#include "support/sample_media.h"

#include "support/environment.h"

#include <QProcess>

#include <stdexcept>

namespace qb::test {

namespace {

constexpr int FFMPEG_TIME_LIMIT_MS = 300'000;

// Each arg() fills the lowest-numbered marker left, wherever it occurs, so the arguments go by
// number. Text already put in is searched again for the next one, so an argument must not contain
// a marker such as %1 itself.
template <class... Args> std::string filled(const char* pattern, Args... arguments) {
    QString text(pattern);
    ((text = text.arg(arguments)), ...);
    return text.toStdString();
}

// Index 0 is red, 1 green and 2 blue: channel(0x3070C0, 1) shifts by 8 to 0x3070 and keeps 0x70.
int channel(Color color, int index) {
    return int(color >> (16 - 8 * index) & 0xff);
}

std::string toneSource(double seconds, double tone) {
    return filled("aevalsrc=0.4*sin(2*PI*%1*t):s=44100:d=%2", tone, seconds);
}

// On a black strip, a white box stands for each set bit of the picture's number n. In a clip 320
// wide a cell takes 20 pixels, so picture 5 lights the cells at x 0 and x 40.
std::string numbering() {
    std::string filters = filled("drawbox=h=ih/%1:c=black:t=fill", BAR_CODE_HEIGHT_SHARE);
    for (int bit = 0; bit < BAR_CODE_BITS; ++bit)
        filters += filled(",drawbox=x=iw*%1/%2:w=iw/%2:h=ih/%3:c=white:t=fill:enable='bitand(n,%4)'", bit,
                          BAR_CODE_BITS, BAR_CODE_HEIGHT_SHARE, 1 << bit);
    return filters + ",drawtext=text=%{n}:fontsize=h/3:fontcolor=white:borderw=3:x=(w-tw)/2:y=(h-th)/2";
}

} // namespace

void runFFmpeg(const std::vector<std::string>& arguments) {
    QStringList all{"-nostdin", "-y", "-v", "error"};
    for (const std::string& argument : arguments)
        all << QString::fromStdString(argument);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", all);
    // The wait also fails when ffmpeg cannot be started, so a missing program throws here as a
    // timeout does.
    if (!ffmpeg.waitForFinished(FFMPEG_TIME_LIMIT_MS) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode())
        throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
}

std::string makeImage(const std::string& path, int width, int height, Color color) {
    runFFmpeg({"-f", "lavfi", "-i",
               filled("testsrc=s=%1x%2,drawbox=iw/4:ih/4:iw/2:ih/2:0x%3:fill", width, height,
                      QString("%1").arg(color, 6, 16, QChar('0'))),
               "-frames:v", "1", path});
    return path;
}

Color pageColor(int page) {
    constexpr Color COLORS[] = {0xFFC8C8, 0xC8FFC8, 0xC8C8FF, 0xFFFFA0, 0xA0FFFF, 0xFFA0FF};
    return COLORS[size_t(page) % std::size(COLORS)];
}

std::string makePdf(const std::string& path, int pages) {
    // An object's number is its index plus one. The second, the page tree, stays empty until the
    // loop has collected the numbers of the pages.
    std::vector<std::string> objects{"<</Type/Catalog/Pages 2 0 R>>", "",
                                     "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"};
    std::string kids;
    for (int page = 0; page < pages; ++page) {
        const Color color = pageColor(page);
        const std::string content =
            filled("%1 %2 %3 rg 0 0 600 800 re f 0 g BT /F 72 Tf 80 660 Td (Page %4) Tj ET", channel(color, 0) / 255.0,
                   channel(color, 1) / 255.0, channel(color, 2) / 255.0, page + 1);
        objects.push_back(filled("<</Length %1>>stream\n", content.size()) + content + "\nendstream");
        // The size is read before this push, so it is the number of the content stream just added;
        // after the push it is the page's own number. The first page has content 4 and page 5.
        objects.push_back(filled("<</Type/Page/Parent 2 0 R/MediaBox[0 0 600 800]/Resources<</Font<</F 3 0 R>>>>"
                                 "/Contents %1 0 R>>",
                                 objects.size()));
        kids += filled("%1 0 R ", objects.size());
    }
    objects[1] = filled("<</Type/Pages/Count %1/Kids[", pages) + kids + "]>>";

    std::string pdf = "%PDF-1.4\n";
    std::string table = filled("xref\n0 %1\n0000000000 65535 f \n", objects.size() + 1);
    for (size_t i = 0; i < objects.size(); ++i) {
        // The size before the object is appended is the offset where it begins: 9 for the first,
        // right after the header line. The padding keeps each entry at the 20 bytes that the
        // format demands.
        table += QString("%1 00000 n \n").arg(pdf.size(), 10, 10, QChar('0')).toStdString();
        pdf += filled("%1 0 obj\n", i + 1) + objects[i] + "\nendobj\n";
    }
    writeFile(path, pdf + table +
                        filled("trailer<</Size %1/Root 1 0 R>>\nstartxref\n%2\n", objects.size() + 1, pdf.size()) +
                        "%%EOF\n");
    return path;
}

std::string makeClip(const std::string& path, const Clip& clip) {
    std::vector<std::string> arguments{
        "-f", "lavfi", "-i", filled("testsrc2=s=%1x%2:r=%3:d=%4", clip.width, clip.height, clip.fps, clip.seconds)};
    if (clip.tone > 0)
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", toneSource(clip.seconds, clip.tone), "-c:a", "aac"});
    // With scene cut detection off, no extra key frames appear between those that -g spaces: an
    // interval of 25 gives key frames at pictures 0, 25, 50.
    arguments.insert(arguments.end(), {"-vf", numbering(), "-c:v", "libx264", "-preset", "superfast", "-sc_threshold",
                                       "0", "-g", std::to_string(clip.keyFrameInterval)});
    if (path.ends_with(".mp4"))
        arguments.insert(arguments.end(), {"-movflags", "+faststart"});
    arguments.push_back(path);
    runFFmpeg(arguments);
    return path;
}

std::string makeSound(const std::string& path, double seconds, double tone) {
    runFFmpeg({"-f", "lavfi", "-i", toneSource(seconds, tone), path});
    return path;
}

// Samples the middle of each cell, away from edges that scaling and coding blur. In an area 320 by
// 180 at the origin, bit 2 is read at x 50, y 11; green of at least 128 counts as white.
int pictureNumber(const std::function<Color(int x, int y)>& pixel, const Rect& area) {
    const auto y = int(area.y + area.height / BAR_CODE_HEIGHT_SHARE / 2);
    int number = 0;
    for (int bit = 0; bit < BAR_CODE_BITS; ++bit)
        if (channel(pixel(int(area.x + area.width * (bit + 0.5) / BAR_CODE_BITS), y), 1) >= 128)
            number |= 1 << bit;
    return number;
}

// The tolerance holds for each channel by itself: at 16, 0x3070C0 matches 0x4070C0 but not
// 0x4170C0.
bool looksLike(Color a, Color b, int tolerance) {
    return std::ranges::all_of(std::array{0, 1, 2},
                               [&](int i) { return std::abs(channel(a, i) - channel(b, i)) <= tolerance; });
}

} // namespace qb::test
