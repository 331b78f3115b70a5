// Converts pictures to another size and pixel format, honouring their colour space and range.
#pragma once

#include "platform/media/codec/ffmpeg.h"

struct AVBufferPool;
struct SwsContext;

namespace qb {

class Scaler {
public:
    /// Empty when the picture cannot be converted. YUV results are BT.601 with limited range.
    FramePtr scale(const AVFrame& picture, AVPixelFormat format, int width, int height);

private:
    struct Conversion {
        int fromFormat, fromWidth, fromHeight, colorSpace;
        bool fullRange;
        int format, width, height;
        bool operator==(const Conversion&) const = default;
    };

    void prepare(const Conversion& conversion);
    /// A picture of the conversion's format and size, whose memory comes back to this scaler once it is freed.
    FramePtr newPicture() const;

    Conversion _conversion{};
    std::shared_ptr<SwsContext> _context;
    /// A YUV picture that becomes RGB of another size is first scaled as it is, into `_resized`, and converted at the
    /// new size: the filters then run over the planes in their own layout, which costs a good deal less than scaling
    /// and converting in one pass, and the colours stay the same.
    std::shared_ptr<SwsContext> _resizing;
    FramePtr _resized;
    /// Memory for the results: a picture shown for a moment and then freed lends its own to the next one, which so
    /// neither allocates nor touches fresh pages of the system. Pictures still held keep it after a change.
    std::shared_ptr<AVBufferPool> _results;
    int _resultBytes = 0;
};

} // namespace qb
