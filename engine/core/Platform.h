#pragma once
// What the platform the engine is built for offers, for the few places that differ.
//
// The browser build (emscripten, built without its thread support) has no threads: work that
// elsewhere runs on a thread of its own (a scene read in the background, a picture written, a
// GIF exported) runs on the main thread there, and its answer still arrives between frames.

namespace nitro {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace nitro
