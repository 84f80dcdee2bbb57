#pragma once
// Where a platform service keeps its provider: made on first use by `make` (the local
// provider), replaced by tests with a scripted twin, dropped by reset.

#include <functional>
#include <memory>

namespace nitro {

template <class P>
class ProviderSlot {
  public:
    explicit ProviderSlot(std::function<std::shared_ptr<P>()> make) : make_(std::move(make)) {}
    P& get() {
        if (!provider_) provider_ = make_();
        return *provider_;
    }
    void set(std::shared_ptr<P> p) { provider_ = std::move(p); }
    void reset() { provider_.reset(); }

  private:
    std::function<std::shared_ptr<P>()> make_;
    std::shared_ptr<P> provider_;
};

}  // namespace nitro
