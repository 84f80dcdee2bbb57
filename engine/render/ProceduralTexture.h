#pragma once
// Textures described in data instead of drawn in a file:
//
//   {"type": "checker",  "size": [64, 64], "colors": ["#ffffff", "#202020"], "cells": [8, 8]}
//   {"type": "stripes",  "size": [64, 64], "colors": [a, b], "count": 4,
//                        "direction": "vertical" | "horizontal", "ratio": 0.5}
//   {"type": "gradient", "size": [4, 256], "colors": [bottom, ..., top],
//                        "direction": "vertical" | "horizontal"}
//   {"type": "noise",    "size": [128, 128], "colors": [low, high], "scale": 8, "octaves": 3,
//                        "seed": 1}
//   {"type": "radial",   "size": [64, 64], "colors": [centre, edge]}
//   {"type": "solid",    "size": [4, 4], "colors": [c]}
//
// Any type may add "rects": [{"rect": [x, y, w, h], "color": c}, ...] painted on top, with
// x, y, w, h as fractions of the size (origin at the bottom left), and "filter" ("point",
// "bilinear", "trilinear") and "wrap" ("repeat", "clamp"). Stripes: "vertical" stripes change
// colour along x; `count` periods fit across; with two colours the first covers `ratio` of each
// period. Noise tiles seamlessly. The same description always gives the same pixels.

#include <memory>

#include "render/Texture.h"
#include "scene/DataNode.h"

namespace nitro {

// Throws DataError naming the node at fault.
std::shared_ptr<Texture> makeProceduralTexture(const DataNode& description);
// Reads "filter" and "wrap" of a texture description into `texture`.
void applyTextureSampling(Texture& texture, const DataNode& description);

}  // namespace nitro
