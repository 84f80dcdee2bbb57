#pragma once
// The item shop: nitrous units (up to a stock of 100) and magnet upgrades (up to 4) bought
// with coins; too few coins lead to the coin-pack screen.

#include <memory>
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
class MeshRenderer;
class TextMesh;
class Texture;
template <class T>
class Describe;

class PurchaseItems : public Behaviour {
  public:
    Ref<Camera> Cam;
    std::string hitObjName;
    int NitrousCost = 200;
    int MagnetCost = 1000;
    Ref<GameObject> mainmenu, Storemenu, inAppMenu;
    Ref<TextMesh> NitrousCountTxt;
    Ref<GameObject> MagnetPower1, MagnetPower2, MagnetPower3, MagnetPower4;
    Ref<MeshRenderer> BuyNitrousRender, BuyMagnetRender, BackRender;
    std::vector<std::shared_ptr<Texture>> BuyNitrousTexture, BuyMagnetTexture, BackTexture;

    static void describe(Describe<PurchaseItems>& d);
    void start() override;
    void update() override;

  private:
    void showLamps(int count);
};

}  // namespace nitro
