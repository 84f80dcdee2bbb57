#pragma once
// The coin wallet on a menu screen: shows the stored balance (refreshed every frame) and spends
// from it. It holds nothing beyond a display copy.

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class TextMesh;
template <class T>
class Describe;

class TotalCoins : public Behaviour {
  public:
    static inline Ref<TotalCoins> staticInstance;
    static void resetStatics() { staticInstance = nullptr; }

    int totalCoins = 0;  // display copy
    Ref<TextMesh> coinsTxt;

    static void describe(Describe<TotalCoins>& d);

    void start() override;
    void update() override;

    int getCoinCount() const;
    void AddCoins(int coins);
    void deductCoins(int coins);
    void UpdateCoins();
    void ClearCoins();
};

}  // namespace nitro
