#include "bench/figure.h"
#include "platform/display/stage.h"
#include "ui/controls/lists/list.h"

namespace qb::bench {
namespace {

Ref<List> filledList(int rows) {
    const auto list = make<List>();
    list->setSize(300, 600);
    for (int row = 0; row < rows; ++row)
        list->addItem({"Row number " + std::to_string(row)});
    return list;
}

double fillSecondsPerRow(int rows) {
    return medianSeconds(5, [&] { filledList(rows); }) / rows;
}

// Moving the content and painting it.
double scrollSeconds(int rows) {
    Stage& stage = Stage::instance();
    const auto list = stage.addChild(filledList(rows));
    stage.render();
    double y = 0;
    const double seconds = medianSeconds(101, [&] {
        list->scrollToY(y -= 3);
        stage.render();
    });
    list->removeFromParent();
    return seconds;
}

const Figure FILL("list_fill", 2, [] { return fillSecondsPerRow(2000) / fillSecondsPerRow(200); });
const Figure SCROLL("list_scroll", 2, [] { return scrollSeconds(2000) / scrollSeconds(20); });

} // namespace
} // namespace qb::bench
