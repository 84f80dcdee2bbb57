/*
 * Simulates particles on the CPU and turns them into one mesh of quads. simulate() moves and
 * expires the living particles, then emits new ones while playing; collect() rebuilds the mesh
 * from whatever is alive. Particles are stored in the simulation space, and worldPosition()
 * converts them for bounds, sorting and drawing. version_ rises with each simulation step and each
 * clear, which is how contentVersion() reports changed content.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "render/ProceduralTexture.h"
#include "scene/GameObject.h"

namespace nitro {

// A single number sets both ends of the range, so the sampling code needs no separate case for
// constants: interpolating between 5 and 5 gives 5.
void FieldTraits<ParticleValue>::read(ParticleValue& v, const DataNode& n, LoadContext& ctx) {
    if (n.isNumber()) {
        v = ParticleValue(detail::readFloat(n, ctx));
        return;
    }
    if (!n.isArray() || n.size() != 2) ctx.fail(n, "expected a number or [min, max]");
    v = ParticleValue(detail::readFloat(n[0], ctx), detail::readFloat(n[1], ctx));
}

void ParticleVelocity::describe(Describe<ParticleVelocity>& d) {
    d.field("x", &ParticleVelocity::x)
        .field("y", &ParticleVelocity::y)
        .field("z", &ParticleVelocity::z);
}

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.base<Renderer>()
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("shapeBox", &ParticleSystem::shapeBox)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop)
        .method("Clear", &ParticleSystem::clear);
}

// Built on first use and then shared by every particle system that has no material of its own.
const std::shared_ptr<Material>& ParticleSystem::defaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::particles());
        mat->setName("Default-Particle");
        Image dot(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Pixel centres are mapped to -1..1 around the middle of the image: x = 0 gives
                // 0.5 / 16 - 1 = -0.97 and x = 31 gives +0.97.
                float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
                // Falls from 1 at the centre to 0 at distance 1. The smoothstep below then
                // flattens both ends, so the dot has neither a sharp peak nor a visible rim.
                float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                dot.setPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        auto tex = std::make_shared<Texture>(std::move(dot));
        tex->setWrapMode(WrapMode::Clamp);
        mat->setMainTexture(tex);
        return mat;
    }();
    return m;
}

float ParticleSystem::random01() {
    if (rng_ == 0) {
        // Deterministic per run: effects are seeded in creation order.
        static uint32_t counter = 0x9E3779B9u;
        // The low bit is forced on because zero marks an unseeded generator, and the xorshift
        // steps below could never leave a zero state.
        counter = counter * 1664525u + 1013904223u;
        rng_ = counter | 1u;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Uses the upper 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    return (rng_ >> 8) / float(1u << 24);
}

// A looping effect stopped midway continues from where its clock stood, whereas one that does not
// loop starts over. Calling this while already playing changes nothing.
void ParticleSystem::play() {
    if (!playing_ && (time_ >= duration || !looping)) time_ = 0;
    playing_ = true;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() {
    particles_.clear();
    ++version_;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

// awoke_ limits playOnAwake to the first enable, so an effect that was stopped and then toggled
// off and on stays stopped.
void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake && !awoke_) play();
    awoke_ = true;
}

void ParticleSystem::emitOne() {
    // At the limit the new particle is dropped; no older one is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vec3 pos{}, dir{0, 0, 1};
    switch (shape) {
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives r = 0.5,
            // and the circle of half the radius holds a quarter of the area. Without it they would
            // crowd the centre.
            float a = random01() * 2 * kPi, r = std::sqrt(random01());
            pos = {std::cos(a) * r * shapeRadius, std::sin(a) * r * shapeRadius, 0};
            // The angle is kept below 90 degrees, where the tangent grows without bound.
            float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * kDeg2Rad);
            // Dividing by the radius brings the position back to the unit disc, so the lean grows
            // from straight ahead at the centre to the full shapeAngle at the rim. The lower bound
            // avoids dividing by zero.
            dir = Vec3{pos.x / std::max(shapeRadius, 1e-4f) * spread,
                       pos.y / std::max(shapeRadius, 1e-4f) * spread, 1}
                      .normalized();
            break;
        }
        case ParticleShape::Sphere: {
            Vec3 d;
            // Draws from the cube until the point lies inside the unit ball, since keeping the
            // corners would favour the diagonals. Points almost at the centre are redrawn as well,
            // because they are too short to normalize into a direction.
            do d = Vec3{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
            while (d.sqrLength() > 1 || d.sqrLength() < 1e-6f);
            pos = d * shapeRadius;
            dir = d.normalized();
            break;
        }
        case ParticleShape::Box:
            pos = {(random01() - 0.5f) * shapeBox.x, (random01() - 0.5f) * shapeBox.y,
                   (random01() - 0.5f) * shapeBox.z};
            break;
        case ParticleShape::Point:
            break;
    }
    Vec3 v = dir * sample(startSpeed);
    // World particles take the object's pose once, at birth, and do not follow it afterwards. The
    // velocity is only rotated, so the object's scale moves the birth position but leaves the
    // speed alone.
    if (simulationSpace == SimulationSpace::World) {
        const Mat4& m = transform().localToWorldMatrix();
        pos = m.transformPoint(pos);
        v = transform().rotation() * v;
    }
    p.position = pos;
    p.velocity = v;
    // Drawn even when the velocity ranges are constant, so that a range widened later already
    // finds a place for each living particle.
    p.velocityPick = {random01(), random01(), random01()};
    // The minimum keeps the age / lifetime division in collect() away from zero.
    p.lifetime = std::max(sample(startLifetime), 1e-3f);
    p.size = sample(startSize);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    ++version_;
    Vec3 gravity = Vec3{0, -9.81f, 0} * gravityModifier;
    // Local particles move in the object's axes, so gravity is turned into them to keep pulling
    // down in the world when the object is tilted.
    if (simulationSpace == SimulationSpace::Local)
        gravity = transform().inverseTransformDirection(gravity);
    const ParticleVelocity& v = velocityOverLifetime;
    auto pick = [](const ParticleValue& range, float t) {
        return range.min + (range.max - range.min) * t;
    };
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        Vec3 extra{pick(v.x, p.velocityPick.x), pick(v.y, p.velocityPick.y),
                   pick(v.z, p.velocityPick.z)};
        // The extra velocity goes into the position but not into p.velocity; adding it there would
        // make it build up step after step.
        p.position += (p.velocity + extra) * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles within the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    time_ += dt;
    // Carries the fraction of a particle over between steps: at a rate of 10 and 60 steps per
    // second each step adds 0.167, so about every sixth one emits. The debt is also paid off while
    // the system is full, so no burst follows when room appears.
    emitDebt_ += emissionRate * dt;
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        emitOne();
    }
    if (time_ >= duration) {
        // The overshoot is kept, so with a duration of 5 a time of 5.02 wraps to 0.02. The lower
        // bound keeps fmod from dividing by zero.
        if (looping)
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
        else
            playing_ = false;
    }
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position
                                                     : transform().transformPoint(p.position);
}

// The box is in world space despite the method's name, which worldSpaceBounds() tells the base
// class.
bool ParticleSystem::localBounds(Bounds& out) {
    if (particles_.empty()) return false;
    Vec3 lo = worldPosition(particles_[0]), hi = lo;
    float pad = 0;
    for (auto& p : particles_) {
        Vec3 w = worldPosition(p);
        lo = Vec3::min(lo, w);
        hi = Vec3::max(hi, w);
        pad = std::max(pad, p.size * 0.5f);
    }
    out = Bounds::fromMinMax(lo - Vec3{pad, pad, pad}, hi + Vec3{pad, pad, pad});
    return true;
}

// Stops are evenly spaced over 0..1. With three stops, t = 0.75 becomes 1.5, halfway between stops
// 1 and 2. Capping the index at size - 2 lets t = 1 land on the last stop without reading past it.
static float along(const std::vector<float>& stops, float t) {
    if (stops.empty()) return 1;
    if (stops.size() == 1) return stops[0];
    t = clamp01(t) * (stops.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return lerpUnclamped(stops[i], stops[i + 1], t - i);
}

// Same spacing as the float version; white is the neutral multiplier for an empty list.
static Color along(const std::vector<Color>& stops, float t) {
    if (stops.empty()) return Color::white();
    if (stops.size() == 1) return stops[0];
    t = clamp01(t) * (stops.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return Color::lerp(stops[i], stops[i + 1], t - i);
}

void ParticleSystem::collect(DrawQueue& queue) {
    if (particles_.empty()) return;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->markDynamic();
    }
    const RenderView& view = queue.view();
    size_t n = particles_.size();
    std::vector<Vec3> v(n * 4), nn(n * 4, -view.forward);
    std::vector<Vec2> uv(n * 4);
    std::vector<Color> c(n * 4);
    std::vector<uint32_t> t(n * 6);
    // Back to front within the effect, so overlapping soft particles blend right.
    std::vector<std::pair<float, size_t>> order(n);
    // Depth is measured along the view direction, not as the distance to the camera.
    for (size_t i = 0; i < n; ++i)
        order[i] = {Vec3::dot(worldPosition(particles_[i]) - view.position, view.forward), i};
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Quads are written in sorted order, because the order of the triangles in the mesh is what
    // decides which particle blends over which.
    for (size_t k = 0; k < n; ++k) {
        const Particle& p = particles_[order[k].second];
        float life = p.age / p.lifetime;
        float h = p.size * along(sizeOverLifetime, life) * 0.5f;
        Color col = p.color * along(colorOverLifetime, life);
        // Offsetting the corners along the camera's right and up axes is what turns the quad
        // towards the viewer.
        Vec3 w = worldPosition(p), r = view.right * h, u = view.up * h;
        size_t b = k * 4;
        v[b] = w - r - u;
        v[b + 1] = w - r + u;
        v[b + 2] = w + r + u;
        v[b + 3] = w + r - u;
        uv[b] = {0, 0};
        uv[b + 1] = {0, 1};
        uv[b + 2] = {1, 1};
        uv[b + 3] = {1, 0};
        c[b] = c[b + 1] = c[b + 2] = c[b + 3] = col;
        auto a = static_cast<uint32_t>(b);
        uint32_t* tri = &t[k * 6];
        // Two triangles share the diagonal from corner 0 to corner 2: (0, 1, 2) and (0, 2, 3).
        tri[0] = a, tri[1] = a + 1, tri[2] = a + 2, tri[3] = a, tri[4] = a + 2, tri[5] = a + 3;
    }
    mesh_->setVertices(std::move(v));
    mesh_->setNormals(std::move(nn));
    mesh_->setUvs(std::move(uv));
    mesh_->setColors(std::move(c));
    mesh_->setTriangles(std::move(t));
    collectWorldMesh(queue, mesh_);
}

}  // namespace nitro
