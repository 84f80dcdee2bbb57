#pragma once
// Base of everything drawn in the world: mesh renderers, sprites, text meshes, trails and
// particles. A renderer has a list of material slots and a world box; the render system culls
// the box against every enabled camera, tells the object when it becomes visible or invisible,
// and asks visible renderers for their draw items.
//
// Materials follow the usual engine convention:
//   sharedMaterials()  the assets as assigned; editing them changes every user
//   material()         this renderer's own copy of slot 0, made on first use
//   materials()        own copies of every slot
// An empty list draws with the renderer kind's default material.
//
// Data fields (every renderer): "materials" (list of material paths or inline descriptions),
// "sortingOrder" (int, order among transparent draws; higher draws later).

#include <memory>
#include <vector>

#include "core/Math.h"
#include "render/DrawList.h"
#include "render/Material.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class RenderSystem;

class Renderer : public Component {
  public:
    static void describe(Describe<Renderer>& d);
    ~Renderer() override;

    // A reused renderer's material lists keep their storage (ObjectPool).
    struct KeptStorage {
        std::vector<std::shared_ptr<Material>> materials;
        std::vector<char> own;
    };
    KeptStorage keepStorage();
    void reuseStorage(KeptStorage&& kept);

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // A list copied in keeps the renderer's own list storage.
    void setSharedMaterials(const std::vector<std::shared_ptr<Material>>& list);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>>&& list);
    // This renderer's own copy of slot 0 (the default material's copy when it has none).
    std::shared_ptr<Material> material();
    // Assigns `m` to slot 0 as this renderer's own (no copy is made).
    void setMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> materials();
    // The materials it draws with: its slots (empty ones skipped), or the default material.
    size_t drawMaterialCount() const { return materials_.empty() ? 1 : materials_.size(); }
    // Null for an empty slot.
    const Material* drawMaterial(size_t i) const {
        return materials_.empty() ? defaultMaterial().get() : materials_[i].get();
    }

    // The colour that colour tweens and animators change: the main material's colour for mesh
    // renderers (through material(), so the change is this renderer's own), the tint of
    // sprites, text, trails and particles.
    virtual Color color() const;
    virtual void setColor(Color c);

    // Seen by at least one enabled camera at the last visibility step.
    bool isVisible() const { return visible_; }
    // World-space box; false if there is nothing to draw.
    bool bounds(Bounds& out);

    int sortingOrder = 0;

    void onEnable() override;
    void onDisable() override;

    // ---- for the render system ----
    // Box in the object's own space (or in world space if worldSpaceBounds()).
    virtual bool localBounds(Bounds& out) = 0;
    virtual bool worldSpaceBounds() const { return false; }
    // Changes whenever localBounds would (geometry edits); the transform is tracked apart.
    virtual uint64_t contentVersion() const { return 0; }
    virtual void collect(DrawQueue& queue) = 0;
    // Trails and particles advance here, once per frame after late update (scaled seconds).
    virtual bool simulates() const { return false; }
    virtual void simulate(float dt) {}

  protected:
    virtual const std::shared_ptr<Material>& defaultMaterial() const;
    // Queues `mesh`, built in world space, once per draw material (trails, particles).
    void collectWorldMesh(DrawQueue& queue, const std::shared_ptr<Mesh>& mesh);

  private:
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<char> own_;
    bool visible_ = false;
    RenderSystem* system_ = nullptr;
    int systemIndex_ = -1;
    uint64_t boundsTransformStamp_ = 0, boundsContent_ = ~0ull;
    bool boundsValid_ = false, hasBounds_ = false;
    Bounds worldBounds_;
};

}  // namespace nitro
