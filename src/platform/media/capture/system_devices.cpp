/*
 * Implements the speaker, microphone and camera devices on Qt Multimedia. Each run call blocks its
 * thread in an event loop of its own, builds the Qt objects there, and returns on a stop or a
 * device failure. Sound is moved by a timer that polls the device, while camera pictures arrive as
 * signals and the timer only looks for errors. Devices are looked up by their position in a
 * freshly fetched list with the default one in front.
 */
#include "platform/media/capture/system_devices.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QCamera>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <map>

namespace qb {

namespace {

constexpr int SOUND_POLL_MS = 5;
constexpr int CAMERA_POLL_MS = 20;
// Room for sixteen polls, so a few late ones do not interrupt the sound.
constexpr qint64 SPEAKER_BUFFER_MICROSECONDS = 80'000;

// Serves the calling thread's events, with a step at every interval, until the stop or until the step fails.
// The loop must be older than Qt's device objects: only with it does a thread have timers and socket notifiers.
void serve(QEventLoop& loop, std::stop_token stop, int intervalMs, const std::function<bool()>& step) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    // The stop is noticed at a tick, so ending can take up to one interval. It is tested before
    // the step, and no further step runs once it is seen.
    timer.callOnTimeout([&] {
        if (stop.stop_requested() || !step())
            loop.quit();
    });
    timer.start(intervalMs);
    loop.exec();
}

// Float samples at the common rate let both sound devices pass their blocks as raw bytes, without
// conversion.
QAudioFormat soundFormat(int channels) {
    QAudioFormat format;
    format.setSampleRate(SAMPLE_RATE);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

class SystemSpeaker : public SpeakerDevice {
public:
    explicit SystemSpeaker(QAudioDevice device) : _device(std::move(device)) {}

    void run(std::stop_token stop, const Fill& fill) override {
        QEventLoop loop;
        const QAudioFormat format = soundFormat(SPEAKER_CHANNELS);
        QAudioSink sink(_device, format);
        sink.setBufferSize(format.bytesForDuration(SPEAKER_BUFFER_MICROSECONDS));
        QIODevice* output = sink.start();
        std::vector<float> block;
        serve(loop, stop, SOUND_POLL_MS, [&] {
            // A sink that did not start fails at the first tick, so run returns and the caller can
            // turn to something else.
            if (!output || sink.state() == QAudio::StoppedState)
                return false;
            const auto room = qint32(sink.bytesFree());
            // Fills all the free room, counted in whole frames. With no room for a frame, the step
            // succeeds and waits for the next tick.
            block.resize(size_t(format.framesForBytes(room)) * SPEAKER_CHANNELS);
            if (block.empty())
                return true;
            // What is still in the buffer plays before the new block. With 20 ms free out of 80,
            // the block is heard 60 ms from now, and that is the time the echo canceller lines up
            // with.
            const qint64 queued = format.durationForBytes(std::max(0, qint32(sink.bufferSize()) - room));
            fill(block, MediaClock::now() + std::chrono::microseconds(queued));
            return output->write(reinterpret_cast<const char*>(block.data()), qint64(block.size() * sizeof(float))) >=
                   0;
        });
    }

private:
    QAudioDevice _device;
};

class SystemMicrophone : public MicrophoneDevice {
public:
    explicit SystemMicrophone(QAudioDevice device) : _device(std::move(device)) {}

    void run(std::stop_token stop, const Deliver& deliver) override {
        QEventLoop loop;
        QAudioSource source(_device, soundFormat(1));
        QIODevice* input = source.start();
        // Room for a tenth of a second, far more than arrives between two ticks; anything beyond
        // it is read at the next one.
        std::vector<float> block(SAMPLE_RATE / 10);
        serve(loop, stop, SOUND_POLL_MS, [&] {
            if (!input || source.state() == QAudio::StoppedState)
                return false;
            const qint64 bytes =
                input->read(reinterpret_cast<char*>(block.data()), qint64(block.size() * sizeof(float)));
            // Zero bytes means that nothing has arrived yet and is no failure; a negative count
            // ends the run. The delivered span points into a buffer that the next read overwrites.
            if (bytes > 0)
                deliver(std::span(block).first(size_t(bytes) / sizeof(float)));
            return bytes >= 0;
        });
    }

private:
    QAudioDevice _device;
};

class SystemCamera : public CameraDevice {
public:
    explicit SystemCamera(QCameraDevice device) : _device(std::move(device)) {}

    void run(std::stop_token stop, CameraMode mode, const Deliver& deliver) override {
        QEventLoop loop;
        QCamera camera(_device);
        QVideoSink sink;
        QMediaCaptureSession session;
        camera.setCameraFormat(nearestFormat(mode));
        session.setCamera(&camera);
        session.setVideoSink(&sink);
        // With the sink as context, the handler runs on the thread the sink lives in, even if Qt
        // emits from another. Deliver is captured by reference, which holds because the sink is
        // gone before run returns.
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                         [&](const QVideoFrame& frame) { handOver(frame, deliver); });
        camera.start();
        serve(loop, stop, CAMERA_POLL_MS, [&] { return camera.error() == QCamera::NoError; });
        camera.stop();
    }

private:
    // Null means that the pixel format has no raw counterpart and must be converted.
    static const RawPicture::Format* rawFormatOf(QVideoFrameFormat::PixelFormat format) {
        static const std::map<QVideoFrameFormat::PixelFormat, RawPicture::Format> FORMATS{
            {QVideoFrameFormat::Format_YUYV, RawPicture::Format::YUYV},
            {QVideoFrameFormat::Format_UYVY, RawPicture::Format::UYVY},
            {QVideoFrameFormat::Format_NV12, RawPicture::Format::NV12},
            {QVideoFrameFormat::Format_YUV420P, RawPicture::Format::YUV420}};
        const auto found = FORMATS.find(format);
        return found != FORMATS.end() ? &found->second : nullptr;
    }

    QCameraFormat nearestFormat(CameraMode mode) const {
        // Tuples compare from left to right: size first, then whether the format is too slow, then
        // whether it needs conversion. For 320x240, a 352x288 format is 80 off and beats 640x480,
        // which is 560 off, whatever their rates.
        const auto distance = [&](const QCameraFormat& format) {
            const QSize off = format.resolution() - QSize(mode.width, mode.height);
            return std::tuple(std::abs(off.width()) + std::abs(off.height()), format.maxFrameRate() < mode.fps,
                              !rawFormatOf(format.pixelFormat()));
        };
        const QList<QCameraFormat> formats = _device.videoFormats();
        // The smallest element of an empty list cannot be dereferenced, so a device without listed
        // formats gets a default one.
        return formats.isEmpty() ? QCameraFormat() : *std::ranges::min_element(formats, {}, distance);
    }

    // Taken by value because mapping changes the frame object, and the signal hands over a const
    // one.
    static void handOver(QVideoFrame frame, const Deliver& deliver) {
        const RawPicture::Format* format = rawFormatOf(frame.pixelFormat());
        // Frames in other formats, or ones that cannot be mapped, go through a QImage instead. A
        // failed conversion drops the picture.
        if (!format || !frame.map(QVideoFrame::ReadOnly)) {
            const QImage image = frame.toImage().convertToFormat(QImage::Format_RGB32);
            if (!image.isNull())
                deliver({RawPicture::Format::RGB32,
                         image.width(),
                         image.height(),
                         {image.bits()},
                         {int(image.bytesPerLine())}});
            return;
        }
        RawPicture picture{*format, frame.width(), frame.height()};
        for (int plane = 0; plane < frame.planeCount(); ++plane) {
            picture.planes[plane] = frame.bits(plane);
            picture.strides[plane] = frame.bytesPerLine(plane);
        }
        // The plane pointers are valid until the unmap below, so the receiver has to copy the
        // pixels before it returns.
        deliver(picture);
        frame.unmap();
    }

    QCameraDevice _device;
};

// The partition is stable, so the devices behind the default one keep Qt's order and their
// positions match between names and lookups.
template <class Device> QList<Device> defaultFirst(QList<Device> devices) {
    std::ranges::stable_partition(devices, &Device::isDefault);
    return devices;
}

QList<QCameraDevice> cameras() {
#ifdef Q_OS_LINUX
    // Asking Qt loads its whole media back end, which a machine without a camera is spared.
    if (QDir("/dev").entryList({"video*"}, QDir::System).isEmpty())
        return {};
#endif
    return defaultFirst(QMediaDevices::videoInputs());
}

// A sound server also offers each output's own signal as an input.
QList<QAudioDevice> microphones() {
    QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    inputs.removeIf([](const QAudioDevice& input) { return input.id().endsWith(".monitor"); });
    return defaultFirst(inputs);
}

template <class Device> std::vector<std::string> namesOf(const QList<Device>& devices) {
    std::vector<std::string> names;
    for (const Device& device : devices)
        names.push_back(device.description().toStdString());
    return names;
}

// A position past the end gives null. The device description is copied into the new object; the
// hardware is opened later, in run.
template <class Opened, class Device> std::shared_ptr<Opened> deviceAt(const QList<Device>& devices, size_t index) {
    return index < size_t(devices.size()) ? std::make_shared<Opened>(devices[qsizetype(index)]) : nullptr;
}

} // namespace

// Has to happen before Qt loads its media back end, which reads the variable then. A value set
// from outside is kept.
SystemDevices::SystemDevices() {
    // FFmpeg is loaded already; Qt's other back end would bring a second media framework into the process.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

std::vector<std::string> SystemDevices::cameraNames() {
    return namesOf(cameras());
}

std::vector<std::string> SystemDevices::microphoneNames() {
    return namesOf(microphones());
}

std::shared_ptr<CameraDevice> SystemDevices::camera(size_t index) {
    return deviceAt<SystemCamera>(cameras(), index);
}

std::shared_ptr<MicrophoneDevice> SystemDevices::microphone(size_t index) {
    return deviceAt<SystemMicrophone>(microphones(), index);
}

std::shared_ptr<SpeakerDevice> SystemDevices::speaker() {
    return deviceAt<SystemSpeaker>(defaultFirst(QMediaDevices::audioOutputs()), 0);
}

} // namespace qb
