#pragma once
// The review prompt on this machine (see StoreReview.h). The app's name and store page come
// from assets/services/store.json: {"app": {"name": "...", "page": "https://..."}}. It logs
// "store review: prompt", the answer ("store review: rate" / "store review: not now"), or
// "store review: declined (REASON)" when it may not show.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/StoreReview.h"

namespace nitro {

class LocalStoreReview final : public StoreReviewProvider {
  public:
    static constexpr int kPromptsPerYear = 3;
    static constexpr const char* kFileName = "storereview.txt";

    // `quotaFile` keeps the moments of earlier prompts ("" keeps them in memory).
    LocalStoreReview(std::string appName, std::string storePage, std::string quotaFile);
    // The running game's: store.json, and the quota file in its data folder.
    static std::shared_ptr<LocalStoreReview> configured();

    bool canRequestReview() const override;
    void requestReview() override;

    // Seconds since 1970 now (tests set a clock).
    void setClock(int64_t (*now)()) { now_ = now; }

  private:
    std::string reasonToDecline() const;
    std::vector<int64_t> recentPrompts() const;
    void remember(int64_t when);

    std::string appName_, storePage_, quotaFile_;
    std::vector<int64_t> memory_;
    int64_t (*now_)();
};

}  // namespace nitro
