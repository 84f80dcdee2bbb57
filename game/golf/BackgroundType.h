#pragma once
// One colour theme of the golf game: a background picture and the colours that go with it.

#include <memory>
#include <string>

#include "core/Math.h"

namespace nitro {

class Sprite;
template <class T>
class Describe;

struct BackgroundType {
    std::string name;
    std::shared_ptr<Sprite> backgroundImage;
    Color backgroundColor;  // the band under the picture
    Color groundColor;
    Color effectFallingColor;
    Color skyColor, skyColor2;  // top and horizon
    Color ballColor;
    Color trailColor;

    static void describe(Describe<BackgroundType>& d);
};

}  // namespace nitro
