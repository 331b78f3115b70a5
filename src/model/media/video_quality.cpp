#include "model/media/video_quality.h"

#include <array>
#include <utility>

namespace qb {

std::string VideoQuality::getTypeByHeight(unsigned height) {
    if (height >= 1080)
        return HQ;
    if (height >= 720)
        return MQ;
    return LQ;
}

std::optional<std::string> VideoQuality::getQualityByType(std::string_view type) {
    static const std::array<std::pair<std::string_view, std::string>, 4> percents{{
        {HQ, std::to_string(HQ_PERCENTS)},
        {MQ, std::to_string(MQ_PERCENTS)},
        {LQ, std::to_string(LQ_PERCENTS)},
        {TABLET, TABLET_PERCENTS},
    }};
    for (const auto& [name, percent] : percents)
        if (name == type)
            return percent;
    return std::nullopt;
}

} // namespace qb
