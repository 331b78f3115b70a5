#include "platform/media/codec/scaler.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace qb {

namespace {

constexpr int HIGH_DEFINITION_LINES = 720;
constexpr int UNCHANGED = 1 << 16;

int colorSpaceOf(const AVFrame& picture) {
    if (picture.colorspace != AVCOL_SPC_UNSPECIFIED)
        return picture.colorspace;
    return picture.height >= HIGH_DEFINITION_LINES ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

} // namespace

FramePtr Scaler::scale(const AVFrame& picture, AVPixelFormat format, int width, int height) {
    const Conversion conversion{
        picture.format, picture.width, picture.height, colorSpaceOf(picture), picture.color_range == AVCOL_RANGE_JPEG,
        format,         width,         height};
    if (conversion != _conversion)
        prepare(conversion);
    FramePtr result = _context ? makePicture(format, width, height) : nullptr;
    if (result)
        sws_scale(_context.get(), picture.data, picture.linesize, 0, picture.height, result->data, result->linesize);
    return result;
}

void Scaler::prepare(const Conversion& c) {
    silenceFFmpeg();
    _conversion = c;
    _context.reset(sws_getContext(c.fromWidth, c.fromHeight, AVPixelFormat(c.fromFormat), c.width, c.height,
                                  AVPixelFormat(c.format), SWS_BILINEAR, nullptr, nullptr, nullptr),
                   sws_freeContext);
    if (_context)
        sws_setColorspaceDetails(_context.get(), sws_getCoefficients(c.colorSpace), c.fullRange,
                                 sws_getCoefficients(SWS_CS_ITU601), false, 0, UNCHANGED, UNCHANGED);
}

} // namespace qb
