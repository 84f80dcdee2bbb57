/*
 * Decides whether a review prompt may show, shows it, and records when it did. canRequestReview
 * and requestReview share reasonToDecline, so they apply the same rules: the player is online and
 * fewer than kPromptsPerYear prompts fall in the past 365 days. The times come from the quota
 * file, or from memory_ when no file is set, and are measured against the replaceable clock now_.
 */
#include "services/LocalStoreReview.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/Engine.h"
#include "services/Application.h"
#include "services/Connectivity.h"
#include "services/Dialog.h"
#include "services/ServiceConfig.h"
#include "services/Store.h"

namespace nitro {

namespace {
// 31,536,000 seconds; the LL makes the multiplication 64-bit from the start.
constexpr int64_t kYear = 365LL * 24 * 3600;
int64_t systemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

LocalStoreReview::LocalStoreReview(std::string appName, std::string storePage,
                                   std::string quotaFile)
    : appName_(std::move(appName)),
      storePage_(std::move(storePage)),
      quotaFile_(std::move(quotaFile)),
      now_(systemNow) {}

// Falls back to "this app" and no page when the configuration lacks them. An error while reading
// is logged and keeps whatever was already read, so a review provider is still returned. Without a
// data folder the quota lives only as long as this object.
std::shared_ptr<LocalStoreReview> LocalStoreReview::configured() {
    std::string name = "this app", page;
    if (auto doc = loadServiceConfig(Store::kCatalogueFile)) {
        try {
            if (const DataNode* app = doc->root.find("app")) {
                if (!app->isObject()) throw DataError(doc->file, app->path(), "expected an object");
                name = configString(*app, "name", doc->file, name);
                page = configString(*app, "page", doc->file);
            }
        } catch (const DataError& e) {
            Log::error(e.what());
        }
    }
    std::string file;
    if (Engine::exists() && !Engine::current().options().dataDir.empty())
        file = (std::filesystem::path(Engine::current().options().dataDir) / kFileName).string();
    return std::make_shared<LocalStoreReview>(name, page, file);
}

// Filters on reading, so old entries stop counting even if they are still stored. A missing file
// reads as no prompts. The window excludes its oldest edge: with now = 100,000,000 a time of
// 68,464,000 is dropped and 68,464,001 is kept. Times later than now are dropped as well.
std::vector<int64_t> LocalStoreReview::recentPrompts() const {
    std::vector<int64_t> all = memory_;
    if (!quotaFile_.empty()) {
        all.clear();
        std::ifstream in(quotaFile_);
        std::string line;
        // Lines that are not a number (a damaged file) count for nothing.
        while (std::getline(in, line))
            if (auto v = parseNumber(trim(line))) all.push_back(static_cast<int64_t>(*v));
    }
    int64_t now = now_();
    std::vector<int64_t> recent;
    for (int64_t t : all)
        if (t > now - kYear && t <= now) recent.push_back(t);
    return recent;
}

// Starts from the filtered list, so each save also discards entries outside the window and the
// file doesn't grow with age.
void LocalStoreReview::remember(int64_t when) {
    std::vector<int64_t> keep = recentPrompts();
    keep.push_back(when);
    if (quotaFile_.empty()) {
        memory_ = keep;
        return;
    }
    // The new list goes to a side file that then replaces the old one, so a failed write leaves
    // the earlier quota intact. The inner scope closes the stream before the rename.
    std::string tmp = quotaFile_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (int64_t t : keep) out << t << '\n';
        out.flush();
        if (!out) {
            Log::warning("store review: cannot write " + tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, quotaFile_, ec);
    if (ec) Log::warning("store review: cannot replace " + quotaFile_ + ": " + ec.message());
}

std::string LocalStoreReview::reasonToDecline() const {
    if (!Connectivity::online()) return "offline";
    if (static_cast<int>(recentPrompts().size()) >= kPromptsPerYear)
        return str("shown ", kPromptsPerYear, " times in the last 365 days");
    return "";
}

bool LocalStoreReview::canRequestReview() const { return reasonToDecline().empty(); }

void LocalStoreReview::requestReview() {
    std::string why = reasonToDecline();
    if (!why.empty()) {
        Log::info("store review: declined (" + why + ")");
        return;
    }
    DialogSpec request;
    request.name = "ReviewPrompt";
    request.title = "Enjoying " + appName_ + "?";
    request.message = "Tap Rate to give it stars on the store. It only takes a moment.";
    // A local copy for the button's callback, which then doesn't depend on this object still
    // existing when the player answers.
    std::string page = storePage_;
    request.buttons = {{"DialogNo", "Not now", false, [] { Log::info("store review: not now"); }},
                       {"DialogYes", "Rate", true, [page] {
                            Log::info("store review: rate");
                            if (!page.empty()) Application::openUrl(page);
                        }}};
    request.backButton = "DialogNo";
    // The prompt is recorded only after the dialog has opened, so a failed opening uses none of
    // the quota. It counts whatever the answer, "Not now" included.
    if (!openDialog(std::move(request))) return;
    remember(now_());
    Log::info("store review: prompt");
}

}  // namespace nitro
