// Pictures, documents, clips and sounds, made when a test needs them. Each function returns the path it was given;
// the file's ending chooses the format.
#pragma once

#include "base/geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace qb {
class DisplayObject;
}

namespace qb::test {

/// Runs ffmpeg, and throws when it fails.
void runFFmpeg(const std::vector<std::string>& arguments);

/// A test card. Its centre has the given colour.
std::string makeImage(const std::string& path, int width = 800, int height = 600, Color color = 0x3070C0);

/// Pages of 600 by 800 points that say "Page 1" and so on, each on the ground `pageColor`.
std::string makePdf(const std::string& path, int pages = 3);
Color pageColor(int page);

struct Clip {
    double seconds = 4;
    int width = 320;
    int height = 180;
    int fps = 25;
    int keyFrameInterval = 25;
    /// In hertz; 0 for a clip without sound.
    double tone = 440;
};

/// H.264 and AAC. Every picture shows its number, from 0: in digits, and as a bar code for `pictureNumber`.
std::string makeClip(const std::string& path, const Clip& clip = {});
std::string makeSound(const std::string& path, double seconds = 2, double tone = 440);

/// The bar code fills the top eighth of a picture, lowest bit first.
constexpr int BAR_CODE_BITS = 16;
constexpr int BAR_CODE_HEIGHT_SHARE = 8;
/// Reads the bar code of a picture that is shown in the given area.
int pictureNumber(const std::function<Color(int x, int y)>& pixel, const Rect& area);
/// The same for an object that shows nothing but the picture, and the colour that it has in its middle.
int pictureNumber(const DisplayObject& shown);
Color centerColor(const DisplayObject& shown);

/// Whether two colours are as alike as lossy coding leaves them.
bool looksLike(Color a, Color b, int tolerance = 16);

} // namespace qb::test
