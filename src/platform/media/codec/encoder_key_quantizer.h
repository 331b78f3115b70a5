// Follows the quantiser that the H.264 encoder gives a key frame of its own accord, when the rate factor changes from
// picture to picture: the rate factor for the first picture, and for every later key frame the mean of the quantisers
// of the pictures before it, each weighed 0.95 of the one after it, whatever the rate factor is then.
#pragma once

namespace qb {

class EncoderKeyQuantizer {
public:
    /// For an encoder opened at `rateFactor`, which counts as one hundredth of a picture before the first.
    explicit EncoderKeyQuantizer(double rateFactor);

    /// What moves the next key frame from the encoder's quantiser to `wanted`.
    double offsetTo(double wanted) const;
    /// Counts a picture coded at the rate factor `quantizer`.
    void coded(bool keyFrame, double quantizer);

private:
    double mean() const { return _sum / _weight; }

    double _sum;
    double _weight;
    bool _first = true;
};

} // namespace qb
