#pragma once

#include "support/environment.h"
#include "support/piped_process.h"
#include "support/sample_media.h"

#include <functional>
#include <string>

/// What the playback figures measure against: the work of `ffmpeg` on the same clip.
namespace qb::bench {

/// Ten seconds of full HD at 30 pictures a second, with a key frame every two seconds.
inline constexpr test::Clip FULL_HD{.seconds = 10, .width = 1920, .height = 1080, .fps = 30, .keyFrameInterval = 60};

/// The `FULL_HD` clip, served over HTTP by a program of its own: the processor time of this process is then the
/// client's alone.
class ServedClip {
public:
    ServedClip();

    std::string path() const { return _served + "clip.mp4"; }
    std::string url() const { return _address + "clip.mp4"; }

private:
    static constexpr double SERVER_START_SECONDS = 10;

    test::TemporaryFolder _folder;
    test::PipedProcess _server;
    std::string _served;
    std::string _address;
};

/// The processor time that `play` takes over the `FULL_HD` clip served at the address it is given, against that of
/// `ffmpeg` decoding the same clip at the same time and at the same pace, and scaling it to the view's size.
double overDecoding(int viewWidth, int viewHeight, const std::function<void(const std::string& url)>& play);

/// The same against `ffmpeg` decoding alone, on as many threads as the player decodes with, pictures left as they
/// come: what playing costs beyond the decoding that it cannot do without. The median of three runs.
double overBareDecoding(const std::function<void(const std::string& url)>& play);

} // namespace qb::bench
