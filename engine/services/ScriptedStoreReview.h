#pragma once
// The review prompt's scripted twin for tests: it allows a prompt while `allow` is true and
// counts the prompts shown.

#include "services/StoreReview.h"

namespace nitro {

class ScriptedStoreReview final : public StoreReviewProvider {
  public:
    bool allow = true;
    int prompts = 0, declined = 0;

    bool canRequestReview() const override { return allow; }
    void requestReview() override {
        if (allow)
            ++prompts;
        else
            ++declined;
    }
};

}  // namespace nitro
