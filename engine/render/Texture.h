#pragma once
// A texture: an RGBA picture on the CPU that the renderer mirrors on the GPU, re-uploading it
// when its version changes. Loaded from PNG files ("textures/road.png") or generated from an
// inline description (see ProceduralTexture.h). Row 0 is the bottom (v = 0).
//
// A loaded texture's pixels may still be in the making on a worker (WorkerJobs): its size is
// known at once, and the first use of its pixels waits for them. A picture found unreadable
// only then is logged as it would have been at load and becomes white, of the size it claimed.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "render/Image.h"
#include "scene/Asset.h"

namespace nitro {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture : public Asset {
  public:
    Texture() : Texture(Image(2, 2, Color::white())) {}
    Texture(int width, int height, Color fill = Color::white())
        : Texture(Image(width, height, fill)) {}
    explicit Texture(Image image) : image_(std::move(image)) {}
    // Pixels a worker makes, `width` x `height` of them; `name` is the picture's in a warning.
    Texture(int width, int height, std::future<Image> pixels, std::string name);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return pixels(); }

    Color getPixel(int x, int y) const { return pixels().pixel(x, y); }
    // Pixel edits show after apply().
    void setPixel(int x, int y, Color c) { pixels().setPixel(x, y, c); }
    void setImage(Image image) {
        pending_ = {};
        image_ = std::move(image);
        apply();
    }
    void apply() { ++version_; }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f) {
        filter_ = f;
        apply();
    }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode w) {
        wrap_ = w;
        apply();
    }

    // Changes with every edit.
    uint64_t version() const { return version_; }

    // A shared plain white texture (what untextured materials sample).
    static const std::shared_ptr<Texture>& white();
    // Logs that the picture `name` cannot be read, and why.
    static void warnUnreadable(const std::string& name, const std::string& why);

  private:
    Image& pixels() const {
        if (pending_.valid()) takePending();
        return image_;
    }
    void takePending() const;

    mutable Image image_;
    mutable std::future<Image> pending_;
    std::string pendingName_;
    FilterMode filter_ = FilterMode::Trilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    uint64_t version_ = 1;
};

}  // namespace nitro
