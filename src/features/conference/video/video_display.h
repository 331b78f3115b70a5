#pragma once

#include "model/fwd.h"
#include "platform/text/text_format.h"
#include "ui/core/container.h"

#include <any>

namespace qb {

class RectangleShape;
class TextField;
class UserStream;
class Video;

/// The picture of one member's incoming stream, with his name along the bottom, and "NO VIDEO AVAILABLE" without one.
/// A name too long for the room beneath that text ends in "...".
/// It shows the stream and owns nothing: streams belong to the conference.
class VideoDisplay : public Container {
public:
    static constexpr double DEFAULT_WIDTH = 160;
    static constexpr double DEFAULT_HEIGHT = 120;
    static constexpr const char* NO_VIDEO_TEXT = "NO VIDEO AVAILABLE";

    VideoDisplay();

    /// A `User` shows his name in his colour; anything else hides the name line.
    const std::any& data() const { return _data; }
    void setData(std::any data);
    const Ref<User>& user() const { return _user; }

    const Ref<UserStream>& stream() const { return _stream; }
    /// Makes a new picture surface each time, also for the stream already shown.
    void setStream(const Ref<UserStream>& stream);

    void setUserTextFormat(const TextFormat& format);
    const TextFormat& userTextFormat() const { return _userTextFormat; }

    /// Lets go of the picture, the stream and the data; the stream itself goes on.
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void showName();
    void writeName(const std::string& text);
    void fitName();
    void dropVideo();

    Ref<RectangleShape> _background;
    Ref<TextField> _noVideo;
    Ref<TextField> _name;
    Ref<Video> _video;
    Ref<UserStream> _stream;
    Ref<User> _user;
    std::any _data;
    TextFormat _userTextFormat;
};

} // namespace qb
