#pragma once
// A diagnostic of number formatting: once before its first frame and then every frame it writes
// the single-precision number 0.3322244 at seven significant digits into its second label.

#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class TextLabel;
template <class T>
class Describe;

class floatTruncateTest : public Behaviour {
  public:
    std::vector<Ref<TextLabel>> guiText;

    static void describe(Describe<floatTruncateTest>& d);

    void start() override;
    void update() override;

  private:
    void write();
};

}  // namespace nitro
