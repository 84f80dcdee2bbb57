#pragma once
// Shows one model out of a list; the arrow keys step through it (showcase scenes).

#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class GUIManager : public Behaviour {
  public:
    std::vector<Ref<GameObject>> bikes;
    int curBikeNo = 0;

    static void describe(Describe<GUIManager>& d);
    void start() override;
    void update() override;
    void SetBike(int n);
};

}  // namespace nitro
