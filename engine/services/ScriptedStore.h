#pragma once
// The store's scripted twin for tests: it remembers the purchases asked for and completes or
// fails them when the test says so (the events follow between frames).

#include <string>
#include <vector>

#include "services/Store.h"

namespace nitro {

class ScriptedStore final : public StoreProvider {
  public:
    bool ready = true;  // what initialize() leaves
    std::vector<StoreProduct> catalogue;
    std::vector<std::string> asked;  // every purchase asked for, in order

    void initialize() override { initialized_ = ready; }
    bool initialized() const override { return initialized_; }
    std::vector<StoreProduct> products() const override { return catalogue; }
    void purchase(const std::string& product) override;

    // Ends the oldest purchase still open; false if there is none.
    bool complete();
    bool fail(const std::string& reason = "cancelled");
    size_t open() const { return open_.size(); }

  private:
    bool initialized_ = false;
    std::vector<std::string> open_;
};

}  // namespace nitro
