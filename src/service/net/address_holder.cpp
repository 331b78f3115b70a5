/*
 * Names the holder of a connection as text: an IPv4 address whole, an IPv6 address by its first 64
 * bits.
 */
#include "service/net/address_holder.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace qb::service {

std::string holderOf(sockaddr_storage address) {
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    char text[NI_MAXHOST] = "";
    // IPv4 addresses mapped into IPv6 go whole too: cut to 64 bits, they would all become "::/64".
    if (address.ss_family != AF_INET6 || IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
        ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, text, sizeof text, nullptr, 0,
                      NI_NUMERICHOST);
        return text;
    }
    std::fill(std::begin(v6.sin6_addr.s6_addr) + 8, std::end(v6.sin6_addr.s6_addr), 0);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    return std::string(text) + "/64";
}

} // namespace qb::service
