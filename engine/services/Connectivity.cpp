/*
 * One process-wide flag, online at the start, atomic so that threads can share it.
 */
#include "services/Connectivity.h"

#include <atomic>

namespace nitro {

namespace {
std::atomic<bool> gOnline{true};
}

bool Connectivity::online() { return gOnline.load(); }
void Connectivity::setOnline(bool online) { gOnline.store(online); }

}  // namespace nitro
