/*
 * Turns what a provider knows into rows of text and draws them as a modal list over the running
 * scene. Both public functions do the same in two steps: they read the provider once to fill a
 * vector of Row, then hand it to openList(), which builds the sheet, the rows and the closing
 * button. The rows are a snapshot, so a score or an unlock that comes later does not show until
 * the screen is opened again.
 */
#include "services/GameServicesScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Text.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "services/GameServices.h"
#include "services/ServiceLook.h"
#include "ui/UiBuilder.h"
#include "ui/UiCanvas.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace nitro {

namespace {

// The sheet is kHeader + rows * kRow + kFooter tall: three rows give 150 + 192 + 130 = 472, and
// the full twelve give 1048.
constexpr float kWidth = 580, kRow = 64, kPad = 28, kHeader = 150, kFooter = 130;
constexpr int kMaxRows = 12;

// An unlit row is drawn in the muted colour and stands for a board without a score or a locked
// achievement.
struct Row {
    std::string left, right;
    bool lit = true;
};

GameObject* openList(const std::string& name, const std::string& title, const std::string& subtitle,
                     const std::vector<Row>& rows) {
    if (!Engine::exists()) return nullptr;
    Scene& scene = Engine::current().scene();
    GameObject& root = look::screen(scene, name, look::kDialogOrder, true);
    // This must match the name of the button made at the end of this function, or the back key
    // finds nothing to press.
    root.getComponent<UiCanvas>()->backButton = "GameServicesClose";
    addUiImage(makeUiElement(root, "Dim", UiAnchor::Stretch, {}, {}), look::kDim);
    size_t shown = std::min<size_t>(rows.size(), kMaxRows);
    // An empty list still gets the height of one row, which holds the "Nothing here yet" line.
    float listH = static_cast<float>(std::max<size_t>(shown, 1)) * kRow;
    GameObject& sheet =
        makeUiElement(root, "Sheet", UiAnchor::Center, {0, 0}, {kWidth, kHeader + listH + kFooter});
    addUiImage(sheet, look::kSheet, UiShape::Rounded, 28);
    look::text(sheet, "Title", title, 40, look::kSheetText, true, UiAnchor::Top, {0, -kPad},
               {kWidth - 2 * kPad, 50});
    look::text(sheet, "Subtitle", subtitle, 24, look::kSheetMuted, false, UiAnchor::Top,
               {0, -kPad - 56}, {kWidth - 2 * kPad, 34});
    // Offsets from the top anchor are negative downwards: row 0 sits at -150, row 1 at -214, each
    // kRow further down.
    float y = -kHeader;
    if (rows.empty())
        look::text(sheet, "Empty", "Nothing here yet", 28, look::kSheetMuted, false, UiAnchor::Top,
                   {0, y - 10}, {kWidth - 2 * kPad, 44});
    for (size_t i = 0; i < shown; ++i) {
        const Row& r = rows[i];
        GameObject& row = makeUiElement(sheet, str("Row", i), UiAnchor::Top, {0, y},
                                        {kWidth - 2 * kPad, kRow - 8});
        addUiImage(row, i % 2 ? look::kSheet : look::kQuiet, UiShape::Rounded, 12);
        Color c = r.lit ? look::kSheetText : look::kSheetMuted;
        look::text(row, "Name", r.left, 24, c, r.lit, UiAnchor::Stretch, {-60, 0}, {-140, -8})
            .alignment = TextAnchor::MiddleLeft;
        look::text(row, "Value", r.right, 24, r.lit ? look::kAccent : look::kSheetMuted, true,
                   UiAnchor::Right, {-80, 0}, {150, kRow - 16})
            .alignment = TextAnchor::MiddleRight;
        y -= kRow;
    }
    // Rows past kMaxRows are counted, not drawn: 15 rows show 12 and "and 3 more".
    if (rows.size() > shown)
        look::text(sheet, "More", str("and ", rows.size() - shown, " more"), 22, look::kSheetMuted,
                   false, UiAnchor::Bottom, {0, kFooter - 26}, {kWidth - 2 * kPad, 30});
    // The button's handler keeps a Ref and tests it, so a press after the screen has gone does
    // nothing.
    Ref<GameObject> self = &root;
    look::button(sheet, "GameServicesClose", "Done", look::kAccent, Color::white(),
                 UiAnchor::Bottom, {0, kPad}, {kWidth - 2 * kPad, 76}, [self] {
                     if (GameObject* s = self.get()) look::close(*s);
                 });
    return &root;
}

}  // namespace

GameObject* openLeaderboardScreen(GameServicesProvider& p) {
    std::vector<Row> rows;
    auto boards = p.leaderboardNames();
    rows.reserve(boards.size());
    for (const std::string& board : boards) {
        auto top = p.topScores(board);
        // topScores() is expected to put the best entry first, as only the front one is shown.
        if (top.empty())
            rows.push_back({board, "-", false});
        else
            rows.push_back(
                {str(board, " (", top.front().player, ")"), str(top.front().score), true});
    }
    return openList("Leaderboards", "Leaderboards", p.playerName(), rows);
}

GameObject* openAchievementsScreen(GameServicesProvider& p) {
    auto unlocked = p.unlockedAchievements();
    auto all = p.achievementNames();
    std::vector<Row> rows;
    rows.reserve(all.size() + unlocked.size());
    // Unlocked names get their rows first, and the second loop skips them so that none appears
    // twice. With A unlocked out of A and B, the rows are A "Unlocked" and B "Locked" under "1 of
    // 2 unlocked". An unlocked name that the full list lacks still gets a row.
    for (const std::string& a : unlocked) rows.push_back({a, "Unlocked", true});
    for (const std::string& a : all)
        if (std::find(unlocked.begin(), unlocked.end(), a) == unlocked.end())
            rows.push_back({a, "Locked", false});
    return openList("Achievements", "Achievements",
                    str(unlocked.size(), " of ", all.size(), " unlocked"), rows);
}

}  // namespace nitro
