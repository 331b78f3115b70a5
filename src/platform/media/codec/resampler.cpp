/*
 * Runs sound through one FFmpeg resampler that lasts as long as the input's rate, channel count
 * and format stay the same. Both convert methods describe their input and its planes to run, which
 * calls prepare only when that description changes. Sound that cannot be converted gives an empty
 * result.
 */
#include "platform/media/codec/resampler.h"

#include "platform/media/codec/ffmpeg.h"

#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

namespace qb {

std::vector<float> Resampler::convert(const AVFrame& sound) {
    return run({sound.sample_rate, sound.ch_layout.nb_channels, sound.format},
               const_cast<const uint8_t**>(sound.extended_data), sound.nb_samples);
}

std::vector<float> Resampler::convert(std::span<const float> mono, int rate) {
    auto plane = reinterpret_cast<const uint8_t*>(mono.data());
    return run({rate, 1, AV_SAMPLE_FMT_FLT}, &plane, int(mono.size()));
}

std::vector<float> Resampler::run(const Input& input, const uint8_t** planes, int frames) {
    if (input != _input)
        prepare(input);
    // An upper bound that also counts samples held back from earlier calls; the vector is later
    // cut to what was really written, and a negative error code becomes an empty result.
    const int room = _context ? swr_get_out_samples(_context.get(), frames) : 0;
    if (room <= 0)
        return {};
    std::vector<float> samples(size_t(room) * _channels);
    auto plane = reinterpret_cast<uint8_t*>(samples.data());
    samples.resize(size_t(std::max(0, swr_convert(_context.get(), &plane, room, planes, frames))) * _channels);
    return samples;
}

void Resampler::prepare(const Input& input) {
    // Kept even if the set-up below fails, so the same input is not tried again at each call.
    _input = input;
    AVChannelLayout from, to;
    av_channel_layout_default(&from, input.channels);
    av_channel_layout_default(&to, _channels);
    SwrContext* context = nullptr;
    swr_alloc_set_opts2(&context, &to, AV_SAMPLE_FMT_FLT, _rate, &from, AVSampleFormat(input.format), input.rate, 0,
                        nullptr);
    _context.reset(context, FreedBy<swr_free>());
    // Left alone, FFmpeg spreads a single channel at less than its full level.
    if (context && input.channels == 1)
        swr_set_matrix(context, std::vector<double>(size_t(_channels), 1).data(), 1);
    if (!context || swr_init(context) < 0)
        _context.reset();
}

} // namespace qb
