#pragma once
// The run-end screen: pays the run's coins into the wallet, counts coins and distance up,
// keeps and celebrates the best distance, and slides the end buttons in.

#include <vector>

#include "core/Event.h"
#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class TextMesh;
template <class T>
class Describe;

class EndScoreDisplayer : public Behaviour {
  public:
    static inline EventHandler showFullScreenAd;  // the buttons start to slide in
    static void resetStatics() { showFullScreenAd.clear(); }

    Ref<TextMesh> coinsText, distancetext, bestDistanceText;
    float coins = 0;  // where the coin count starts
    Ref<GameObject> playAgainButton, mainMenuButton, FbButton;
    Ref<GameObject> NewSticker;
    std::vector<Vec3> originalPositions{Vec3{}, Vec3{}, Vec3{}};

    static void describe(Describe<EndScoreDisplayer>& d);

    void onEnable() override;
    void changeCoinText(float newValue);
    void changeDistanceText(float newValue);
    void startDistanceCount();
    void BestDistance();
    void showButtons();
};

}  // namespace nitro
