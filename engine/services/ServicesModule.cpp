/*
 * Ties the services to the engine's start and to a clean restart. Registration makes the types
 * known by name, installation adds the system that drives the services each frame, and the reset
 * clears the static state that outlives an engine. When one process runs several games, the reset
 * belongs before the next installation.
 */
#include "services/ServicesModule.h"

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "services/AdMediation.h"
#include "services/Ads.h"
#include "services/Application.h"
#include "services/BackgroundTask.h"
#include "services/ClipRecorder.h"
#include "services/Connectivity.h"
#include "services/FullScreenAd.h"
#include "services/GameServices.h"
#include "services/MobileAds.h"
#include "services/NativeUI.h"
#include "services/ServiceQueue.h"
#include "services/ServicesSystem.h"
#include "services/Sharing.h"
#include "services/Store.h"
#include "services/StoreReview.h"

namespace nitro {

// The services themselves are static facades (Application, GameServices, Ads, Store ...); the
// clip recorder is a component a camera's object gets.
void registerServicesTypes() {
    TypeRegistry::instance().add<FullScreenAd>("FullScreenAd");
    TypeRegistry::instance().add<ClipRecorder>("ClipRecorder");
    TypeRegistry::instance().addEnum<ThreadPriority>(
        "ThreadPriority",
        {{"Lowest", 0}, {"BelowNormal", 1}, {"Normal", 2}, {"AboveNormal", 3}, {"Highest", 4}});
}

void installServicesSystem(Engine& engine, ServicesOptions options) {
    // A second call keeps the system already there, and its options are ignored.
    if (!engine.findSystem<ServicesSystem>())
        engine.addSystem(std::make_unique<ServicesSystem>(options));
}

void resetServices() {
    BackgroundTask::cancelAll();
    GameServices::reset();
    Ads::reset();
    AdMediation::reset();
    MobileAds::reset();
    Store::reset();
    NativeUI::reset();
    Sharing::reset();
    StoreReview::reset();
    // Emptied after the resets above, so an answer posted by one of them is dropped as well.
    ServiceQueue::clear();
    // The ServicesSystem constructor sets this from its options, so a reset after installation
    // would put an offline run back online.
    Connectivity::setOnline(true);
}

}  // namespace nitro
