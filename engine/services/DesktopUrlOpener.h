#pragma once

#include "services/UrlOpener.h"

namespace nitro {

// Runs the desktop's opener, xdg-open, with the address as its only argument: started with
// fork and exec, never through a shell, and not waited for.
class DesktopUrlOpener final : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};

}  // namespace nitro
