#pragma once
// Puts the chosen golf character (the character manager's current one) on the ball: a copy of
// its template becomes the ball's look, `diameter` world units across, in place of the plain
// ball picture, and rolls as the ball moves. Without a character manager or characters the
// plain ball stays.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Renderer;
template <class T>
class Describe;

class BallCharacter : public Behaviour {
  public:
    Ref<Renderer> plainBall;  // hidden while a character is shown
    float diameter = 1.2f;
    Vec3 offset{0, 0, -1};      // the copy's place on the ball (in front of its trail)
    Ref<GameObject> character;  // the copy on the ball
    int characterIndex = -1;    // which one

    static void describe(Describe<BallCharacter>& d);

    void start() override;
    void lateUpdate() override;

  private:
    Vec3 last_;
    float roll_ = 0;
};

}  // namespace nitro
