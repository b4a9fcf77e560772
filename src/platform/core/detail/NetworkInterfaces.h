#pragma once
// The machine's interface addresses and how they map to a reachability reading; split out so the
// mapping can be tested with made-up interfaces.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"

namespace platform::detail {

struct InterfaceAddress {
    std::string name;
    unsigned flags = 0;                     // IFF_* from <net/if.h>
    int family = 0;                         // AF_INET, AF_INET6, or another family (then bytes is empty)
    std::array<unsigned char, 16> bytes{};  // the address, network order (4 bytes used for AF_INET)
};

std::vector<InterfaceAddress> ReadInterfaceAddresses();

bool IsCellularInterfaceName(std::string_view name);

// An up, running, non-loopback interface with a routable IPv4/IPv6 address counts; a cellular-style one
// gives carrier data, any other local-area network, which wins when both are present.
NetworkReachability ClassifyReachability(std::span<const InterfaceAddress> addresses);

}  // namespace platform::detail
