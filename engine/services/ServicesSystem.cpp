#include "services/ServicesSystem.h"

#include "services/BackgroundTask.h"
#include "services/Connectivity.h"
#include "services/GameServices.h"
#include "services/ServiceQueue.h"
#include "services/Store.h"

namespace nitro {

ServicesSystem::ServicesSystem(ServicesOptions options) : options_(options) {
    Connectivity::setOnline(!options.offline);
}

void ServicesSystem::afterSceneLoad() {
    if (started_) return;
    started_ = true;
    Store::initialize();
    // The answer (and the signed-in notification) arrives at the end of a frame, when the
    // scene's listeners are subscribed.
    if (options_.signInAtStart) GameServices::signIn();
}

void ServicesSystem::endFrame() {
    BackgroundTask::poll();
    ServiceQueue::deliver();
}

}  // namespace nitro
