#pragma once

#include "services/UrlOpener.h"

namespace nitro {

// In a browser build: opens the address in a new tab of the page's browser (a phone's
// browser hands store addresses to its store). The page itself stays as it is.
class BrowserUrlOpener final : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};

}  // namespace nitro
