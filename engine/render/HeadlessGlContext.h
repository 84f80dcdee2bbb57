#pragma once
// An OpenGL 3.3 core context with no window and no display (EGL, surfaceless), for drawing
// off-screen when the game runs headless. One per process, created on first use and kept:
// creating contexts is slow and every headless engine of a test run can share it.

#include <string>

namespace nitro {

class HeadlessGlContext {
  public:
    // The process's context, current on the calling thread with its entry points loaded, or
    // null (with the reason in `error`) if this machine cannot make one.
    static HeadlessGlContext* acquire(std::string* error = nullptr);
    void makeCurrent();

  private:
    HeadlessGlContext() = default;
    // EGL's handles (a browser build has neither).
    [[maybe_unused]] void* display_ = nullptr;
    [[maybe_unused]] void* context_ = nullptr;
};

}  // namespace nitro
