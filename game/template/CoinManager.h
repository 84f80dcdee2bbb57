#pragma once
// The template library's coin wallet, one per process (the first survives scene loads, a
// later copy removes itself): the balance, kept in the settings store under "TOLVO_COINS"
// (the scene's `initialCoins` when absent), and an announcement of every change.

#include "core/Event.h"
#include "game/services/TemplateKeys.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class CoinManager : public nitro::Behaviour {
  public:
    static constexpr const char* PPK_COINS = nitro::keys::kTolvoCoins;

    static CoinManager* Instance() { return instance_.get(); }
    // The new balance, after every AddCoins and RemoveCoins.
    static inline nitro::Event<int> CoinsUpdated;
    static void resetStatics();

    int initialCoins = 0;
    int _coins = 0;

    static void describe(nitro::Describe<CoinManager>& d);

    // The balance. Setting it changes only this copy: nothing is stored or announced.
    int Coins() const { return _coins; }
    void setCoins(int coins) { _coins = coins; }

    // Changes the balance, stores it and announces it. The balance may go below zero (a
    // caller that must not overdraw checks first); it never wraps around.
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    // Reads the balance from the store again.
    void Reset();

    void awake() override;
    void start() override;

  private:
    void store();
    static inline nitro::Ref<CoinManager> instance_;
};

}  // namespace Tolvo
