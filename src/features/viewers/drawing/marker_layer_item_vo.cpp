/*
 * Fills a segment from its two ends and a record, in which a missing key leaves the member's
 * default: colour 0, thickness 1, empty tag, alpha 1.
 */
#include "features/viewers/drawing/marker_layer_item_vo.h"

namespace qb {

MarkerLayerItemVO::MarkerLayerItemVO(Point point1, Point point2, const Value& parameters)
    : point1(point1), point2(point2) {
    if (parameters.has("color"))
        color = parameters["color"].toUint();
    if (parameters.has("thickness"))
        thickness = parameters["thickness"].toNumber();
    if (parameters.has("tag"))
        tag = parameters["tag"].text();
    if (parameters.has("alpha"))
        alpha = parameters["alpha"].toNumber();
}

} // namespace qb
