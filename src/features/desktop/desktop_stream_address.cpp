#include "features/desktop/desktop_stream_address.h"

#include "base/text.h"
#include "connections/hosts.h"

namespace qb {
namespace {

constexpr std::string_view SCHEME_END = "://";
constexpr const char* SCREEN_APPLICATION = "/screen";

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

std::string DesktopStreamAddress::of(Id user) {
    return application() + "/" + streamName(user);
}

} // namespace qb
