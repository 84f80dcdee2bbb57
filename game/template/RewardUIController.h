#pragma once
// The reward panel: a gift box that shakes, swells and opens, a counter that counts the
// reward up coin by coin, then a congratulation with a burst. It credits the wallet the moment
// it accepts a reward, so a quit or a reload during the show loses nothing; while the show
// runs (about 2.2 s, 0.03 s a coin, then 3.2 s) it accepts no other reward and cannot be
// closed.

#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {
class Transform;
class UiText;
template <class T>
class Describe;
}  // namespace nitro

namespace Tolvo {

class RewardUIController : public nitro::Behaviour {
  public:
    nitro::Ref<nitro::Transform> animatedGiftBox;
    nitro::Ref<nitro::GameObject> congratsText, sunburst, reward;  // `reward` has an Animator
    nitro::Ref<nitro::UiText> rewardText;
    bool isRewarding = false;

    static void describe(nitro::Describe<RewardUIController>& d);

    // Credits `value` coins to the wallet and plays the show. False (nothing credited) while
    // a show runs.
    bool Reward(int value);
    // Hides the panel, unless a show runs.
    void Close();

    nitro::Routine CRPlayRewardAnim(int value);

    void onDisable() override;
};

}  // namespace Tolvo
