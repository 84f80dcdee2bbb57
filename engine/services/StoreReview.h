#pragma once
// The store's in-app review prompt. The store decides whether it may show now (it shows a
// prompt only so often); asking when it may not does nothing.
//
// The local provider (LocalStoreReview) is a yes / no dialog ("DialogYes" rates: it opens the
// app's store page; "DialogNo" closes it) allowed three times in 365 days, counted in
// DATA/storereview.txt, and never offline.

#include <memory>

namespace nitro {

class StoreReviewProvider {
  public:
    virtual ~StoreReviewProvider() = default;
    virtual bool canRequestReview() const = 0;
    virtual void requestReview() = 0;
};

class StoreReview {
  public:
    static bool canRequestReview();
    static void requestReview();

    static StoreReviewProvider& provider();
    static void setProvider(std::shared_ptr<StoreReviewProvider> provider);
    static void reset();
};

}  // namespace nitro
