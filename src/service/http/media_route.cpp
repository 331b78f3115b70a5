#include "base/text.h"
#include "service/api/backend.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/media/contents.h"
#include "service/media/video.h"
#include "service/system/files.h"

#include <fcntl.h>

#include <condition_variable>
#include <filesystem>
#include <set>

namespace qb::service {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t CUTS_KEPT = 6;

// A source is whatever a user sent, so it is never given a type that a browser would run.
std::string contentTypeOf(const std::string& name) {
    static const std::map<std::string, std::string> TYPES{{"jpg", "image/jpeg"},
                                                          {"png", "image/png"},
                                                          {"pdf", "application/pdf"},
                                                          {"mp4", "video/mp4"},
                                                          {"m4a", "audio/mp4"}};
    const auto found = TYPES.find(extensionOf(name));
    return found == TYPES.end() ? "application/octet-stream" : found->second;
}

/// Keeps the latest partial videos, since a player asks for one address again with a range. A leader's seek brings
/// all who follow him to one point at once, so a cut that is being made is waited for rather than made again.
class Cuts {
public:
    explicit Cuts(const StateFolder& folder) : _folder(folder) {}

    /// Opened under the lock, since a newer cut removes the oldest kept one: the answer reads it even then.
    Descriptor open(const std::string& source, const Rendition& video, int seekPoint) {
        const std::string key = concat(source, "@", seekPoint);
        std::unique_lock lock(_lock);
        _made.wait(lock, [&] { return !_making.contains(key); });
        if (const std::string path = known(key); !path.empty())
            return opened(path);
        _making.insert(key);
        lock.unlock();
        const std::string path = _folder.newScratchPath();
        const std::exception_ptr failure = cut(source, video, seekPoint, path);
        lock.lock();
        _making.erase(key);
        _made.notify_all();
        if (failure)
            std::rethrow_exception(failure);
        keep(key, path);
        return opened(path);
    }

private:
    struct Cut {
        std::string key;
        std::string path;
    };

    static std::exception_ptr cut(const std::string& source, const Rendition& video, int seekPoint,
                                  const std::string& path) {
        try {
            cutVideo(source, video, seekPoint, path);
            return nullptr;
        } catch (const std::exception&) {
            std::error_code neverWritten;
            fs::remove(path, neverWritten);
            return std::current_exception();
        }
    }

    static Descriptor opened(const std::string& path) { return Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)); }

    /// These two are for the holder of the lock.
    std::string known(const std::string& key) const {
        const auto found = std::ranges::find(_cuts, key, &Cut::key);
        return found == _cuts.end() ? std::string() : found->path;
    }

    void keep(const std::string& key, const std::string& path) {
        _cuts.push_back({key, path});
        if (_cuts.size() > CUTS_KEPT) {
            fs::remove(_cuts.front().path);
            _cuts.pop_front();
        }
    }

    const StateFolder& _folder;
    std::mutex _lock;
    std::condition_variable _made;
    std::set<std::string> _making;
    std::deque<Cut> _cuts;
};

/// The content, if the pass is genuine and its viewer may still see the media that it names.
std::optional<Row> contentFor(Backend& backend, const std::optional<MediaPass>& pass) {
    std::optional<Row> content;
    if (!pass)
        return content;
    backend.transact([&](Call& call) {
        if (call.access.may(pass->viewer, Right::See, pass->media))
            content = call.db.row("SELECT * FROM contents JOIN media USING (token) WHERE token = ? AND id = ?",
                                  pass->token, pass->media);
    });
    return content;
}

void answerMedia(Backend& backend, Cuts& cuts, const httplib::Request& request, httplib::Response& response) {
    const std::string token = request.matches[1];
    const std::string name = request.matches[3];
    const std::optional<Row> content =
        contentFor(backend, MediaPass::read(backend.site().mediaKey, token, request.matches[2]));
    const bool isSource = content && name == content->text("source_name");
    const std::string path = backend.site().folder.media(token) + "/" + name;
    const bool converted = content && static_cast<MediaStatus>(content->integer("status")) == MediaStatus::Converted;
    if (!(isSource || converted) || !fs::exists(path))
        return answerText(request, response, 404, "Not found");

    if (!isSource && name.ends_with(".mp4")) {
        const Rendition video = renditionOf(*content);
        if (const int seekPoint = seekPointAt(video, toNumber(request.get_param_value("start"))))
            return answerFile(request, response, cuts.open(path, video, seekPoint), contentTypeOf(name));
    }
    answerFile(request, response, path, contentTypeOf(name));
}

std::string stockPreviewArt(const std::string& type) {
    const char* sign = type == "video"
                           ? R"(<path d="M140 88v64l54-32z"/>)"
                           : R"(<path d="M108 156l34-44 24 30 16-18 30 32z"/><circle cx="196" cy="96" r="11"/>)";
    return concat(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="240">)",
        R"(<rect width="320" height="240" fill="#2C2E33"/><g fill="#686F76">)", sign, "</g>",
        R"(<rect x="92" y="68" width="136" height="104" rx="10" fill="none" stroke="#686F76" stroke-width="6"/>)",
        "</svg>");
}

std::string stockPreview(const StateFolder& folder, const std::string& type) {
    const std::string path = folder.scratch() + "/" + type + ".png";
    if (fs::exists(path))
        return path;
    const std::string work = folder.newScratchPath();
    replaceFile(work + ".svg", stockPreviewArt(type));
    scalePicture(work + ".svg", work + ".png", fitWithin(PREVIEW_SIZE));
    fs::rename(work + ".png", path);
    return path;
}

} // namespace

// Players and downloads carry no cookie: the address names its viewer, whose access is asked at every request, so
// that it stops working for him as soon as he may no longer see the file.
void routeMedia(HttpRoutes& server, Backend& backend) {
    const auto cuts = std::make_shared<Cuts>(backend.site().folder);
    server.Get(R"(/media/([a-z]{32})/([a-p]{1,8}-[a-p]{1,8}-[a-p]{32})/([a-z0-9]{1,16}(?:\.[a-z0-9]{1,8})?))",
               [&backend, cuts](const httplib::Request& request, httplib::Response& response) {
                   answerMedia(backend, *cuts, request, response);
               });
    server.Get(R"(/thumbs/(video|image)\.png)", [&](const httplib::Request& request, httplib::Response& response) {
        answerFile(request, response, stockPreview(backend.site().folder, request.matches[1]), "image/png");
    });
}

} // namespace qb::service
