#pragma once
// The golf game's orthographic main camera. At set-up it frames the first chunk exactly and
// publishes its visible width as the chunk length; after each completed hole it pans in two
// steps, a timed slide that brings the ball `startPointSize` / 2 right of the screen's left
// edge and then a glide at 30 units per second that centres the new chunk's terrain. While
// it moves (isMoving) shooting is blocked; when it settles the ball may be shot again.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {

class Camera;
class GroundManager;
template <class T>
class Describe;

class CameraFollow : public Behaviour {
  public:
    // The visible width must leave the chunk's columns further apart than the cup is wide and
    // the start platform is long, or the ground folds over itself.
    static bool spacingFits(float width, int columns, float holeWidth, float startPointSize);

    Ref<GameObject> holeFlag;
    Ref<GroundManager> groundManager;
    Ref<Camera> cam;
    Vec3 startPosition;  // the rest position each slide starts from (start() is the set-up)
    Ref<GameObject> player;
    bool isMoving = false;
    float height = 0;  // visible height: twice the orthographic size
    float width = 0;   // visible width
    Vec3 a;

    static void describe(Describe<CameraFollow>& d);

    void start() override;
    // Starts the pan to the new chunk (the generator calls it after each completed hole).
    void Move();
    Routine CRMoving(float moveTime, float cal);
};

}  // namespace nitro
