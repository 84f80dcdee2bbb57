/*
 * Records where an object has been and draws the path as a ribbon facing the camera. simulate()
 * drops points older than time_ and, while emitting, moves a head along with the object, storing
 * it as a point once it is far enough from the last. collect() builds the strip at each call,
 * because its sides depend on the view. Points run from oldest to newest, and ages are measured
 * against now_ as of the last simulate().
 */
#include "render/TrailRenderer.h"

#include <algorithm>

#include "scene/Time.h"

namespace nitro {

void TrailRenderer::describe(Describe<TrailRenderer>& d) {
    d.base<Renderer>()
        .field("time", &TrailRenderer::time_)
        .field("startWidth", &TrailRenderer::startWidth_)
        .field("endWidth", &TrailRenderer::endWidth_)
        .field("startColor", &TrailRenderer::startColor_)
        .field("endColor", &TrailRenderer::endColor_)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance_)
        .field("emitting", &TrailRenderer::emitting_)
        .method("Clear", &TrailRenderer::clear);
}

const std::shared_ptr<Material>& TrailRenderer::defaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::sprite());
        mat->setName("Default-Line");
        return mat;
    }();
    return m;
}

void TrailRenderer::setTime(float seconds) {
    time_ = seconds;
    if (time_ <= 0) clear();
}

void TrailRenderer::clear() {
    points_.clear();
    hasHead_ = false;
    ++version_;
}

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    // A trail does not streak from where the object was when it was switched off.
    clear();
}

void TrailRenderer::simulate(float) {
    now_ = Time::timeAsDouble();
    // Counts up even when no point comes or goes, because ageing alone changes widths and colours.
    ++version_;
    if (time_ <= 0) {
        points_.clear();
        hasHead_ = false;
        return;
    }
    while (!points_.empty() && now_ - points_.front().time > time_) points_.pop_front();
    if (!emitting_) {
        // The stored points stay and age away; only the end that follows the object goes.
        hasHead_ = false;
        return;
    }
    head_ = transform().position();
    hasHead_ = true;
    // With a minimum of 0.1 and steps of 0.04 in a line, every third step stores a point, at 0.12.
    if (points_.empty() || Vec3::distance(points_.back().position, head_) >= minVertexDistance_)
        points_.push_back({head_, now_});
}

bool TrailRenderer::localBounds(Bounds& out) {
    // The head counts for one at most, so passing this test means points_ is not empty and front()
    // is valid.
    if (points_.size() + (hasHead_ ? 1 : 0) < 2) return false;
    Vec3 lo = points_.front().position, hi = lo;
    for (auto& p : points_) {
        lo = Vec3::min(lo, p.position);
        hi = Vec3::max(hi, p.position);
    }
    if (hasHead_) {
        lo = Vec3::min(lo, head_);
        hi = Vec3::max(hi, head_);
    }
    // Half the widest width on every axis, as the ribbon can turn any way around its points.
    float pad = std::max(startWidth_, endWidth_) * 0.5f;
    out = Bounds::fromMinMax(lo - Vec3{pad, pad, pad}, hi + Vec3{pad, pad, pad});
    return true;
}

void TrailRenderer::collect(DrawQueue& queue) {
    std::vector<Point> pts(points_.begin(), points_.end());
    // Skips a head lying on the last point, which would add a piece of no length.
    if (hasHead_ && (pts.empty() || Vec3::distance(pts.back().position, head_) > 1e-5f))
        pts.push_back({head_, now_});
    if (pts.size() < 2) return;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->markDynamic();
    }
    const RenderView& view = queue.view();
    std::vector<Vec3> v(pts.size() * 2), n(pts.size() * 2);
    std::vector<Vec2> uv(pts.size() * 2);
    std::vector<Color> c(pts.size() * 2);
    std::vector<uint32_t> t;
    t.reserve((pts.size() - 1) * 6);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 p = pts[i].position;
        Vec3 tangent =
            pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        Vec3 toCamera = view.orthographic ? -view.forward : view.position - p;
        Vec3 side = Vec3::cross(tangent, toCamera).normalized();
        // A trail running straight at the camera has no sideways direction, so the view's right
        // keeps its width.
        if (side.sqrLength() < 1e-8f) side = view.right;
        // With time_ 2, a point 0.5 seconds old has age 0.25; widths 1 to 0 then give 0.75, or
        // 0.375 to each side.
        float age = time_ > 0 ? static_cast<float>((now_ - pts[i].time) / time_) : 1.0f;
        age = clamp01(age);
        float w = lerpUnclamped(startWidth_, endWidth_, age) * 0.5f;
        Color col = Color::lerp(startColor_, endColor_, age);
        float u = pts.size() > 1 ? static_cast<float>(i) / (pts.size() - 1) : 0;
        v[2 * i] = p - side * w;
        v[2 * i + 1] = p + side * w;
        n[2 * i] = n[2 * i + 1] = toCamera.normalized();
        uv[2 * i] = {u, 0};
        uv[2 * i + 1] = {u, 1};
        c[2 * i] = c[2 * i + 1] = col;
        if (i + 1 < pts.size()) {
            auto a = static_cast<uint32_t>(2 * i);
            // Point i owns vertices 2i and 2i + 1, so the first piece is 0, 1, 3 and 0, 3, 2.
            t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh_->setVertices(std::move(v));
    mesh_->setNormals(std::move(n));
    mesh_->setUvs(std::move(uv));
    mesh_->setColors(std::move(c));
    mesh_->setTriangles(std::move(t));
    collectWorldMesh(queue, mesh_);
}

}  // namespace nitro
