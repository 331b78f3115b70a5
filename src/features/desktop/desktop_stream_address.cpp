#include "features/desktop/desktop_stream_address.h"

#include "base/text.h"
#include "connections/hosts.h"
#include "platform/system/platform.h"

namespace qb {
namespace {

constexpr std::string_view SCHEME_END = "://";
constexpr const char* SCREEN_APPLICATION = "/screen";
constexpr const char* RTMP_SCHEME = "rtmp";
constexpr const char* PLAYLIST_SCHEME = "http";
constexpr const char* PLAYLIST = "/playlist.m3u8";

} // namespace

std::string DesktopStreamAddress::application() {
    const std::string& channel = Hosts::rtmp();
    const std::size_t host = channel.find(SCHEME_END);
    if (host == std::string::npos)
        return {};
    const std::size_t path = channel.find('/', host + SCHEME_END.size());
    return channel.substr(0, path) + SCREEN_APPLICATION;
}

std::string DesktopStreamAddress::streamName(Id user) {
    return concat(user);
}

// The streaming server hands iPads and iPhones the same screen as an HLS playlist, over HTTP on the same port.
std::string DesktopStreamAddress::of(Id user) {
    const std::string address = application() + "/" + streamName(user);
    if (!Platform::isIOS() || !address.starts_with(RTMP_SCHEME))
        return address;
    return PLAYLIST_SCHEME + address.substr(std::string_view(RTMP_SCHEME).size()) + PLAYLIST;
}

} // namespace qb
