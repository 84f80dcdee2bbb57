#pragma once
// The G key saves a numbered portrait screenshot.

#include <string>

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class takeScreenShot : public Behaviour {
  public:
    std::string resolution;  // "<width>X<height>" of the last capture

    static void describe(Describe<takeScreenShot>& d);
    void update() override;
};

}  // namespace nitro
