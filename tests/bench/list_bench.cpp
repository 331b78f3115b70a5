#include "bench/figure.h"
#include "platform/display/stage.h"
#include "ui/controls/lists/list.h"

#include <memory>

namespace qb::bench {
namespace {

Ref<List> filledList(int rows) {
    const auto list = make<List>();
    list->setSize(300, 600);
    for (int row = 0; row < rows; ++row)
        list->addItem({"Row number " + std::to_string(row)});
    return list;
}

Side filling(int rows) {
    return [rows] { return [rows] { filledList(rows); }; };
}

// Moving the content and painting it.
Side scrolling(int rows) {
    return [rows] {
        Stage& stage = Stage::instance();
        const auto list = stage.addChild(filledList(rows));
        stage.render();
        const auto taken = std::make_shared<Finally>([list] { list->removeFromParent(); });
        return [list, taken, y = 0.0]() mutable {
            list->scrollToY(y -= 3);
            Stage::instance().render();
        };
    };
}

// Filling is timed per row: ten times the rows against the shorter list.
const Figure FILL("list_fill", 2, [] { return cpuRatio(11, 1, filling(2000), filling(200)) / 10; });
const Figure SCROLL("list_scroll", 2, [] { return cpuRatio(25, 11, scrolling(2000), scrolling(20)); });

} // namespace
} // namespace qb::bench
