#pragma once
// The screen interface: canvases of anchored elements (boxes, images, texts, buttons,
// progress bars) drawn over the 3D view and pressed before the game sees the press. The
// system is UiSystem (UiSystem.h); this header is what engine/EngineTypes.cpp calls.
//
// Component types for scene data: UiCanvas, UiRect, UiImage, UiText, UiButton,
// UiProgressBar, UiClipPlayer. Enumerations: UiAnchor, UiScaleMode, UiShape, UiFillDirection,
// UiClipScale. Records: UiCall.

namespace nitro {

class Engine;

void registerUiTypes();
// Adds the interface system; install it after the input and render systems, whose
// interceptor and overlay it becomes.
void installUiSystem(Engine& engine);

}  // namespace nitro
