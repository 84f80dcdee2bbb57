#pragma once
// Picture work that need not hold up the main thread while a scene loads (decoding a PNG,
// painting a procedural texture) runs on a few worker threads shared by the process. A job
// makes an Image from nothing but what it was given, so the same job gives the same pixels on
// any thread, and the order jobs finish in never shows. A job that fails throws; the future
// hands the exception to whoever waits for it.
//
// Without threads (core/Platform.h) a job runs inside run().

#include <functional>
#include <future>

#include "render/Image.h"

namespace nitro {

class ImageJobs {
  public:
    static std::future<Image> run(std::function<Image()> job);
};

}  // namespace nitro
