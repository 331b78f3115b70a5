#include "platform/media/codec/screen_rate_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qb {
namespace {

// Where the first key frame is tried; most screens come out between 28 and 40.
constexpr double FIRST_TRIAL = 34;
// A key frame may take this share of the bucket, and a picture between this share of what it may spend. The rest
// absorbs the error of the guesses below.
constexpr double KEY_FRAME_SHARE = 0.8;
constexpr double INTER_SHARE = 0.5;
// Six steps of the quantiser halve a picture's bytes where detail is coarse, and more steps do where it is fine. Going
// finer, a guess assumes six, so as not to overshoot; going coarser, it assumes more, so as to land below its aim.
constexpr double STEPS_PER_HALF_FINER = 6;
constexpr double STEPS_PER_HALF_COARSER = 8;
constexpr double BITS_PER_BYTE = 8;
// A guess holds near the picture that it starts from, so a picture between goes at most this much finer than that one.
constexpr double MOST_STEPS_FINER = 6;
// A picture of which this share changed, and this many times the share of the one before, such as a window that comes
// to the front, is tried as a whole before it is coded: its bytes may be those of a key frame.
constexpr double UNFORESEEN_SHARE = 0.1;
constexpr double UNFORESEEN_GROWTH = 2;

// The steps from a quantiser that gave `bits` to one that gives `aim`.
double stepsFor(double bits, double aim) {
    if (aim <= 0)
        return ScreenRateControl::COARSEST;
    const double halves = std::log2(std::max(bits, 1.0) / aim);
    return halves * (halves < 0 ? STEPS_PER_HALF_FINER : STEPS_PER_HALF_COARSER);
}

// The encoder codes whole steps, and rounds a fraction to the nearer: rounding up keeps a guess from going finer than
// it meant to.
double whole(double quantizer, double finest) {
    return std::clamp(std::ceil(quantizer), std::ceil(finest), ScreenRateControl::COARSEST);
}

} // namespace

ScreenRateControl::ScreenRateControl(int bitsPerSecond, double fps, int keyFrameInterval, double finestQuantizer)
    : _bitsPerPicture(bitsPerSecond / fps), _capacity(bitsPerSecond * BUFFER_SECONDS),
      _keyFrameInterval(std::max(keyFrameInterval, 1)), _finest(finestQuantizer), _fill(_capacity),
      _sinceKeyFrame(_keyFrameInterval), _keyQuantizer(std::max(FIRST_TRIAL, std::ceil(finestQuantizer))) {}

double ScreenRateControl::keyQuantizer(double tried, int64_t trialBytes) const {
    return whole(tried + stepsFor(double(trialBytes) * BITS_PER_BYTE, keyFrameAim()), _finest);
}

bool ScreenRateControl::keyFrameFits(int64_t bytes) const {
    return double(bytes) * BITS_PER_BYTE <= keyFrameAim();
}

double ScreenRateControl::keyFrameAim() const {
    return std::min(_fill + _bitsPerPicture, _capacity) * KEY_FRAME_SHARE;
}

// A still screen costs next to nothing between key frames, so the bucket is full again for the next one. What changes
// is coded at the key frame's quality, never finer, and coarser where it would spend what the next key frame needs. Its
// bytes are guessed from the picture before; right after a key frame, from the key frame, as the screen may change
// as wholly as that.
double ScreenRateControl::interQuantizer() const {
    const double aim = available() * INTER_SHARE;
    const double finest = std::max(_finest, _keyQuantizer);
    const double steps = std::max(stepsFor(_lastBits, aim), -MOST_STEPS_FINER);
    const double guess = whole(_lastQuantizer + steps, finest);
    return _anewBits > 0 ? std::max(guess, whole(_anewQuantizer + stepsFor(_anewBits, aim), finest)) : guess;
}

// What changed no more than what was tried anew since the key frame, such as a film that moves at every other picture,
// is foreseen by that trial.
bool ScreenRateControl::changeUnforeseen() const {
    return _changedShare >= UNFORESEEN_SHARE && _changedShare >= _lastChangedShare * UNFORESEEN_GROWTH &&
           _changedShare > _anewShare;
}

// What changed costs about what the same part of a key frame would.
void ScreenRateControl::triedAnew(double quantizer, int64_t trialBytes) {
    _anewBits = double(trialBytes) * BITS_PER_BYTE * _changedShare;
    _anewQuantizer = quantizer;
    _anewShare = _changedShare;
}

void ScreenRateControl::spent(int64_t bytes, bool keyFrame, double quantizer) {
    const double bits = double(bytes) * BITS_PER_BYTE;
    _fill = std::min(_fill + _bitsPerPicture, _capacity) - bits;
    _lastBits = bits;
    _lastQuantizer = quantizer;
    _lastChangedShare = std::exchange(_changedShare, 0);
    if (!keyFrame) {
        ++_sinceKeyFrame;
        return;
    }
    _sinceKeyFrame = 1;
    _anewBits = 0;
    _anewShare = 0;
    _keyQuantizer = quantizer;
    _keyBits = bits;
}

// What the next picture may spend: what the bucket holds, less what it could not refill before the next key frame.
double ScreenRateControl::available() const {
    const int toKeyFrame = std::max(_keyFrameInterval - _sinceKeyFrame, 0);
    const double reserve = std::max(0.0, _keyBits - toKeyFrame * _bitsPerPicture);
    return std::min(_fill + _bitsPerPicture, _capacity) - reserve;
}

} // namespace qb
