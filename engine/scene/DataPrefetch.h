#pragma once
// While a scene compiles, the data files its documents name ("templates/car.json", a material,
// a texture description) are read and parsed on worker threads (core/WorkerJobs) before the
// compiler asks for them, and what those name in turn. A read-ahead only saves time:
// loadDataFile on the compiling thread takes its document, waiting for it if need be, and
// meets its error where it would have read the file itself; a file that is missing is left to
// that read. A file with a packed twin (a mesh description) is not parsed: the reader its
// module set for twins reads it on a worker, and its loader takes what that made. Nothing is
// read ahead once the compile is over, and the browser build (no threads) reads nothing ahead.

#include <functional>
#include <memory>
#include <string>

namespace nitro {

class AssetCache;
struct DataDocument;

class DataPrefetch {
  public:
    // Reads ahead for this thread's loads from `assets` until destroyed, starting with what
    // `doc` names.
    DataPrefetch(const AssetCache& assets, const DataDocument& doc);
    ~DataPrefetch();
    DataPrefetch(const DataPrefetch&) = delete;
    DataPrefetch& operator=(const DataPrefetch&) = delete;

    // For loadDataFile: the document read ahead from `fullPath` as `name` on this thread, or
    // null if there is none to take. Rethrows the error reading it met.
    static std::shared_ptr<const DataDocument> take(const std::string& fullPath,
                                                    const std::string& name);
    // For loadDataFile: reads ahead what a document it read itself on this thread names.
    static void scan(const DataDocument& doc);

    // Reads files whose twin of `extension` (AssetCache::packedPath) exists, given the file's
    // and the twin's full paths; it must be safe on any thread. The first reader set stays.
    using TwinReader =
        std::function<std::shared_ptr<const void>(const std::string&, const std::string&)>;
    static void readTwinsWith(std::string extension, TwinReader read);
    // For that loader on this thread: what the twin reader made of `fullPath` as `name`, or
    // null if it made nothing to take.
    template <class T>
    static std::shared_ptr<const T> takeTwinRead(const std::string& fullPath,
                                                 const std::string& name) {
        return std::static_pointer_cast<const T>(takeMade(fullPath, name));
    }

    struct State;

  private:
    static std::shared_ptr<const void> takeMade(const std::string& fullPath,
                                                const std::string& name);
    std::shared_ptr<State> state_;
    DataPrefetch* outer_ = nullptr;
};

}  // namespace nitro
