#pragma once
// Owned items at stable indices: a freed index is reused by the next insert, so indices stay
// small and a handle to an item can be just its index. Iteration visits every index in order;
// free ones hold null.

#include <cstdint>
#include <memory>
#include <vector>

namespace nitro {

template <class T>
class SlotTable {
  public:
    // Stores `item` and returns its index (the most recently freed one, if any).
    uint32_t insert(std::unique_ptr<T> item) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            items_[slot] = std::move(item);
        } else {
            slot = static_cast<uint32_t>(items_.size());
            items_.push_back(std::move(item));
        }
        ++count_;
        return slot;
    }
    // Frees the index (deleting its item); a free or unknown index is ignored.
    void erase(uint32_t slot) {
        if (slot >= items_.size() || !items_[slot]) return;
        items_[slot].reset();
        free_.push_back(slot);
        --count_;
    }
    // Frees the index and hands its item over (null for a free or unknown index).
    std::unique_ptr<T> release(uint32_t slot) {
        if (slot >= items_.size() || !items_[slot]) return nullptr;
        free_.push_back(slot);
        --count_;
        return std::move(items_[slot]);
    }
    // Room for `n` items at once without the table growing.
    void reserve(size_t n) {
        items_.reserve(n);
        free_.reserve(n);
    }
    T* get(uint32_t slot) const { return slot < items_.size() ? items_[slot].get() : nullptr; }
    // Items held (not indices in use).
    size_t count() const { return count_; }
    // Indices in use or free, as iteration visits them.
    size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<std::unique_ptr<T>> items_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace nitro
