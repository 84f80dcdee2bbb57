#pragma once

namespace nitro {
// Registers the scene module's types and asset loaders (templates).
void registerSceneTypes();
}  // namespace nitro
