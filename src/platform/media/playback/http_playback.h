// The main thread's side of playing one address: runs the downloads and reports what the player's threads find.
#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "platform/media/inbox.h"
#include "platform/media/playback/recording_player.h"

namespace qb {

class HttpTransfer;

class HttpPlayback : public Object {
public:
    struct Listener {
        Callback<const Value&> opened;
        Callback<> seeked;
        Callback<> ended;
        Callback<std::string_view> failed;
    };

    HttpPlayback(const std::string& url, PictureFeed& feed, Listener listener);

    /// Ends the threads and the downloads at once. Nothing else may be called afterwards.
    void stop();
    void setPaused(bool paused);
    void seek(double seconds);
    void setVolume(double volume) { _player->sound().setVolume(volume); }
    void setBufferTime(double seconds) { _player->clock().setBufferTime(seconds); }

    double time() const;
    bool seeking() const { return _seeking; }
    DownloadBuffer& download() const { return *_download; }

private:
    void fetch(const std::string& url, const std::shared_ptr<DownloadBuffer>& into);
    void onOpened(const MediaInfo& info);
    void onProgress(RecordingPlayer::Run run, RecordingPlayer::Progress progress);
    void announceEnd();
    void updateSpeaker();

    Listener _listener;
    Inbox _inbox{*this};
    std::shared_ptr<DownloadBuffer> _download = std::make_shared<DownloadBuffer>();
    std::vector<Ref<HttpTransfer>> _transfers;
    std::unique_ptr<RecordingPlayer> _player;
    MediaInfo _info;
    bool _paused = false;
    bool _seeking = false;
    bool _atEnd = false;
    bool _endAnnounced = false;
};

} // namespace qb
