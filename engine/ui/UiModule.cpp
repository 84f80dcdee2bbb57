/*
 * Registers the interface's enumerations, records and components with the type registry by name,
 * and adds the interface system to an engine. The two functions share no state.
 */
#include "ui/UiModule.h"

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "ui/UiButton.h"
#include "ui/UiCanvas.h"
#include "ui/UiClipPlayer.h"
#include "ui/UiImage.h"
#include "ui/UiProgressBar.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

namespace nitro {

void registerUiTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    // The numbers repeat the enumerators' positions in UiAnchor, from Custom = 0 to Stretch = 12.
    // An enumerator inserted in the header shifts those after it, so the list here must change
    // with it, or a name would select another preset.
    r.addEnum<UiAnchor>("UiAnchor", {{"Custom", 0},
                                     {"TopLeft", 1},
                                     {"Top", 2},
                                     {"TopRight", 3},
                                     {"Left", 4},
                                     {"Center", 5},
                                     {"Right", 6},
                                     {"BottomLeft", 7},
                                     {"Bottom", 8},
                                     {"BottomRight", 9},
                                     {"StretchTop", 10},
                                     {"StretchBottom", 11},
                                     {"Stretch", 12}});
    r.addEnum<UiScaleMode>("UiScaleMode", {{"Fit", 0}, {"MatchHeight", 1}, {"MatchWidth", 2}});
    r.addEnum<UiShape>("UiShape", {{"Rect", 0}, {"Rounded", 1}, {"Circle", 2}});
    r.addEnum<UiFillDirection>(
        "UiFillDirection",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.add<UiCall>("UiCall");
    r.add<UiCanvas>("UiCanvas");
    r.add<UiRect>("UiRect");
    r.add<UiImage>("UiImage");
    r.add<UiText>("UiText");
    r.add<UiButton>("UiButton");
    r.add<UiProgressBar>("UiProgressBar");
    r.addEnum<UiClipScale>("UiClipScale", {{"AutoHeight", 0}, {"AutoWidth", 1}});
    r.add<UiClipPlayer>("UiClipPlayer");
}

// A second call finds the system and does nothing. The UiSystem constructor looks up input and
// render just once, so a system missing at that moment is not picked up later.
void installUiSystem(Engine& engine) {
    if (!engine.findSystem<UiSystem>()) engine.addSystem(std::make_unique<UiSystem>(engine));
}

}  // namespace nitro
