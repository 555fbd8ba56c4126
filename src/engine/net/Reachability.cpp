/*
 * Decides whether a server address is worth trying: a forced answer wins, then a loopback host
 * passes, and otherwise the device's interfaces are searched for a usable one.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/net/Url.h"

namespace engine {

bool Reachability::CanReach(std::string_view serverUrl) const {
    if (forced_)
        return *forced_;
    return IsLoopbackHost(UrlHost(serverUrl)) || DeviceHasNetwork();
}

bool DeviceHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool online = false;
    for (const ifaddrs* i = list; i && !online; i = i->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        const int family = i->ifa_addr->sa_family;
        online = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return online;
}

}  // namespace engine
