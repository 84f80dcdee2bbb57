#pragma once
// The run end's ad placement hook on "_Controller": it draws a number and writes a diagnostic
// line for some of them; it shows nothing.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class ShowAds : public Behaviour {
  public:
    static void describe(Describe<ShowAds>& d);
    void ShowMeAds();
};

}  // namespace nitro
