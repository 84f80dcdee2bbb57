#pragma once
// The main menu screen: "Play" opens the garage, "Store" the item shop, "plus" the free-coins
// offer, "more" and "RateUs" store pages, "Quit" (or the back key) ends the game.

#include <memory>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
class MeshRenderer;
class Texture;
template <class T>
class Describe;

class MainMenu : public Behaviour {
  public:
    Ref<Camera> uiCamera;
    std::vector<Ref<MeshRenderer>> menuButtonRenders;  // "Play", "Store", "more", "RateUs", "Quit"
    std::vector<std::shared_ptr<Texture>> buttonTexture;  // [0] released, [1] pressed
    Ref<GameObject> hit;
    Ref<GameObject> storeObject;
    Ref<GameObject> BIKESelection;
    Ref<GameObject> FreeCoins;
    bool isDrag = false;

    static void describe(Describe<MainMenu>& d);
    void update() override;
    void onInterfaceEvent(const InterfaceEvent& e) override;
    void MouseDown(Vec3 position);
    void MouseUp(Vec3 position);
};

}  // namespace nitro
