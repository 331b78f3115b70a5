#include "platform/media/playback/recording_player.h"

namespace qb {

namespace {

constexpr double READ_AHEAD_SECONDS = 2;
constexpr double MOST_READ_AHEAD_SECONDS = 30;
// A decoder gives a picture only after it has swallowed several more, however far apart they are.
constexpr size_t READ_AHEAD_PICTURES = 12;

double secondsOf(int64_t stamp) {
    return double(stamp) / AV_TIME_BASE;
}

// How far a run has been read, and so how far the clock must come before reading goes on.
class ReadAhead {
public:
    explicit ReadAhead(bool hasPictures) : _hasPictures(hasPictures) {}

    void note(const AVPacket& packet, bool isPicture) {
        const int64_t stamp = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
        if (stamp == AV_NOPTS_VALUE)
            return;
        _until = std::max(_until, secondsOf(stamp));
        _end = std::max(_end, secondsOf(std::max(stamp, packet.pts) + packet.duration));
        if (isPicture)
            _pictures.push_back(secondsOf(stamp));
        if (_pictures.size() > READ_AHEAD_PICTURES)
            _pictures.pop_front();
    }

    double until() const { return _until; }
    double end() const { return _end; }

    double resumeAt() const {
        const double usual = _until - READ_AHEAD_SECONDS;
        const double earliest = _until - MOST_READ_AHEAD_SECONDS;
        if (!_hasPictures)
            return usual;
        return _pictures.size() < READ_AHEAD_PICTURES ? earliest : std::clamp(_pictures.front(), earliest, usual);
    }

private:
    bool _hasPictures;
    double _until = 0;
    double _end = 0;
    std::deque<double> _pictures;
};

} // namespace

RecordingPlayer::RecordingPlayer(std::string url, std::shared_ptr<DownloadBuffer> download, PictureFeed& feed,
                                 Owner owner)
    : _url(std::move(url)), _download(std::move(download)), _feed(feed), _owner(std::move(owner)) {
    watch(_download);
    _thread = std::jthread(std::bind_front(&RecordingPlayer::work, this));
}

RecordingPlayer::~RecordingPlayer() {
    _thread.request_stop();
    wakeReader();
}

void RecordingPlayer::seek(double seconds) {
    _clock.seek(seconds);
    wakeReader();
}

void RecordingPlayer::watch(const std::shared_ptr<DownloadBuffer>& download) {
    std::lock_guard lock(_mutex);
    std::erase_if(_watched, [](const auto& watched) { return watched.expired(); });
    _watched.push_back(download);
}

void RecordingPlayer::wakeReader() {
    std::lock_guard lock(_mutex);
    for (const auto& watched : _watched)
        if (const auto download = watched.lock())
            download->wake();
}

void RecordingPlayer::work(std::stop_token stop) {
    const auto fetch = [this](const std::string& url) {
        const auto download = _owner.fetch(url);
        watch(download);
        return download;
    };
    Demuxer demuxer(fetch, [&] { return stop.stop_requested() || (_run && !_clock.isCurrent(*_run)); });
    if (!demuxer.open(_url, _download) || !openDecoders(demuxer))
        return _owner.progressed(_clock.run(), Progress::UNPLAYABLE);

    _owner.opened(demuxer.info());
    while (!stop.stop_requested()) {
        _run = _clock.run();
        if (_run->id > 0)
            demuxer.seek(_run->start);
        playRun(demuxer, stop);
        _clock.waitForSeek(*_run, stop);
    }
}

bool RecordingPlayer::openDecoders(const Demuxer& demuxer) {
    if (demuxer.soundTrack())
        _soundDecoder = Decoder::open(*demuxer.soundTrack(), Decoder::Aim::LOW_DELAY);
    if (!demuxer.pictureTrack())
        return _soundDecoder != nullptr;
    auto decoder = Decoder::open(*demuxer.pictureTrack(), Decoder::Aim::THROUGHPUT);
    if (decoder)
        _pictures = std::make_unique<PictureTrack>(std::move(decoder), _clock, _feed,
                                                   std::bind_front(&RecordingPlayer::begin, this));
    return _pictures != nullptr;
}

void RecordingPlayer::playRun(Demuxer& demuxer, std::stop_token stop) {
    const Run run = *_run;
    _sound.restart(run);
    if (_soundDecoder)
        _soundDecoder->reset();
    if (!_pictures)
        begin(run);

    ReadAhead ahead(_pictures != nullptr);
    Demuxer::Result result;
    while (true) {
        PacketPtr packet(av_packet_alloc());
        result = demuxer.read(*packet);
        if (result == Demuxer::Result::END || result == Demuxer::Result::FAILED)
            break;
        ahead.note(*packet, result == Demuxer::Result::PICTURE);
        if (result == Demuxer::Result::PICTURE)
            _pictures->push(run, std::move(packet));
        else
            decodeSound(packet.get());
        _clock.extend(run, ahead.until());
        // Where the pictures have run out, the sound must not wait for one.
        if (ahead.until() >= run.start + MOST_READ_AHEAD_SECONDS)
            begin(run);
        if (!_clock.waitUntil(run, ahead.resumeAt(), stop))
            return;
    }

    if (_pictures)
        _pictures->push(run, nullptr);
    decodeSound(nullptr);
    _clock.finish(run, ahead.end());
    if (_clock.waitUntil(run, ahead.end(), stop))
        _owner.progressed(run, result == Demuxer::Result::END ? Progress::ENDED : Progress::BROKEN_OFF);
}

void RecordingPlayer::decodeSound(const AVPacket* packet) {
    if (!_soundDecoder)
        return;
    _soundDecoder->decode(packet, [this](FramePtr sound) {
        if (sound->best_effort_timestamp != AV_NOPTS_VALUE)
            _sound.push(secondsOf(sound->best_effort_timestamp), _resampler.convert(*sound));
    });
}

void RecordingPlayer::begin(const Run& run) {
    if (!_clock.isCurrent(run) || _begunRun.exchange(run.id) == run.id)
        return;
    _clock.begin(run);
    _owner.progressed(run, Progress::BEGUN);
}

} // namespace qb
