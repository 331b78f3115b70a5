#include "bench/figure.h"
#include "features/navigator/levels/dm_tab.h"
#include "model/places/project.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "ui/controls/accordion/tab_list.h"

#include <memory>

namespace qb::bench {
namespace {

constexpr Size LEVEL_SIZE{210, 600};

Ref<DMTab> filledLevel(int rows) {
    const auto level = make<DMTab>();
    Places places;
    for (int row = 0; row < rows; ++row)
        places.push_back(make<Project>(
            Value::record({{"itemType", "project"}, {"id", row + 1}, {"name", "Project " + std::to_string(row)}})));
    level->setPlaces(std::move(places));
    // The column gives an open level its height; alone, it would slide open to hold every row.
    Tween::killAll();
    level->setSize(LEVEL_SIZE.width, LEVEL_SIZE.height);
    return level;
}

// Moving a level's rows and painting them.
Side scrolling(int rows) {
    return [rows] {
        Stage& stage = Stage::instance();
        const auto level = stage.addChild(filledLevel(rows));
        stage.render();
        const auto taken = std::make_shared<Finally>([level] { level->removeFromParent(); });
        return [level, taken, y = 0.0]() mutable {
            level->list()->scrollToY(y -= 3);
            Stage::instance().render();
        };
    };
}

const Figure SCROLL("navigator_scroll", 2, [] { return cpuRatio(25, 11, scrolling(2000), scrolling(20)); });

} // namespace
} // namespace qb::bench
