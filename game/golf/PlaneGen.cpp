/*
 * Builds a terrain chunk with one cup and watches the ball while that chunk is the current ground.
 * A single point list feeds the mesh, the grass edge and the collider, so the three agree after
 * each build. Two chunks take turns through other(): when the ball rests in the cup, handOver
 * places and builds the other chunk so that it starts at this cup's rim, flattens this cup and
 * makes the other one current. start must have run on both before that, since it creates what
 * build fills.
 */
#include "game/golf/PlaneGen.h"

#include <algorithm>
#include <stdexcept>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/golf/CameraFollow.h"
#include "game/golf/GameManager.h"
#include "game/golf/GroundEdge.h"
#include "game/golf/GroundManager.h"
#include "game/golf/PlaneGen3.h"
#include "game/golf/PlayerController.h"
#include "game/services/ScoreManager.h"
#include "game/services/SoundManager.h"
#include "physics2d/Physics2D.h"
#include "physics2d/PolygonCollider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Mesh.h"

namespace nitro {

namespace {

// For code that cannot go on without the configuration: it throws where a null would otherwise be
// used.
GameManager& config() {
    GameManager* gm = GameManager::Instance();
    if (!gm) throw std::runtime_error("the golf scene has no game manager");
    return *gm;
}

CameraFollow* follow() {
    Camera* cam = Camera::main();
    return cam ? cam->getComponent<CameraFollow>() : nullptr;
}

}  // namespace

// Joins each neighbouring pair of points to the last one, the bottom-left corner. Five points give
// (0,1,4), (1,2,4) and (2,3,4). Fewer than three points make no triangle, and fewer than two would
// wrap the unsigned size.
std::vector<uint32_t> PlaneGen::fanTriangles(size_t pointCount) {
    std::vector<uint32_t> t(3 * (pointCount - 2));
    for (size_t k = 0; k < t.size(); ++k)
        t[k] = static_cast<uint32_t>(k % 3 == 2 ? pointCount - 1 : k / 3 + k % 3);
    return t;
}

// Keeps the order of the points, on which GroundManager relies when it leaves out the last two as
// bottom corners.
std::vector<Vec2> PlaneGen::outlineOf(const std::vector<Vec3>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back({p.x, p.y});
    return out;
}

void PlaneGen::describe(Describe<PlaneGen>& d) {
    // GenerateG3 is started by name through invoke in handOver, so the two spellings must stay the
    // same.
    d.method("GenerateG3", &PlaneGen::GenerateG3).method("ChangeVertex", &PlaneGen::ChangeVertex);
}

// ---------------------------------------------------------------- set-up

void PlaneGen::start() {
    GameManager& gm = config();
    if (GameObject* g = GameObject::findWithTag("Ground3")) g3 = g->getComponent<PlaneGen3>();
    // Steepness of the bowl y = ratio * u * u, chosen so that it rises half the hole's height at
    // half its width. A hole 2 wide and 3 high gives 1.5 / (1 * 1) = 1.5.
    ratio = (gm.holeHeight * 0.5f) / ((gm.holeWidth * 0.5f) * (gm.holeWidth * 0.5f));
    // The top columns, the cup's extra points, the top-right corner and two bottom corners: 10 + 2
    // * 5 + 3 = 23 by default.
    const int P = gm.levelComplicated + 2 * gm.complicatedOfHole + 3;
    vertices = std::make_shared<std::vector<Vec3>>(static_cast<size_t>(P));
    player = GameObject::findWithTag("Player");
    ball_ = player ? player->getComponent<PlayerController>() : nullptr;
    auto* filter = gameObject().addComponent<MeshFilter>();
    gameObject().addComponent<MeshRenderer>();
    mesh = filter->mesh();
    edge_ = GroundEdge::attach(gameObject());
    pCollider = gameObject().addComponent<PolygonCollider2D>();
    if (GameObject* g = GameObject::findWithTag("GroundGenerator"))
        gManager = g->getComponent<GroundManager>();
    const int halfDepth = gm.len / 2;  // a whole number, as the chunks have always had it
    Vec3 origin{-gm.width * 0.5f, static_cast<float>(halfDepth), 0};
    // Comes last, because building a chunk writes to the vertices, mesh, edge and collider made
    // above.
    setUp(origin);
}

// ---------------------------------------------------------------- building

void PlaneGen::GenerateFirst(Vec3 origin, Vec3 second) { build(origin, second, style(true)); }

void PlaneGen::Generate(Vec3 origin, Vec3 second) { build(origin, second, style(false)); }

// Fills the outline in a fixed order: O, T, ground up to the left rim s, 2H cup points ending at
// the right rim, more ground, then the top-right, bottom-right and bottom-left corners. The Style
// flags switch the steps in which chunks differ. levelComplicated must be above 1 and
// complicatedOfHole above 0, as both end up in divisors.
void PlaneGen::build(Vec3 O, Vec3 T, const Style& st) {
    GameManager& gm = config();
    const int L = gm.levelComplicated, H = gm.complicatedOfHole;
    const int P = L + 2 * H + 3;
    // Column spacing, 100 / 9 or about 11.1 by default. The hole has to be narrower than this, or
    // the right rim would pass the next column and the outline would fold back.
    const float S = gm.width / static_cast<float>(L - 1);
    const float D = gm.holeWidth / static_cast<float>(2 * H);
    std::vector<Vec3>& v = *vertices;
    if (static_cast<int>(v.size()) != P) v.assign(static_cast<size_t>(P), Vec3{});
    if (st.dynamic && mesh) mesh->markDynamic();

    if (st.wind) {
        int r1 = Random::range(0, 2);
        // r2 picks calm or wind and r1 the direction. The game manager notices the new value in
        // its own update and turns the particles.
        int r2 = Random::range(0, 2);
        if (r2 != 0) {
            gm.windForce = 0;
        } else {
            float m = Random::range(gm.minWindForce, gm.maxWindForce);
            gm.windForce = r1 != 0 ? -m : m;
        }
    }
    startHolePoint = st.firstCup ? Random::range(L / 2, L - 1) : Random::range(L / 2 + 1, L);
    endHolePoint = startHolePoint + 2 * H;
    endPoint = L + 2 * H;
    const int s = startHolePoint;

    v[0] = O;
    v[1] = T;
    const PlaneGen* from = st.continues ? other() : nullptr;
    // Cup points match neither branch and are filled in further down.
    for (int k = 2; k <= L + 2 * H - 1; ++k) {
        if (k <= s) {
            v[k] =
                O + Vec3{S * static_cast<float>(k - 1), Random::range(gm.minSlope, gm.maxSlope), 0};
            // The new chunk starts at the other's left rim, so its columns lie over the ground
            // beyond that cup and must repeat its heights. With the other's cup ending at 17 and
            // its endPoint 20, k = 2, 3 and 4 copy points 18, 19 and 20. Heights are copied as
            // local values, which fits because handOver gives both grounds the same y.
            if (from && k <= from->endPoint - from->endHolePoint + 1)
                v[k] = {v[k].x, from->point(from->endHolePoint + k - 1).y, 0};
        } else if (k > s + 2 * H) {
            // The cup's 2H points take no column, so they are subtracted: the first point after
            // the cup lies one spacing to the right of the left rim.
            v[k] = O + Vec3{S * static_cast<float>(k - 1 - 2 * H),
                            Random::range(gm.minSlope, gm.maxSlope), 0};
        }
    }

    // The cup: a wall of half its depth on each side of a parabolic bowl.
    middlePoint = s + H;
    const int m = middlePoint;
    const Vec3 rim = v[s];
    v[m] = rim + Vec3{gm.holeWidth * 0.5f, -gm.holeHeight, 0};
    auto bowl = [&](float u) { return Vec3{v[m].x + u, v[m].y + ratio * u * u, 0}; };
    if (st.firstCup) {
        // This cup has no upright walls: the bowl runs straight on from the left rim, and its last
        // point, the right rim, ends half the hole's height above the bottom.
        for (int i = s + 1; i < m; ++i) v[i] = bowl(-static_cast<float>(m - i) * D);
        for (int i = m + 1; i <= s + 2 * H; ++i) v[i] = bowl(static_cast<float>(i - m) * D);
    } else {
        // The upright left wall takes one point and the right rim another, so the bowl's steps are
        // shifted by one. With H = 5 and D = 0.2, u runs from -0.8 to -0.4 on the left and from
        // 0.4 to 1 on the right, where the right wall begins.
        v[s + 1] = rim + Vec3{0, -gm.holeHeight * 0.5f, 0};
        for (int i = s + 2; i < m; ++i) v[i] = bowl(-static_cast<float>(m - i + 1) * D);
        for (int i = m + 1; i <= s + 2 * H - 1; ++i) v[i] = bowl(static_cast<float>(i - m + 1) * D);
        v[s + 2 * H] = rim + Vec3{gm.holeWidth, 0, 0};
    }

    v[L + 2 * H] = O + Vec3{gm.width, 0, 0};
    v[L + 2 * H + 1] = O + Vec3{gm.width, -static_cast<float>(gm.len), 0};
    v[L + 2 * H + 2] = O + Vec3{0, -static_cast<float>(gm.len), 0};

    if (mesh) {
        mesh->setVertices(v);
        mesh->setTriangles(fanTriangles(v.size()));
        if (edge_) GroundEdge::build(*edge_, *mesh, v, startHolePoint, endHolePoint);
    }
    if (pCollider) pCollider->setPoints(outlineOf(v));

    if (st.marker && gm.holeCheckPoint) {
        // The cup's bottom is in local units; the marker is placed in world units.
        Vec3 q = transform().transformPoint(v[m]);
        gm.holeCheckPoint->transform().setPosition({q.x, q.y - gm.checkPointBelow, 5});
    }
    if (st.placesBall) GetPlayerPosition(O, T);
    if (gm.spriteMaterial) {
        if (auto* r = getComponent<MeshRenderer>()) r->setSharedMaterial(gm.spriteMaterial);
        GroundEdge::setMaterial(gameObject(), gm.spriteMaterial);
    }
}

// Puts the ball midway along the segment from start to end, at the height of start, and remembers
// the spot, to which update returns a ball that leaves the screen.
void PlaneGen::GetPlayerPosition(Vec3 start, Vec3 end) {
    Vec3 ps = transform().transformPoint(start);
    Vec3 pe = transform().transformPoint(end);
    playerStartPos = {(ps.x + pe.x) * 0.5f, ps.y, 5};
    if (player) player->transform().setPosition(playerStartPos);
}

// Lifts the cup's points to the left rim's height, which closes the hole in the drawn body. The
// number and order of points stay the same, so the triangles still fit.
void PlaneGen::ChangeVertex() {
    std::vector<Vec3>& v = *vertices;
    const float rimY = v[static_cast<size_t>(startHolePoint)].y;
    for (int i = startHolePoint; i <= endHolePoint; ++i) v[static_cast<size_t>(i)].y = rimY;
    if (mesh) mesh->setVertices(v);
}

void PlaneGen::GenerateG3() {
    if (g3) g3->Generate();
}

// ---------------------------------------------------------------- the watch

bool PlaneGen::ballInCup() const {
    if (!player || !vertices) return false;
    Vec3 c = player->transform().position();
    Vec3 left = transform().transformPoint(point(startHolePoint));
    Vec3 right = transform().transformPoint(point(endHolePoint));
    // The lower rim counts, since the first cup's right rim lies below its left one.
    return c.x > left.x && c.x < right.x && c.y < std::min(left.y, right.y);
}

bool PlaneGen::ballStill() const {
    auto* rb = player ? player->getComponent<Rigidbody2D>() : nullptr;
    // A ball without a rigid body counts as still.
    return !rb || rb->velocity().length() < 0.05f;
}

void PlaneGen::update() {
    const bool current = gManager && gManager->currentGround == number();
    if (current && player) {
        Camera* cam = Camera::main();
        // Without a main camera the ball is taken to be in mid-screen and is not sent back.
        Vec3 vp =
            cam ? cam->worldToViewportPoint(player->transform().position()) : Vec3{0.5f, 0.5f, 0};
        if (vp.x >= 1 || vp.x <= 0) {
            isOutOfScreen = true;
            raiseResetPositionPlayer();
            player->transform().setPosition(playerStartPos);
            // Otherwise the ball would fly on from the start position with its old speed.
            if (auto* rb = player->getComponent<Rigidbody2D>()) rb->setVelocity({0, 0});
        } else {
            isOutOfScreen = false;
        }
    }
    if (current && vertices) {
        Vec3 G = transform().position();
        // Two points either side of the bottom span the line that detects the ball. Only the
        // ground's position is added, so this holds for a ground without rotation or scale.
        Vec3 l = point(middlePoint - 2), r = point(middlePoint + 2);
        w = {G.x + l.x, G.y + l.y, 5};
        e = {G.x + r.x, G.y + r.y, 5};
    } else {
        w = e = Vec3{};
    }
    static const LayerMask playerLayer = LayerMask::getMask({"Player"});
    hit = Physics2D::linecast({w.x, w.y}, {e.x, e.y}, playerLayer);
    if (!current || !ball_) return;

    // In the cup the ball is not shot; bounced out of it, it may be shot again.
    const bool inCup = static_cast<bool>(hit) || ballInCup();
    if (inCup) {
        ball_->canHit = false;
        // Remembers that this chunk took the shot away, so that the branch below gives back only
        // what was taken here.
        cupHoldsShot_ = true;
    } else if (cupHoldsShot_) {
        ball_->canHit = true;
        cupHoldsShot_ = false;
    }
    // At rest by the ball's own test, and still now: the test runs every checkRate seconds.
    if (inCup && ball_->canDrag && !isCheck && ballStill()) handOver();
}

// Scores the hole and passes play to the other chunk. If there is none, it returns before changing
// anything.
void PlaneGen::handOver() {
    GameManager& gm = config();
    PlaneGen* next = other();
    if (!next) return;
    const float S = gm.width / static_cast<float>(gm.levelComplicated - 1);
    // hitcount holds the strokes left, so this must be read before strokeAdd raises it: starting
    // with 5 and having 4 left makes 1 stroke.
    const int strokes = curStroke - ball_->hitcount;
    if (CameraFollow* f = follow()) f->isMoving = true;
    // Stops update from handing over again while the ball still lies in this cup.
    isCheck = true;
    if (Tolvo::SoundManager* sounds = Tolvo::SoundManager::Instance())
        sounds->PlaySound(sounds->win, false, true, 1);
    Tolvo::ScoreManager* score = Tolvo::ScoreManager::Instance();
    if (score) score->AddScore(1);
    win = true;
    Vec3 G = transform().position();
    // S * (startHolePoint - 1) is the left rim's distance from the chunk's first point: about 66.7
    // for rim 7 at the default spacing.
    next->transform().setPosition(
        {G.x + S * static_cast<float>(startHolePoint - 1) + gm.width * handOverShift(), G.y, 5});
    Vec3 O{next->a.x, point(startHolePoint).y, 0};
    // The first segment is flat, as wide as the hole and level with the rim, so the new chunk
    // begins with a lid over the old cup.
    next->Generate(O, O + Vec3{gm.holeWidth, 0, 0});
    if (CameraFollow* f = follow()) f->Move();
    ChangeVertex();
    next->win = false;
    next->isCheck = false;
    if (curStroke == ball_->hitcount + 1) gm.niceHit = true;
    // From its next update on, this chunk no longer counts as current and leaves the ball alone.
    gManager->currentGround = next->number();
    ball_->hitcount += gm.strokeAdd;
    cupHoldsShot_ = false;  // the camera gives the shot back when it has settled
    invoke("GenerateG3", gm.smoothTime * 0.5f);
    // Taken after the bonus, so the next hole's strokes are counted from the new total: 4 left
    // plus 3 makes 7.
    next->curStroke = ball_->hitcount;
    Log::info(str("golf: hole sunk in ", strokes, strokes == 1 ? " stroke" : " strokes", "; score ",
                  score ? score->Score : 0, ", strokes left ", ball_->hitcount));
}

}  // namespace nitro
