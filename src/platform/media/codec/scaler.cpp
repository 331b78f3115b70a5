/*
 * Scales and converts pictures with contexts that are built once and reused while the source and
 * target stay the same. For each picture, scale compares the wanted conversion with the last one,
 * calls prepare on a difference, runs one or two swscale passes and writes into a picture from
 * newPicture. The two-pass way serves only YUV that becomes RGB of another size.
 */
#include "platform/media/codec/scaler.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace qb {

namespace {

constexpr int HIGH_DEFINITION_LINES = 720;
// Contrast and saturation are 16.16 fixed point in swscale, so this is 1.0.
constexpr int UNCHANGED = 1 << 16;
constexpr int FILTER = SWS_BILINEAR;
/// Of each line of a result, as `av_frame_get_buffer` aligns them for the widest vector instructions.
constexpr int LINE_ALIGNMENT = 64;

int colorSpaceOf(const AVFrame& picture) {
    // The picture's own value can be returned as it is, since swscale numbers its colour spaces as
    // AVColorSpace does. Without one, the height decides: 1080 lines are taken as BT.709, 480 as
    // BT.601.
    if (picture.colorspace != AVCOL_SPC_UNSPECIFIED)
        return picture.colorspace;
    return picture.height >= HIGH_DEFINITION_LINES ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

bool isRgb(int format) {
    const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(AVPixelFormat(format));
    return description && (description->flags & AV_PIX_FMT_FLAG_RGB);
}

std::shared_ptr<SwsContext> contextFor(int fromFormat, int fromWidth, int fromHeight, int format, int width,
                                       int height) {
    SwsContext* context = sws_getContext(fromWidth, fromHeight, AVPixelFormat(fromFormat), width, height,
                                         AVPixelFormat(format), FILTER, nullptr, nullptr, nullptr);
    return context ? std::shared_ptr<SwsContext>(context, sws_freeContext) : nullptr;
}

} // namespace

FramePtr Scaler::scale(const AVFrame& picture, AVPixelFormat format, int width, int height) {
    const Conversion conversion{
        picture.format, picture.width, picture.height, colorSpaceOf(picture), picture.color_range == AVCOL_RANGE_JPEG,
        format,         width,         height};
    if (conversion != _conversion)
        prepare(conversion);
    if (!_context)
        return nullptr;
    const AVFrame* from = &picture;
    if (_resizing) {
        // The intermediate picture is overwritten at each call and never handed out; the caller
        // gets a separate one.
        sws_scale(_resizing.get(), picture.data, picture.linesize, 0, picture.height, _resized->data,
                  _resized->linesize);
        from = _resized.get();
    }
    FramePtr result = newPicture();
    if (result)
        sws_scale(_context.get(), from->data, from->linesize, 0, from->height, result->data, result->linesize);
    return result;
}

FramePtr Scaler::newPicture() const {
    if (!_results)
        return nullptr;
    FramePtr picture(av_frame_alloc());
    picture->format = _conversion.format;
    picture->width = _conversion.width;
    picture->height = _conversion.height;
    // Once the frame owns the buffer, freeing the frame gives it back to the pool, also on the
    // failing return below.
    picture->buf[0] = av_buffer_pool_get(_results.get());
    if (!picture->buf[0] ||
        av_image_fill_arrays(picture->data, picture->linesize, picture->buf[0]->data, AVPixelFormat(_conversion.format),
                             _conversion.width, _conversion.height, LINE_ALIGNMENT) < 0)
        return nullptr;
    return picture;
}

void Scaler::prepare(const Conversion& c) {
    silenceFFmpeg();
    // Stored before anything can fail, so a conversion that cannot be set up is not tried again
    // for each picture.
    _conversion = c;
    const int bytes = av_image_get_buffer_size(AVPixelFormat(c.format), c.width, c.height, LINE_ALIGNMENT);
    // The pool depends on the byte count alone: RGBA at 1280x720 and at 720x1280 both take 3686400
    // bytes, so turning the picture keeps it. A size that cannot be computed is negative and
    // leaves no pool, and then scale returns nothing.
    if (bytes != _resultBytes || !_results) {
        _resultBytes = bytes;
        _results = bytes > 0 ? std::shared_ptr<AVBufferPool>(av_buffer_pool_init(size_t(bytes), nullptr),
                                                             [](AVBufferPool* pool) { av_buffer_pool_uninit(&pool); })
                             : nullptr;
    }
    _resizing = nullptr;
    _resized = nullptr;
    const bool resized = c.width != c.fromWidth || c.height != c.fromHeight;
    if (resized && !isRgb(c.fromFormat) && isRgb(c.format)) {
        _resizing = contextFor(c.fromFormat, c.fromWidth, c.fromHeight, c.fromFormat, c.width, c.height);
        _resized = _resizing ? makePicture(AVPixelFormat(c.fromFormat), c.width, c.height) : nullptr;
        if (_resizing)
            sws_setColorspaceDetails(_resizing.get(), sws_getCoefficients(c.colorSpace), c.fullRange,
                                     sws_getCoefficients(c.colorSpace), c.fullRange, 0, UNCHANGED, UNCHANGED);
        // Without memory for the intermediate picture, the context below does both jobs in one
        // pass.
        if (!_resized)
            _resizing = nullptr;
    }
    // After a first pass the source already has the target size: 1920x1080 YUV to 1280x720 RGB is
    // scaled to 1280x720 YUV, and this context then only converts.
    const int fromWidth = _resizing ? c.width : c.fromWidth;
    const int fromHeight = _resizing ? c.height : c.fromHeight;
    _context = contextFor(c.fromFormat, fromWidth, fromHeight, c.format, c.width, c.height);
    if (_context)
        sws_setColorspaceDetails(_context.get(), sws_getCoefficients(c.colorSpace), c.fullRange,
                                 sws_getCoefficients(SWS_CS_ITU601), false, 0, UNCHANGED, UNCHANGED);
}

} // namespace qb
