#pragma once
// The render module's asset loaders:
//
//   Mesh       "builtin:box" (sphere, cylinder, plane, quad), "meshes/NAME.json", or inline
//              {"builtin": "box"} / {"vertices": [[x, y, z], ...], "triangles": [i, ...],
//              "normals": [...] (computed if absent), "uvs": [[u, v], ...], "colors": [c, ...]}
//   Texture    "textures/NAME.png" (a missing or unreadable picture is replaced by a white
//              texture with one warning), "textures/NAME.json" or inline: a procedural
//              description (ProceduralTexture.h) or {"file": "textures/NAME.png",
//              "filter": ..., "wrap": ...}
//   Sprite     a picture's path (whole picture), a ".json" file, or inline (Sprite.h)
//   Material   "materials/NAME.json" or inline (Material.h)
//   Shader     by name ("Transparent/Diffuse"); an unknown name is a data error
//   Font       "fonts/NAME.ttf" (missing: the default font, with a warning)
//   TextAsset  any text file
//
// An inline description belongs to the spot of the file it is written in: all objects built
// from it (every copy of a template) share one asset, just as with an asset named by path.
// Data errors name the file and JSON path at fault.

namespace nitro {

void registerRenderAssetLoaders();

}  // namespace nitro
