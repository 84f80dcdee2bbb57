#pragma once
// A blur image effect: while enabled, the picture of the camera on the same object is blurred
// after it is drawn (what later cameras draw over it, such as an interface, stays sharp). The
// picture is reduced to a quarter of its size, blurred `iterations` times with a Gaussian of
// `blurSpread` (in reduced pixels between samples) and scaled back up.
//
// Data fields: "iterations" (3, 0 to 8), "blurSpread" (0.6).

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class BlurEffect : public Component {
  public:
    static void describe(Describe<BlurEffect>& d);

    int iterations = 3;
    float blurSpread = 0.6f;
};

}  // namespace nitro
