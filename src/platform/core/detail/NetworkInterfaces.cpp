/*
 * Reads the system's interface addresses into plain structs and reduces them to one reachability
 * value. The reading and the classifying meet only in the InterfaceAddress list. It looks at
 * interface state and sends no traffic.
 */
#include "platform/core/detail/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace platform::detail {

namespace {
// Link-local addresses (169.254/16, fe80::/10) exist on any cable or radio with nothing behind it.
bool isLinkLocal(const InterfaceAddress& a) {
    if (a.family == AF_INET) return a.bytes[0] == 169 && a.bytes[1] == 254;
    // The mask keeps the top two bits of the second byte, so fe80 to febf match: 0xbf & 0xc0 is
    // 0x80.
    if (a.family == AF_INET6) return a.bytes[0] == 0xfe && (a.bytes[1] & 0xc0) == 0x80;
    return false;
}

bool isUnspecified(const InterfaceAddress& a) {
    const std::size_t size = a.family == AF_INET ? 4 : 16;
    for (std::size_t i = 0; i < size; ++i)
        if (a.bytes[i] != 0) return false;
    return true;
}
}  // namespace

std::vector<InterfaceAddress> ReadInterfaceAddresses() {
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which ClassifyReachability reads as NotReachable.
    if (::getifaddrs(&list) != 0) return out;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        InterfaceAddress a;
        a.name = it->ifa_name ? it->ifa_name : "";
        a.flags = it->ifa_flags;
        // An interface may come without an address; it is still listed, with family 0, and the
        // classifier skips it.
        if (it->ifa_addr) {
            a.family = it->ifa_addr->sa_family;
            if (a.family == AF_INET) {
                const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
                std::memcpy(a.bytes.data(), &in->sin_addr, 4);
            } else if (a.family == AF_INET6) {
                const auto* in6 = reinterpret_cast<const sockaddr_in6*>(it->ifa_addr);
                std::memcpy(a.bytes.data(), &in6->sin6_addr, 16);
            }
        }
        out.push_back(std::move(a));
    }
    ::freeifaddrs(list);
    return out;
}

bool IsCellularInterfaceName(std::string_view name) {
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "wwp"})
        if (name.starts_with(prefix)) return true;
    return false;
}

NetworkReachability ClassifyReachability(std::span<const InterfaceAddress> addresses) {
    bool carrier = false;
    for (const auto& a : addresses) {
        if (a.family != AF_INET && a.family != AF_INET6) continue;
        if ((a.flags & IFF_UP) == 0 || (a.flags & IFF_RUNNING) == 0 || (a.flags & IFF_LOOPBACK) != 0)
            continue;
        if (isLinkLocal(a) || isUnspecified(a)) continue;
        // Local network wins, so the first such address ends the search. A cellular one is only
        // remembered: rmnet0 followed by wlan0 still gives local area network.
        if (!IsCellularInterfaceName(a.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace platform::detail
