/*
 * Accepted purchases wait in a first-in, first-out list until a test ends the oldest one, and each
 * outcome goes through Store's report functions, so its event is queued, not raised here.
 */
#include "services/ScriptedStore.h"

namespace nitro {

void ScriptedStore::purchase(const std::string& product) {
    // Recorded before the check, so refused requests appear too.
    asked.push_back(product);
    if (!initialized_) {
        Store::reportFailed(product, "store not initialised");
        return;
    }
    open_.push_back(product);
}

bool ScriptedStore::complete() {
    if (open_.empty()) return false;
    Store::reportCompleted(open_.front());
    open_.erase(open_.begin());
    return true;
}

bool ScriptedStore::fail(const std::string& reason) {
    if (open_.empty()) return false;
    Store::reportFailed(open_.front(), reason);
    open_.erase(open_.begin());
    return true;
}

}  // namespace nitro
