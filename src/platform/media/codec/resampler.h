// Converts sound of any rate, layout and sample format to interleaved floats of one rate and channel count.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace qb {

class Resampler {
public:
    Resampler(int rate, int channels) : _rate(rate), _channels(channels) {}

    std::vector<float> convert(const AVFrame& sound);
    std::vector<float> convert(std::span<const float> mono, int rate);

private:
    struct Input {
        int rate, channels, format;
        bool operator==(const Input&) const = default;
    };

    void prepare(const Input& input);
    std::vector<float> run(const Input& input, const uint8_t** planes, int frames);

    int _rate;
    int _channels;
    Input _input{};
    std::shared_ptr<SwrContext> _context;
};

} // namespace qb
