/*
 * Reads the JSON files a document refers to on worker jobs, before the loading thread asks for
 * them. Strings found in a document become requests, and each document a worker parses is scanned
 * in turn, so chains of references are followed. take() and takeMade() then hand out a result,
 * waiting if its job is still running. The jobs and the prefetch share one State, whose mutex
 * guards the open flag and the entries.
 */
#include "scene/DataPrefetch.h"

#include <filesystem>
#include <future>
#include <mutex>
#include <unordered_map>

#include "core/Platform.h"
#include "core/WorkerJobs.h"
#include "scene/Asset.h"
#include "scene/DataNode.h"

namespace nitro {

using Document = std::shared_ptr<const DataDocument>;

namespace {
// What a worker read of a file: its document, or what the twin reader made of it.
struct Ahead {
    Document doc;
    // Set only when a twin was read, and doc is then null. Both are null when nothing was read.
    std::shared_ptr<const void> made;
};

struct TwinReading {
    std::string extension;
    DataPrefetch::TwinReader read;
};
// One instance for the whole process, read by workers without a lock, so the reader must be
// registered before the first prefetch starts.
TwinReading& twinReading() {
    static TwinReading r;
    return r;
}
}  // namespace

// Held by shared pointer because each job captures it and may outlive the DataPrefetch.
struct DataPrefetch::State {
    struct Entry {
        std::string name;
        std::shared_future<Ahead> ahead;
    };
    // The cache's folders, to name files by; an empty cache of its own, which workers only
    // read.
    AssetCache paths;
    std::mutex mutex;
    bool open = true;
    std::unordered_map<std::string, Entry> entries;  // by full path

    State(const AssetCache& assets) : paths(assets.assetDir(), assets.packedDir()) {}
};

namespace {

// The innermost prefetch of this thread, or null.
thread_local DataPrefetch* active = nullptr;

void scanNode(const std::shared_ptr<DataPrefetch::State>& s, const DataNode& node);

// A worker's read of `name`; nothing for a file left to the compiler's own read.
Ahead readAhead(const std::shared_ptr<DataPrefetch::State>& s, const std::string& full,
                const std::string& name) {
    {
        std::lock_guard lock(s->mutex);
        // A job that starts after the prefetch has ended reads nothing.
        if (!s->open) return {};
    }
    std::error_code ec;
    const TwinReading& twins = twinReading();
    if (twins.read) {
        // A packed twin wins over the source file. It yields no data tree here, so it is not
        // scanned for further files.
        const std::string packed = s->paths.packedPath(name, twins.extension);
        if (!packed.empty() && std::filesystem::is_regular_file(packed, ec))
            return {nullptr, twins.read(full, packed)};
    }
    if (!std::filesystem::is_regular_file(full, ec)) return {};
    Document doc = readDataFile(full, name);
    scanNode(s, doc->root);
    return {doc, nullptr};
}

void request(const std::shared_ptr<DataPrefetch::State>& s, const std::string& name) {
    std::string full = s->paths.fullPath(name);
    // Held from the check to the insertion, so two workers naming the same file start one job. The
    // job must not run inside this call, as it takes the same mutex.
    std::lock_guard lock(s->mutex);
    if (!s->open || s->entries.count(full)) return;
    auto ahead = WorkerJobs::run<Ahead>([s, full, name] { return readAhead(s, full, name); });
    s->entries.emplace(std::move(full), DataPrefetch::State::Entry{name, ahead.share()});
}

void scanNode(const std::shared_ptr<DataPrefetch::State>& s, const DataNode& node) {
    if (node.isString()) {
        const std::string& v = node.asString();
        // The size test leaves out a bare ".json", which has 5 characters; "a.json" has 6.
        if (v.size() > 5 && v.ends_with(".json")) request(s, v);
    } else if (node.isArray()) {
        for (const DataNode& item : node.items()) scanNode(s, item);
    } else if (node.isObject()) {
        for (const auto& [key, value] : node.members()) scanNode(s, value);
    }
}

}  // namespace

DataPrefetch::DataPrefetch(const AssetCache& assets, const DataDocument& doc) : outer_(active) {
    // Without threads state_ stays null and active is left alone, so loads read their files
    // directly.
    if constexpr (!kHasThreads) return;
    state_ = std::make_shared<State>(assets);
    active = this;
    scanNode(state_, doc.root);
}

// Restores the enclosing prefetch, so nested ones must end in reverse order on the thread that
// made them. Jobs still running keep the state alive but can add no requests.
DataPrefetch::~DataPrefetch() {
    if (!state_) return;
    active = outer_;
    std::lock_guard lock(state_->mutex);
    state_->open = false;
    state_->entries.clear();
}

namespace {
// The future is copied under the lock and waited on outside it, because workers need the mutex to
// request more files. An entry made under another name does not count, since a document carries
// its name into error messages.
const Ahead* aheadOf(DataPrefetch::State* s, const std::string& fullPath, const std::string& name) {
    std::shared_future<Ahead> ahead;
    {
        std::lock_guard lock(s->mutex);
        auto it = s->entries.find(fullPath);
        if (it == s->entries.end() || it->second.name != name) return nullptr;
        ahead = it->second.ahead;
    }
    return &ahead.get();  // the state's entry keeps the result
}
}  // namespace

// Null also when the worker read a twin instead; loadDataFile then reads the file itself.
Document DataPrefetch::take(const std::string& fullPath, const std::string& name) {
    const Ahead* ahead = active ? aheadOf(active->state_.get(), fullPath, name) : nullptr;
    return ahead ? ahead->doc : nullptr;
}

std::shared_ptr<const void> DataPrefetch::takeMade(const std::string& fullPath,
                                                   const std::string& name) {
    const Ahead* ahead = active ? aheadOf(active->state_.get(), fullPath, name) : nullptr;
    return ahead ? ahead->made : nullptr;
}

void DataPrefetch::readTwinsWith(std::string extension, TwinReader read) {
    // Later calls (every engine registers its loaders) change nothing: workers may be reading it.
    static std::once_flag once;
    std::call_once(once, [&] { twinReading() = {std::move(extension), std::move(read)}; });
}

// Lets a document that was read directly add its own references to the running prefetch.
void DataPrefetch::scan(const DataDocument& doc) {
    if (active) scanNode(active->state_, doc.root);
}

}  // namespace nitro
