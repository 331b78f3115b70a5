#include "features/desktop/desktop_video.h"

#include "base/text.h"
#include "base/timer.h"
#include "connections/hosts.h"
#include "model/users/user_info.h"
#include "platform/display/display_event.h"
#include "platform/media/media_stream.h"
#include "platform/media/video.h"
#include "platform/net/net_connection.h"
#include "platform/system/platform.h"

namespace qb {

DesktopVideo::DesktopVideo() {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
}

DesktopVideo::~DesktopVideo() {
    closePlayer();
}

void DesktopVideo::build() {
    _video = add<Video>(_width, _height);
    _metadataTimer = make<Timer>(METADATA_WAIT_MS, 1);
    _metadataTimer->on(TimerEvent::TIMER, this, [this] { setUrl(std::string(_url)); });
}

void DesktopVideo::draw() {
    if (!_video)
        return;
    _video->setWidth(_width);
    _video->setHeight(_height);
}

std::string DesktopVideo::os() {
    if (Platform::isAndroid())
        return "android";
    return Platform::isIOS() ? "ios" : "windows";
}

bool DesktopVideo::isDesktop() {
    return Platform::canStartPrograms() && os() == "windows";
}

int DesktopVideo::videoWidth() const {
    return _stream && _video ? _video->videoWidth() : 0;
}

int DesktopVideo::videoHeight() const {
    return _stream && _video ? _video->videoHeight() : 0;
}

void DesktopVideo::closePlayer() {
    if (_watchingSize)
        off(DisplayEvent::ENTER_FRAME, this);
    _watchingSize = false;
    if (_metadataTimer)
        _metadataTimer->reset();
    if (_video)
        _video->attachNetStream({});
    if (_stream)
        _stream->close();
    _stream = {};
    if (_connection)
        _connection->close();
    _connection = {};
}

void DesktopVideo::setUrl(const std::string& url) {
    closePlayer();
    _url = url;
    const std::size_t name = url.rfind('/');
    if (url.empty() || name == std::string::npos)
        return;
    _connection = make<NetConnection>();
    _connection->on(NetConnection::NET_STATUS, this, [this](const RtmpStatus& status) {
        if (status.code == RtmpStatus::CONNECT_SUCCESS)
            onConnected();
    });
    _connection->connect(url.substr(0, name), {concat(UserInfo::userId()), "", Hosts::sessionProof()});
    _metadataTimer->restart();
}

void DesktopVideo::onConnected() {
    _stream = make<MediaStream>(_connection);
    _stream->receiveAudio(false);
    _video->attachNetStream(_stream);
    _stream->play(_url.substr(_url.rfind('/') + 1));
    _watchingSize = true;
    on(DisplayEvent::ENTER_FRAME, this, &DesktopVideo::onFrame);
}

void DesktopVideo::onFrame() {
    if (videoHeight() == 0)
        return;
    off(DisplayEvent::ENTER_FRAME, this);
    _watchingSize = false;
    _metadataTimer->reset();
    dispatchEvent(ON_MEDIA_SIZE_GET);
}

} // namespace qb
