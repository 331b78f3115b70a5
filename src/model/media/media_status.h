#pragma once

namespace qb {

/// The conversion states that the service gives a media in its `status`.
struct MediaStatus {
    MediaStatus() = delete;

    static constexpr unsigned READY = 0;
    static constexpr unsigned PREPARE = 1;
    static constexpr unsigned IN_PROCESS = 2;
    static constexpr unsigned NOT_EXIST = 3;
    static constexpr unsigned ENCODE_ERROR = 4;
    static constexpr unsigned SCREENSHOT_ERROR = 5;
    static constexpr unsigned FLV_ERROR = 6;
    static constexpr unsigned ENCODE_ERROR_SQ = 7;
    static constexpr unsigned FLV_ERROR_SQ = 8;
    static constexpr unsigned UPLOADING = 9;
    static constexpr unsigned DOWNLOAD_ERROR = 10;
    static constexpr unsigned NOT_SUPPORTED_ERROR = 11;
    static constexpr unsigned UPLOAD_ERROR = 12;

    /// Whether the media is still on its way to being viewable.
    static constexpr bool isConverting(unsigned status) {
        return status == PREPARE || status == IN_PROCESS || status == UPLOADING;
    }
};

} // namespace qb
