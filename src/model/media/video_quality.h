#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

/// The names of the video qualities, and the percent of the full stream that stands for each in a media's address.
struct VideoQuality {
    VideoQuality() = delete;

    static constexpr const char* HQ = "1080";
    static constexpr const char* MQ = "720";
    static constexpr const char* LQ = "480";
    static constexpr const char* TABLET = "Tablet";
    static constexpr unsigned HQ_PERCENTS = 100;
    static constexpr unsigned MQ_PERCENTS = 75;
    static constexpr unsigned LQ_PERCENTS = 50;
    static constexpr const char* TABLET_PERCENTS = "Tablet";

    /// Never "Tablet".
    static std::string getTypeByHeight(unsigned height);
    /// Nothing for a name outside the table.
    static std::optional<std::string> getQualityByType(std::string_view type);
};

} // namespace qb
