/*
 * Keeps a decayed sum and weight of the coded pictures, whose quotient predicts the next key
 * frame's quantiser.
 */
#include "platform/media/codec/encoder_key_quantizer.h"

namespace qb {
namespace {

constexpr double START_WEIGHT = 0.01;
constexpr double DECAY = 0.95;

} // namespace

EncoderKeyQuantizer::EncoderKeyQuantizer(double rateFactor) : _sum(rateFactor * START_WEIGHT), _weight(START_WEIGHT) {}

double EncoderKeyQuantizer::offsetTo(double wanted) const {
    return _first ? 0 : wanted - mean();
}

void EncoderKeyQuantizer::coded(bool keyFrame, double quantizer) {
    // A later key frame counts at the mean itself, so it leaves the mean as it was.
    const double base = keyFrame && !_first ? mean() : quantizer;
    _sum = _sum * DECAY + base;
    _weight = _weight * DECAY + 1;
    _first = false;
}

} // namespace qb
