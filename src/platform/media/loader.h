// Loads a picture or a PDF document, decodes it on a worker, and shows it as its only child.
#pragma once

#include "base/value.h"
#include "platform/display/sprite.h"

namespace qb {

class HttpTransfer;
struct HttpResponse;

/// It announces `Event::COMPLETE` or `IO_ERROR` once for each load, in a later turn, and stays alive until then.
class Loader : public Sprite {
public:
    /// Missing, damaged, of an unknown kind, or too large.
    static constexpr EventName<> IO_ERROR{"ioError"};

    Loader();
    ~Loader() override;

    /// PNG, JPEG, GIF, BMP or PDF. Each ends the load before it, and takes that one's content away.
    void load(const std::string& url);
    void loadBytes(Bytes file);
    /// Ends a load, if one is running, without an announcement.
    void close();

    /// A `Bitmap` or a `PagedDocument`; empty until it has come. It may be moved to another parent.
    const Ref<DisplayObject>& content() const { return _content; }

private:
    struct Decoded;

    void unload();
    void onAnswer(const HttpResponse& response);
    void show(const Decoded& decoded);

    Ref<HttpTransfer> _transfer;
    Ref<DisplayObject> _content;
    int _loadCount = 0;
};

} // namespace qb
