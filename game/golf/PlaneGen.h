#pragma once
// What the two alternating terrain generators (PlaneGen1 on "Ground1", PlaneGen2 on "Ground2")
// have in common: one chunk of ground each, a filled polygon drawn as a mesh and collided as
// a 2D polygon, and the per-frame watch of the ball while their ground is current.
//
// A chunk is L = levelComplicated top columns across `width` (column spacing S = width/(L-1))
// with one cup of 2H points (H = complicatedOfHole) inserted in its second half, closed by a
// top-right, bottom-right and bottom-left corner: P = L + 2H + 3 points in `vertices`,
// allocated once and rewritten in place for every chunk, in the ground object's local space
// (z = 0). The mesh is the fan (i, i+1, P-1) for i = 0 ... L+2H.
//
// When the ball comes to rest inside the current chunk's cup, the chunk's generator scores the
// hole and hands over: the other generator moves its ground to the finished cup, builds a
// chunk that starts on the cup's left rim with a flat lid across it and continues the
// finished chunk's profile, the ball goes on the lid and the camera pans.

#include <memory>
#include <vector>

#include "core/Math.h"
#include "physics2d/RaycastHit2D.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class GroundManager;
class Mesh;
class PlaneGen3;
class PlayerController;
class PolygonCollider2D;
template <class T>
class Describe;

class PlaneGen : public Behaviour {
  public:
    // The indices of a chunk's fan of triangles (3 per triangle, P - 2 triangles).
    static std::vector<uint32_t> fanTriangles(size_t pointCount);
    // The (x, y) of the points, in order: the collider's outline.
    static std::vector<Vec2> outlineOf(const std::vector<Vec3>& points);

    float ratio = 0;      // the cup's parabola: y = ratio * u^2 around its bottom
    Vec3 playerStartPos;  // where the ball is put for this chunk (and put back)
    bool isOutOfScreen = false;
    bool win = false;      // this chunk's cup was completed
    bool isCheck = false;  // ... and counted (once)
    int middlePoint = 0;   // index of the cup's bottom
    Ref<GameObject> player;
    Ref<PolygonCollider2D> pCollider;
    std::shared_ptr<Mesh> mesh;
    // The chunk outline; PlaneGen3 shares the very array of the chunk it copies.
    std::shared_ptr<std::vector<Vec3>> vertices;
    int startHolePoint = 0;  // the cup's left rim
    int endHolePoint = 0;    // startHolePoint + 2H: the cup's right rim
    int endPoint = 0;        // L + 2H: the top-right corner
    Ref<GroundManager> gManager;
    Ref<PlaneGen3> g3;
    Vec3 a;     // origin of the chunks the other generator hands over to this one
    Vec3 w, e;  // world ends of the cup test line (last frame)
    RaycastHit2D hit;
    int curStroke = 0;  // the ball's strokes when this chunk became current

    static void describe(Describe<PlaneGen>& d);

    void start() override;
    void update() override;

    // Builds the generator's first chunk (set-up only).
    void GenerateFirst(Vec3 origin, Vec3 second);
    // Builds a chunk that continues the other generator's finished one (at hand-over).
    void Generate(Vec3 origin, Vec3 second);
    // Fills the finished cup up to its rim in the mesh (the collider keeps its cup).
    void ChangeVertex();
    // Puts the ball at the world middle of `start` and `end` (local points), at start's height.
    void GetPlayerPosition(Vec3 start, Vec3 end);
    // Has the third ground copy the chunk just finished.
    void GenerateG3();

    // 1 or 2: the number GroundManager::currentGround gives this generator's ground.
    virtual int number() const = 0;
    // The generator this one hands over to.
    virtual PlaneGen* other() const = 0;

  protected:
    // How a builder differs (first chunk or continuation, and which generator).
    struct Style {
        bool wind = true;         // choose a new wind
        bool firstCup = false;    // the unplayed first chunk's cup (no walls, range L/2 ... L-2)
        bool continues = false;   // copy the other generator's profile after its cup
        bool marker = true;       // move the hole marker under the new cup
        bool placesBall = false;  // put the ball on the lid
        bool dynamic = false;     // mark the mesh as often rebuilt
    };
    virtual Style style(bool first) const = 0;
    // +0.5 or -0.5: where the other ground goes relative to this one's cup at a hand-over.
    virtual float handOverShift() const = 0;
    // Raises this class's own ResetPositionPlayer event.
    virtual void raiseResetPositionPlayer() = 0;
    // The class's own set-up: finds the other ground, builds the first chunk.
    virtual void setUp(Vec3 origin) = 0;

    void build(Vec3 origin, Vec3 second, const Style& style);
    void handOver();
    // The ball's centre lies inside this chunk's cup, below its rims.
    bool ballInCup() const;
    bool ballStill() const;
    Vec3 point(int i) const { return (*vertices)[static_cast<size_t>(i)]; }

    Ref<PlayerController> ball_;
    std::shared_ptr<Mesh> edge_;  // the grass along the top
    bool cupHoldsShot_ = false;   // canHit was cleared here because the ball is in the cup
};

}  // namespace nitro
