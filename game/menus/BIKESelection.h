#pragma once
// The bike garage: browse the twelve bikes, buy one through the purchase popup, choose one for
// the run (the static BIKEIndex).

#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
class MeshRenderer;
class TextMesh;
class Texture;
template <class T>
class Describe;

class BIKESelection : public Behaviour {
  public:
    static inline int BIKEIndex = 0;  // the bike shown and chosen; not stored
    static void resetStatics() { BIKEIndex = 0; }

    struct CatalogueRow {
        const char* model;
        const char* speed;
        const char* price;
        int cost;          // coins charged; -1: cannot be bought
        int ownershipKey;  // index in "isBIKE<N>Purchased", 0: always owned
    };
    // Rows 0 to 12 (row 12 is shown only if a thirteenth model exists).
    static const std::vector<CatalogueRow>& catalogue();

    Ref<Camera> uiCamera;
    std::vector<Ref<MeshRenderer>> buttonRenders;  // "next", "previous", "play", "buyBIKE", "wwq"
    std::vector<std::shared_ptr<Texture>> buttonTexture;  // [0] released, [1] pressed
    Ref<GameObject> hit;
    Ref<GameObject> buyButton, playButton;
    Ref<GameObject> buyPopUp;
    Ref<GameObject> InAPPMenu;
    Ref<GameObject> loadingLevelObj;
    Ref<GameObject> menuObj;
    std::vector<Ref<GameObject>> BIKEMeshObjs;
    Ref<TextMesh> BIKESpeedDisplayText, BIKEPriceDisplayText, headingText;

    static void describe(Describe<BIKESelection>& d);

    void onEnable() override;
    void update() override;

    void MouseDown(Vec3 position);
    void MouseUp(Vec3 position);
    void showNextBIKE();
    void showPreviousBIKE();
    void showBIKEINFO();
    void purchaseBIKEs();

  private:
    void showModel();
    void setOwnedButtons(int ownershipKey);
};

}  // namespace nitro
