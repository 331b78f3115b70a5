#include "platform/media/screen/screen_grabber.h"

#include <cstdlib>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

namespace qb {
namespace {

constexpr const char* GRABBER = "x11grab";

} // namespace

ScreenGrabber::~ScreenGrabber() {
    avformat_close_input(&_input);
}

bool ScreenGrabber::fail(const std::string& what, int code) {
    _error = failureText(what, code);
    return false;
}

FramePtr ScreenGrabber::lost(const std::string& what, int code) {
    fail(what, code);
    return nullptr;
}

bool ScreenGrabber::open(double fps, bool cursor) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return fail("No display to capture: DISPLAY is not set");
    avdevice_register_all();
    const AVInputFormat* format = av_find_input_format(GRABBER);
    if (!format)
        return fail("This build cannot capture an X display");
    AVDictionary* options = nullptr;
    av_dict_set(&options, "framerate", std::to_string(fps).c_str(), 0);
    av_dict_set(&options, "draw_mouse", cursor ? "1" : "0", 0);
    const int opened = avformat_open_input(&_input, display, format, &options);
    av_dict_free(&options);
    if (opened < 0)
        return fail(std::string("Cannot capture display ") + display, opened);
    if (_input->nb_streams < 1)
        return fail("The display gave no pictures");
    const AVCodecParameters& parameters = *_input->streams[0]->codecpar;
    _decoder = makeCodec(avcodec_find_decoder(parameters.codec_id));
    if (!_decoder || avcodec_parameters_to_context(_decoder.get(), &parameters) < 0 ||
        avcodec_open2(_decoder.get(), nullptr, nullptr) < 0)
        return fail("The display's pictures cannot be read");
    return true;
}

FramePtr ScreenGrabber::grab() {
    PacketPtr packet(av_packet_alloc());
    FramePtr picture(av_frame_alloc());
    while (true) {
        const int received = avcodec_receive_frame(_decoder.get(), picture.get());
        if (received == 0)
            return picture;
        if (received != AVERROR(EAGAIN))
            return lost("The display's pictures cannot be read", received);
        if (const int read = av_read_frame(_input, packet.get()); read < 0)
            return lost("The display was lost", read);
        const int sent = avcodec_send_packet(_decoder.get(), packet.get());
        av_packet_unref(packet.get());
        if (sent < 0)
            return lost("The display's pictures cannot be read", sent);
    }
}

int ScreenGrabber::width() const {
    return _decoder ? _decoder->width : 0;
}

int ScreenGrabber::height() const {
    return _decoder ? _decoder->height : 0;
}

} // namespace qb
