#pragma once
// Where a press on the active object named `name` lands, as automation scripts and tests press
// things by name: the centre of its box when it is an element of an active screen interface
// canvas; otherwise where a camera that draws it sees it (RenderSystem::screenPointOf, the 3D
// buttons hit by a ray). Nothing (and why, in `why`) when neither shows it.

#include <optional>
#include <string>

#include "core/Math.h"

namespace nitro {

class GameObject;
class Camera;

struct PressPoint {
    Vec2 screen;               // pixels, origin bottom left
    Camera* camera = nullptr;  // the camera that sees a 3D object; null for the interface
    GameObject* object = nullptr;
    // Something of the interface drawn over it (a dialog) would take the press instead.
    bool covered = false;
};

// With `warn`, a covered target is logged (the press still goes there).
std::optional<PressPoint> pressPointOf(const std::string& name, std::string& why, bool warn = true);

}  // namespace nitro
