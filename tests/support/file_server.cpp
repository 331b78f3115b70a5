/*
 * Answers HTTP requests with files of a temporary folder, holding back bytes according to a share
 * that the test sets. Requests run on the server's threads and wait on a condition, while the
 * test's thread changes the share or breaks off under the same mutex and wakes them.
 */
#include "support/file_server.h"

#include "support/sample_media.h"
#include "support/web_server.h"

#include <atomic>
#include <filesystem>

namespace qb::test {

struct FileServer::Server {
    void serve(const std::string& whole, const std::string& start, httplib::Response& response) {
        if (!std::filesystem::is_regular_file(whole)) {
            response.status = 404;
            return;
        }
        // With "?start=12", clip.mp4 is answered from clip.mp4.from-12.
        const std::string path = start.empty() ? whole : cutAt(whole, start);
        // Shared with the content provider, which still reads the bytes after this method has
        // returned.
        const auto content = std::make_shared<std::string>(readFile(path));
        // An empty answer has no bytes to wait for.
        if (content->empty())
            return response.set_content("", "application/octet-stream");
        response.set_content_provider(content->size(), "application/octet-stream",
                                      [this, content](size_t offset, size_t, httplib::DataSink& sink) {
                                          // Sends all that is allowed from the offset on. A count
                                          // of zero returns false, which makes httplib drop the
                                          // connection.
                                          const size_t count = awaitAllowance(offset, content->size());
                                          return count > 0 && sink.write(content->data() + offset, count);
                                      });
    }

    /// The media from that second on, as a whole file whose length is what remains, the way a streaming server
    /// answers "?start=". Tests ask only for times of key frames.
    std::string cutAt(const std::string& whole, const std::string& start) {
        const std::string path = whole + ".from-" + start;
        // Keeps two requests for the same start from writing one file at once; later requests
        // reuse the finished file.
        const std::lock_guard lock(cutting);
        // The streams are copied, not encoded again. The format is named because the ending of the
        // path does not tell it.
        if (!std::filesystem::is_regular_file(path))
            runFFmpeg({"-ss", start, "-i", whole, "-c", "copy", "-movflags", "+faststart", "-f", "mp4", path});
        return path;
    }

    size_t awaitAllowance(size_t offset, size_t size) {
        const auto allowed = [&] { return size_t(share * double(size)); };
        std::unique_lock lock(mutex);
        // With a share of 0.5 and 1000 bytes, offset 200 gets 300 bytes at once, while offset 500
        // waits until the share is raised or the server breaks off.
        changed.wait(lock, [&] { return broken || allowed() > offset; });
        return allowed() > offset ? allowed() - offset : 0;
    }

    std::mutex cutting;
    std::mutex mutex;
    std::condition_variable changed;
    double share = 1;
    bool broken = false;
    std::atomic<std::size_t> answers = 0;
    // Declared last and so destroyed first, while the mutex and the condition that its handlers
    // use still exist.
    WebServer http;
};

FileServer::FileServer() : _server(std::make_unique<Server>()) {
    _server->http->Get("/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        ++_server->answers;
        _server->serve(path(request.matches[1]), request.get_param_value("start"), response);
    });
}

FileServer::~FileServer() {
    // Wakes stalled answers, which could otherwise hold up the end of the server.
    breakOff();
}

std::string FileServer::url(const std::string& name) const {
    return _server->http.url("/" + name);
}

void FileServer::sendOnly(double share) {
    std::lock_guard lock(_server->mutex);
    _server->share = share;
    _server->changed.notify_all();
}

std::size_t FileServer::answers() const {
    return _server->answers;
}

void FileServer::breakOff() {
    std::lock_guard lock(_server->mutex);
    _server->broken = true;
    _server->changed.notify_all();
}

} // namespace qb::test
