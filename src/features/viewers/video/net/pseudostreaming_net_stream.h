#pragma once

#include "features/viewers/video/net/simple_net_stream.h"

namespace qb {

/// A stream of an address that the server can also answer from a later key frame on ("?start=" and the seconds):
/// a seek to a part not yet downloaded restarts the download there, and the remaining duration that the partial
/// file reports tells where it begins. It may count its download by a steady emulated rate instead of the bytes.
class PseudostreamingNetStream : public SimpleNetStream {
public:
    static constexpr double EMULATOR_BYTES_PER_SEC = 400000;
    static constexpr double BUFFER_TIME = 0.1;
    static constexpr double SEEK_END_CHECK_MS = 100;
    static constexpr const char* START_QUERY = "?start=";
    /// On Android a seek stays inside the download only this far back once this much has come.
    static constexpr int64_t ANDROID_BACK_LIMIT_BYTES = 7'000'000;

    PseudostreamingNetStream();
    ~PseudostreamingNetStream() override;

    void seek(double seconds) override;
    void close() override;

    double currentTime() const override;
    int64_t bytesLoaded() const override;
    /// The size of the whole file, from the first metadata on; 0 before.
    int64_t bytesTotal() const override;
    bool seeking() const override;
    /// Whether a seek outside the download restarts it; when not, such a seek is ignored.
    bool allowPlayFrom() const { return _allowPlayFrom; }
    void setAllowPlayFrom(bool allowed) { _allowPlayFrom = allowed; }

protected:
    void holdAfterPlay() override;
    void onStarted() override;
    void onMetadata(const Value& record) override;
    void onTick() override;

private:
    bool reachable(double seconds) const;
    void restartAt(double seconds);
    void checkSeekEnd();

    Ref<Timer> _seekEndWatch;
    int64_t _bytesTotal = 0;
    int64_t _emulatedBytes = 0;
    bool _restarting = false;
    bool _restartMetadata = false;
    bool _pausedBeforeSeek = true;
    double _timeBeforeSeek = 0;
    bool _allowPlayFrom = true;
};

} // namespace qb
