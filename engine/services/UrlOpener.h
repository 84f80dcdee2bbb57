#pragma once
// Where an address goes once Application::openUrl has accepted it: the desktop's opener by
// default, a recording fake in tests.

#include <string>

namespace nitro {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Hands `url` on; returns false if it could not be handed on (the reason is logged).
    virtual bool open(const std::string& url) = 0;
};
}  // namespace nitro
