#pragma once
// A bar that fills with a value from 0 to 1: the background shape over the whole box, the fill
// over the part `value` of it, growing from the side `direction` names.
//
// Data fields: "value" (0), "fillColor", "backgroundColor", "direction" (UiFillDirection:
// LeftToRight, RightToLeft, BottomToTop, TopToBottom), "shape" (UiShape, Rounded),
// "cornerRadius" (12).

#include <memory>

#include "scene/Mesh.h"
#include "ui/UiGraphic.h"
#include "ui/UiPainter.h"

namespace nitro {

template <class T>
class Describe;

enum class UiFillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiProgressBar : public UiGraphic {
  public:
    static void describe(Describe<UiProgressBar>& d);

    float value = 0;
    Color fillColor = Color::hex(0x3ad26a);
    Color backgroundColor = Color::hex(0x000000, 0.45f);
    UiFillDirection direction = UiFillDirection::LeftToRight;
    UiShape shape = UiShape::Rounded;
    float cornerRadius = 12;

    void paint(UiPainter& painter, const UiBox& box, float scale) override;
    // The part of the box the fill covers, in pixels.
    static UiBox fillBox(const UiBox& box, float value, UiFillDirection direction);

  private:
    std::shared_ptr<Mesh> mesh_ = makeUiMesh();
    std::shared_ptr<Texture> texture_;
};

}  // namespace nitro
