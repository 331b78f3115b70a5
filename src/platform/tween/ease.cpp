/*
 * Picks the curve by the enum's value, so the table must keep the order of `Ease`. From 1 onwards
 * the answer is exactly 1, free of rounding.
 */
#include "platform/tween/ease.h"

#include <QEasingCurve>

namespace qb {

double eased(Ease ease, double progress) {
    static const std::array<QEasingCurve, 10> CURVES{
        QEasingCurve::Linear,  QEasingCurve::InQuad,   QEasingCurve::OutQuad,    QEasingCurve::InOutQuad,
        QEasingCurve::InCubic, QEasingCurve::OutCubic, QEasingCurve::InOutCubic, QEasingCurve::InSine,
        QEasingCurve::OutSine, QEasingCurve::InOutSine};
    return progress >= 1 ? 1 : CURVES[static_cast<int>(ease)].valueForProgress(progress);
}

} // namespace qb
