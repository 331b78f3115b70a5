// Chooses the quantiser of each picture of a shared screen under a rate cap, so that every key frame is as sharp as
// the rate since the one before allows, and the pictures between code only what changed, at the key frame's quality.
#pragma once

#include <cstdint>

namespace qb {

class ScreenRateControl {
public:
    /// The rate's bits are kept in a bucket that holds `BUFFER_SECONDS` of it and starts full.
    ScreenRateControl(int bitsPerSecond, double fps, int keyFrameInterval, double finestQuantizer);

    /// Whether the next picture is a key frame.
    bool keyFrameDue() const { return _sinceKeyFrame >= _keyFrameInterval; }
    /// Where a key frame is first tried: the last key frame's quantiser, or a middling one before the first.
    double trialQuantizer() const { return _keyQuantizer; }
    /// A guess at the key frame's quantiser, from the bytes that the picture took when it was tried at `tried`.
    double keyQuantizer(double tried, int64_t trialBytes) const;
    /// Whether a key frame of these bytes leaves the bucket what it needs.
    bool keyFrameFits(int64_t bytes) const;
    /// The quantiser of a picture between key frames, which leaves the next key frame what the last one took.
    double interQuantizer() const;
    /// Takes the share of the picture that changed since the one before, from 0 to 1.
    void changed(double share) { _changedShare = share; }
    /// Whether so much more changed than before, and than was tried anew since the key frame, that the pictures before
    /// tell nothing of this one's bytes.
    bool changeUnforeseen() const;
    /// Takes the bytes that a picture which `changeUnforeseen` took as a key frame when tried at `quantizer`. Until the
    /// next key frame, what changed is taken to cost as much as coding it anew, however still it stays.
    void triedAnew(double quantizer, int64_t trialBytes);
    /// Counts a picture that went out.
    void spent(int64_t bytes, bool keyFrame, double quantizer);

    static constexpr double COARSEST = 51;
    static constexpr double BUFFER_SECONDS = 3;

private:
    double available() const;
    double keyFrameAim() const;

    const double _bitsPerPicture;
    const double _capacity;
    const int _keyFrameInterval;
    const double _finest;
    double _fill;
    int _sinceKeyFrame;
    double _keyQuantizer;
    double _keyBits = 0;
    /// The picture before, from which the next one's bytes are guessed.
    double _lastBits = 0;
    double _lastQuantizer = COARSEST;
    double _changedShare = 0;
    double _lastChangedShare = 0;
    /// What changed since the last key frame, coded anew at `_anewQuantizer`; none while nothing changed unforeseen.
    double _anewBits = 0;
    double _anewQuantizer = COARSEST;
    /// The share of the picture that changed where it was tried anew.
    double _anewShare = 0;
};

} // namespace qb
