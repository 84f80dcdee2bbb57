/*
 * Runs a purchase from request to result without a real store. initialize must succeed while
 * online before purchase will open its dialog. Each purchase call either reports a failure at once
 * or hands the result to the dialog's buttons, which report completion or cancellation through
 * Store.
 */
#include "services/LocalStore.h"

#include "core/Log.h"
#include "core/Text.h"
#include "scene/GameObject.h"
#include "services/Connectivity.h"
#include "services/Dialog.h"
#include "services/ServiceConfig.h"

namespace nitro {

LocalStore::LocalStore(std::vector<StoreProduct> products) : products_(std::move(products)) {}

// All or nothing: one malformed or nameless product logs the error and empties the whole list, so
// a half-read catalogue is never offered. A missing file or a missing "products" entry gives an
// empty list without an error.
std::vector<StoreProduct> LocalStore::configuredProducts() {
    std::vector<StoreProduct> out;
    auto doc = loadServiceConfig(Store::kCatalogueFile);
    if (!doc) return out;
    try {
        const DataNode* list = doc->root.find("products");
        if (!list) return out;
        if (!list->isArray())
            throw DataError(doc->file, list->path(), "expected a list of products");
        for (auto& item : list->items()) {
            if (!item.isObject()) throw DataError(doc->file, item.path(), "expected a product");
            StoreProduct p{configString(item, "name", doc->file),
                           configString(item, "price", doc->file)};
            if (p.name.empty()) throw DataError(doc->file, item.path(), "a product needs a name");
            out.push_back(std::move(p));
        }
    } catch (const DataError& e) {
        Log::error(e.what());
        out.clear();
    }
    return out;
}

void LocalStore::initialize() {
    // Repeated calls do nothing once initialised. An offline attempt leaves the flag false, so a
    // later call can still succeed.
    if (initialized_) return;
    if (!Connectivity::online()) {
        Log::info("store: not initialised (offline)");
        return;
    }
    initialized_ = true;
    Log::info(str("store: initialised (", products_.size(), " products)"));
}

void LocalStore::purchase(const std::string& name) {
    if (!initialized_) {
        Log::info("store: not initialised; no purchase of " + name);
        Store::reportFailed(name, "store not initialised");
        return;
    }
    const StoreProduct* product = nullptr;
    // The loop doesn't stop at a match, so if two products share a name the later one is used.
    for (auto& p : products_)
        if (p.name == name) product = &p;
    if (!product) {
        Log::warning("store: no product named \"" + name + "\"");
        Store::reportFailed(name, "no such product");
        return;
    }
    // dialog_ keeps hold of the last dialog opened. A new purchase is refused only while that
    // dialog is still active, so nothing has to clear the field after an answer.
    if (dialog_ && dialog_->activeSelf()) {
        Log::info("store: a purchase is in progress; no purchase of " + name);
        Store::reportFailed(name, "another purchase is in progress");
        return;
    }
    DialogSpec request;
    request.name = "StoreDialog";
    request.title = "Confirm purchase";
    request.message = product->name;
    request.detail = product->price;
    request.note = "Sandbox store: no money is charged.";
    // The callbacks run after this function has returned, so they capture name by value; a
    // reference to the parameter could dangle by then.
    request.buttons = {{"StoreCancel", "Cancel", false,
                        [name] {
                            Log::info("store: purchase cancelled: " + name);
                            Store::reportFailed(name, "cancelled");
                        }},
                       {"StoreBuy", "Buy", true, [name] {
                            Log::info("store: purchase completed: " + name);
                            Store::reportCompleted(name);
                        }}};
    request.backButton = "StoreCancel";
    dialog_ = openDialog(std::move(request));
    // With no dialog there is no button to press, so the failure must be reported here or the
    // purchase would end without a result.
    if (!dialog_) {
        Store::reportFailed(name, "no running game");
        return;
    }
    Log::info("store: confirm purchase of " + product->name + " for " + product->price);
}

}  // namespace nitro
