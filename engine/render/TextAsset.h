#pragma once
// The contents of a text file in the asset folder ("data/names.txt"), for behaviours that read
// their own text data.

#include <string>

#include "scene/Asset.h"

namespace nitro {

class TextAsset : public Asset {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace nitro
