#pragma once

#include <string>
#include <string_view>

namespace qb {

/// A member's media mode is four digits: receive video, receive audio, send video, send audio.
class ConferenceMode {
public:
    ConferenceMode() = delete;

    static constexpr std::size_t LENGTH = 4;

    static constexpr const char* ALL = "1111";
    static constexpr const char* IN_ALL_OUT_AUDIO = "1101";
    static constexpr const char* IN_ALL_OUT_VIDEO = "1110";
    static constexpr const char* IN_ALL_OUT_NONE = "1100";
    static constexpr const char* IN_AUDIO_OUT_AUDIO = "0101";
    static constexpr const char* IN_AUDIO_OUT_VIDEO = "0110";
    static constexpr const char* IN_AUDIO_OUT_ALL = "0111";
    static constexpr const char* IN_AUDIO_OUT_NONE = "0100";
    static constexpr const char* IN_VIDEO_OUT_AUDIO = "1001";
    static constexpr const char* IN_VIDEO_OUT_VIDEO = "1010";
    static constexpr const char* IN_VIDEO_OUT_ALL = "1011";
    static constexpr const char* IN_VIDEO_OUT_NONE = "1000";
    static constexpr const char* IN_NONE_OUT_AUDIO = "0001";
    static constexpr const char* IN_NONE_OUT_VIDEO = "0010";
    static constexpr const char* IN_NONE_OUT_ALL = "0011";
    static constexpr const char* NONE = "0000";

    /// Whatever is missing, or is no digit, is off.
    static bool isReceiveVideo(std::string_view mode) { return isOn(mode, RECEIVE_VIDEO); }
    static bool isReceiveAudio(std::string_view mode) { return isOn(mode, RECEIVE_AUDIO); }
    static bool isSendVideo(std::string_view mode) { return isOn(mode, SEND_VIDEO); }
    static bool isSendAudio(std::string_view mode) { return isOn(mode, SEND_AUDIO); }

    /// The same mode with one flag changed, and nothing else.
    static std::string sendVideo(std::string mode, bool on) { return with(std::move(mode), SEND_VIDEO, on); }
    static std::string sendAudio(std::string mode, bool on) { return with(std::move(mode), SEND_AUDIO, on); }

private:
    enum Flag : std::size_t { RECEIVE_VIDEO, RECEIVE_AUDIO, SEND_VIDEO, SEND_AUDIO };

    static bool isOn(std::string_view mode, Flag flag) {
        return flag < mode.size() && mode[flag] >= '1' && mode[flag] <= '9';
    }
    // Only the one position changes: a longer text keeps its tail, and a shorter one is lengthened only as far as that
    // position, the positions before it off, as they read.
    static std::string with(std::string mode, Flag flag, bool on) {
        if (mode.size() <= flag)
            mode.resize(flag + 1, '0');
        mode[flag] = on ? '1' : '0';
        return mode;
    }
};

} // namespace qb
