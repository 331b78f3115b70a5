/*
 * Joins the downloads, the `RecordingPlayer` and the speaker for one address, and turns the
 * player's reports into listener calls. The player's callbacks only post to `_inbox`; the posted
 * work then starts downloads or updates the state. Reports of a run that a seek has replaced are
 * dropped, except that the recording is unplayable. After `stop` there is no `_player`, which is
 * how posted work that still arrives knows to do nothing.
 */
#include "platform/media/playback/http_playback.h"

#include "platform/net/http.h"
#include "wire/rtmp/status.h"

namespace qb {

namespace {

using State = DownloadBuffer::State;

// A 404 gives NOT_FOUND, while a 503 or a response without a usable status gives FAILED.
State outcomeOf(const HttpResponse& response) {
    if (response.ok())
        return State::COMPLETE;
    return response.status >= 400 && response.status < 500 ? State::NOT_FOUND : State::FAILED;
}

Value recordOf(const MediaInfo& info, int64_t fileSize) {
    Value record = Value::record({{"duration", info.duration}, {"filesize", fileSize}});
    if (info.width > 0) {
        record.set("width", info.width);
        record.set("height", info.height);
        record.set("framerate", info.frameRate);
    }
    if (info.keyFrames.empty())
        return record;
    Value times, positions;
    for (const MediaInfo::KeyFrame& frame : info.keyFrames) {
        times.push(frame.time);
        positions.push(frame.position);
    }
    record.set("keyframes", Value::record({{"times", times}, {"filepositions", positions}}));
    return record;
}

} // namespace

HttpPlayback::HttpPlayback(const std::string& url, PictureFeed& feed, Listener listener)
    : _listener(std::move(listener)) {
    RecordingPlayer::Owner owner;
    owner.fetch = [this](const std::string& part) {
        // The caller gets the empty buffer at once and can wait on it; the posted `fetch` fills
        // it.
        const auto download = std::make_shared<DownloadBuffer>();
        _inbox.post([this, part, download] { fetch(part, download); });
        return download;
    };
    owner.opened = [this](MediaInfo info) { _inbox.post([this, info = std::move(info)] { onOpened(info); }); };
    owner.progressed = [this](auto run, auto progress) {
        _inbox.post([this, run, progress] { onProgress(run, progress); });
    };
    _player = std::make_unique<RecordingPlayer>(url, _download, feed, std::move(owner));
    // Must follow the creation of the player, since `fetch` returns at once without one.
    fetch(url, _download);
}

void HttpPlayback::stop() {
    for (const Ref<HttpTransfer>& transfer : std::exchange(_transfers, {}))
        transfer->cancel();
    // The speaker has to let go of the sound before the player that owns it is destroyed.
    Speaker::instance().remove(_player->sound());
    _player.reset();
}

void HttpPlayback::fetch(const std::string& url, const std::shared_ptr<DownloadBuffer>& into) {
    if (!_player)
        return;
    const auto store = [into](std::string_view bytes, int64_t total) {
        into->setTotal(total);
        into->append({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    };
    // A playlist fetches part after part, so ended transfers are cleared out before each new one.
    std::erase_if(_transfers, [](const Ref<HttpTransfer>& transfer) { return !transfer->running(); });
    _transfers.push_back(
        Http::stream(url, store, [into](const HttpResponse& response) { into->finish(outcomeOf(response)); }));
}

void HttpPlayback::setPaused(bool paused) {
    _paused = paused;
    _player->clock().setPaused(paused);
    updateSpeaker();
    // Posted, so that the listener is not called from inside `setPaused`. It matters when the end
    // was reached while paused.
    _inbox.post([this] { announceEnd(); });
}

void HttpPlayback::seek(double seconds) {
    _seeking = true;
    // Clearing both lets the speaker sound again and the end be announced a second time.
    _atEnd = _endAnnounced = false;
    _player->seek(_info.duration > 0 ? std::min(seconds, _info.duration) : seconds);
    updateSpeaker();
}

double HttpPlayback::time() const {
    const double position = _player->clock().position();
    if (_info.duration <= 0)
        return position;
    // Once the end is announced this is exactly the duration, even if the clock stopped a little
    // short of it.
    return _endAnnounced ? _info.duration : std::min(position, _info.duration);
}

void HttpPlayback::onOpened(const MediaInfo& info) {
    if (!_player)
        return;
    _info = info;
    updateSpeaker();
    _listener.opened(recordOf(info, _download->total()));
}

void HttpPlayback::onProgress(RecordingPlayer::Run run, RecordingPlayer::Progress progress) {
    using enum RecordingPlayer::Progress;
    if (!_player || (progress != UNPLAYABLE && !_player->clock().isCurrent(run)))
        return;
    if (progress == BEGUN) {
        // The first run begins without a seek and so reports none. After two quick seeks the first
        // one's BEGUN is outdated, so `seeked` comes once.
        if (std::exchange(_seeking, false))
            _listener.seeked();
    } else if (progress == ENDED) {
        _atEnd = true;
        updateSpeaker();
        announceEnd();
    } else {
        // Only the download of the address itself decides between the two statuses, not that of a
        // playlist's part.
        const bool missing = _download->state() == State::NOT_FOUND;
        _listener.failed(missing ? RtmpStatus::PLAY_STREAM_NOT_FOUND : RtmpStatus::PLAY_FAILED);
    }
}

// A seek to the very end while paused is not the end of playing; that comes with the resume.
void HttpPlayback::announceEnd() {
    // The exchange comes last, so the flag is set only when the end is really announced.
    if (_player && _atEnd && !_paused && !std::exchange(_endAnnounced, true))
        _listener.ended();
}

// Has to follow each change of the three conditions, as `onOpened`, `setPaused`, `seek` and
// `onProgress` see to.
void HttpPlayback::updateSpeaker() {
    if (_info.hasSound && !_paused && !_atEnd)
        Speaker::instance().add(_player->sound());
    else
        Speaker::instance().remove(_player->sound());
}

} // namespace qb
