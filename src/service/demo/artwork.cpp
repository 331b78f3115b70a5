/*
 * Draws scenery as SVG text and writes a tune as an ffmpeg expression, then hands both on to be
 * rendered. Posters and teaser share one ridge curve that depends only on ridge number and x, so
 * their skylines agree. A poster is a single flat drawing, while the teaser keeps every ridge in
 * its own file and slides it at its own speed. The SVG files stay beside the target, for the
 * caller to clear away.
 */
#include "service/demo/artwork.h"

#include "base/text.h"
#include "service/media/ffmpeg.h"
#include "service/system/files.h"

namespace qb::service {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int RIDGES = 4;
constexpr int TEASER_SECONDS = 8;
constexpr int THEME_SECONDS = 16;

struct Palette {
    const char* zenith;
    const char* middle;
    const char* horizon;
    const char* sun;
    std::array<const char*, RIDGES> ridges;
};

constexpr Palette DAWN{"#3D6FA8", "#9CC3DB", "#FFE3B8", "#FFFDF2", {"#8FB0C6", "#5F8BA6", "#356378", "#15394A"}};
constexpr Palette DUSK{"#23194A", "#B8456F", "#FFB36B", "#FFF1C9", {"#C2627A", "#8A3F6E", "#52285C", "#21133B"}};

// Only the outer size follows scale, as the viewBox keeps the drawing's own coordinates: 1280 by
// 720 at 1.5 gives 1920 by 1080.
std::string svg(int width, const std::string& shapes, double scale = 1) {
    return concat(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")", width * scale, R"(" height=")", HEIGHT * scale,
                  R"(" viewBox="0 0 )", width, " ", HEIGHT, R"(">)", shapes, "</svg>");
}

std::string sky(const Palette& palette) {
    return concat(
        R"(<linearGradient id="sky" x2="0" y2="0.7"><stop stop-color=")", palette.zenith,
        R"("/><stop offset="0.6" stop-color=")", palette.middle, R"("/><stop offset="1" stop-color=")", palette.horizon,
        R"("/></linearGradient><radialGradient id="glow"><stop stop-color=")", palette.sun,
        R"(" stop-opacity="0.7"/><stop offset="1" stop-color=")", palette.sun,
        R"(" stop-opacity="0"/></radialGradient>)",
        R"-(<rect width="1280" height="720" fill="url(#sky)"/><circle cx="900" cy="350" r="260" fill="url(#glow)"/>)-",
        R"(<circle cx="900" cy="350" r="64" fill=")", palette.sun, R"("/>)");
}

// Folded sines give sharp peaks far away; the nearer ridges are lower and softer.
double ridgeHeight(int ridge, double x) {
    // SVG's y grows downwards, so the zeros of the folded sines are the summits. The octaves sum
    // to at most about 1.74, which keeps ridge 0 between 320 and 494 and ridge 3 between 584 and
    // 675.
    double peaks = 0;
    for (int octave = 0; octave < 5; ++octave) {
        const double frequency = std::pow(2.17, octave) / (230 + 60 * ridge);
        peaks += std::abs(std::sin(x * frequency + 1.9 * ridge + 2.3 * octave)) / std::pow(2.3, octave);
    }
    return std::round(320 + 88 * ridge + peaks * (100 - 16 * ridge));
}

std::string pines(int ridge, int width) {
    std::string outline;
    for (int x = 10; x < width; x += 17 + x * 7 % 23) {
        // The ridge is part of the divisor and must not be 0. For ridge 2 at x = 10 the size is 4
        // + 130 % 6 = 8, a tree 16 wide and 40 tall, sunk 8 below the ridge line.
        const int size = 2 * ridge + x * 13 % (3 * ridge);
        if (std::sin(x / 170.0 + ridge) > -0.3)
            outline += concat("M", x - size, " ", ridgeHeight(ridge, x) + size, "l", size, " ", -5 * size, "l", size,
                              " ", 5 * size, "z");
    }
    return outline;
}

std::string ridgeShape(const Palette& palette, int ridge, int width) {
    std::string outline = concat("M0 ", HEIGHT);
    for (int x = 0; x <= width; x += 4)
        outline += concat("L", x, " ", ridgeHeight(ridge, x));
    // The trees run clockwise like the ridge itself, so overlaps stay filled under SVG's default
    // nonzero rule.
    outline += concat("V", HEIGHT, "z", ridge >= 2 ? pines(ridge, width) : "");
    return concat(R"(<path fill=")", palette.ridges.at(static_cast<std::size_t>(ridge)), R"(" d=")", outline, R"("/>)");
}

std::string title() {
    return R"(<g fill="#FFFFFF" font-family="PT Sans, Liberation Sans, sans-serif">)"
           R"(<text x="90" y="160" font-size="84" font-weight="bold" letter-spacing="10">HIGH COUNTRY</text>)"
           R"(<text x="94" y="212" font-size="28" letter-spacing="3" opacity="0.85">Four days on foot above the tree line</text></g>)";
}

// Arpeggios over Am, F, C and G, each note plucked, on a soft bass.
std::string tune(int seconds) {
    // Register 0 holds the chord, which changes every two seconds, and register 1 its root in
    // semitones from A. A full round takes eight seconds.
    const std::string chord =
        "st(0,mod(floor(t/2),4));st(1,if(eq(ld(0),0),0,if(eq(ld(0),1),-4,if(eq(ld(0),2),3,-2))));";
    // The steps run 0, 1, 2, 3, 2, 1 through root, third, fifth and octave. At t = 2.5 the root is
    // -4 and the step 2 adds 7, so the note is 3 semitones above 440 Hz, about 523 Hz.
    const std::string step = "st(2,3-abs(mod(floor(t*4),6)-3));"
                             "st(3,if(eq(ld(2),0),0,if(eq(ld(2),1),if(ld(0),4,3),if(eq(ld(2),2),7,12))));";
    // The last factor ramps each note over its first and last 5 ms, as 200 * 0.005 = 1, which
    // avoids clicks.
    const std::string pluck = "st(4,mod(t,0.25));0.35*sin(2*PI*440*pow(2,(ld(1)+ld(3))/12)*ld(4))"
                              "*exp(-9*ld(4))*min(1,200*min(ld(4),0.25-ld(4)))";
    const std::string bass = "+0.15*sin(2*PI*110*pow(2,ld(1)/12)*mod(t,2))*sin(PI*mod(t,2)/2)";
    // The quotes keep the expression's commas and semicolons from splitting the filter graph. The
    // fade needs seconds to be at least 2.
    return concat("aevalsrc='", chord, step, pluck, bass, "':d=", seconds, ",afade=t=out:st=", seconds - 2, ":d=2");
}

std::string drawn(const std::string& path, const std::string& picture) {
    replaceFile(path, picture);
    return path;
}

} // namespace

void writePoster(const std::string& path, TimeOfDay time) {
    const Palette& palette = time == TimeOfDay::Dawn ? DAWN : DUSK;
    std::string shapes = sky(palette);
    for (int ridge = 0; ridge < RIDGES; ++ridge)
        shapes += ridgeShape(palette, ridge, WIDTH);
    scalePicture(drawn(path + ".svg", svg(WIDTH, shapes + title(), 1.5)), path, "null");
}

void writeTeaser(const std::string& path) {
    Command inputs = input(drawn(path + ".svg", svg(WIDTH, sky(DUSK) + title())));
    // The single sky frame repeats without end at 25 frames a second, so the -t below is what ends
    // the film.
    std::string graph = "[0]format=yuv420p,loop=-1:1,setpts=N/25/TB[v0]";
    for (int ridge = 0; ridge < RIDGES; ++ridge) {
        const int layer = ridge + 1;
        inputs = inputs + input(drawn(concat(path, ridge, ".svg"), svg(2 * WIDTH, ridgeShape(DUSK, ridge, 2 * WIDTH))));
        // Ridge 3 moves 6 pixels a frame, 199 * 6 = 1194 over the 200 frames, which stays within
        // the 1280 spare pixels of its double-width drawing.
        graph += concat(";[v", ridge, "][", layer, "]overlay=x=-n*", 2 * ridge, "[v", layer, "]");
    }
    graph += ";" + tune(TEASER_SECONDS) + "[sound]";
    ffmpeg(inputs + Command{"-filter_complex", graph, "-map", concat("[v", RIDGES, "]"), "-map", "[sound]", "-r", "25",
                            "-t", concat(TEASER_SECONDS), "-c:v", "libx264", "-preset", "ultrafast", "-crf", "16",
                            path},
           QUICK_TIME_LIMIT);
}

void writeTheme(const std::string& path) {
    ffmpeg({"-filter_complex", tune(THEME_SECONDS), path}, QUICK_TIME_LIMIT);
}

} // namespace qb::service
