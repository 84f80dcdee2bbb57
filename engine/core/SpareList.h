#pragma once
// Records a system no longer needs, kept so the next ones reuse their memory instead of
// allocating. The caller resets a record before keeping it (as a new one would be, or keeping
// the storage of its lists); `take` hands back a kept one or makes a new one.

#include <cstddef>
#include <memory>
#include <vector>

namespace nitro {

template <class T>
class SpareList {
  public:
    std::unique_ptr<T> take() {
        if (spares_.empty()) return std::make_unique<T>();
        std::unique_ptr<T> kept = std::move(spares_.back());
        spares_.pop_back();
        return kept;
    }
    void keep(std::unique_ptr<T> record) { spares_.push_back(std::move(record)); }
    size_t size() const { return spares_.size(); }
    template <class Fn>
    void forEach(Fn&& fn) {
        for (auto& record : spares_) fn(*record);
    }

  private:
    std::vector<std::unique_ptr<T>> spares_;
};

}  // namespace nitro
