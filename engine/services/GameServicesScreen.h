#pragma once
// The local game services' own screens, drawn by the engine over the game as a phone's game
// centre would: the leaderboards (each board with its best score and who holds it) and the
// achievements (how many are unlocked, the unlocked ones first, then the locked). Modal; the
// button "GameServicesClose" (or the back key) closes them.

namespace nitro {

class GameObject;
class GameServicesProvider;

// Open over everything in the running engine's scene; null without one.
GameObject* openLeaderboardScreen(GameServicesProvider& provider);
GameObject* openAchievementsScreen(GameServicesProvider& provider);

}  // namespace nitro
