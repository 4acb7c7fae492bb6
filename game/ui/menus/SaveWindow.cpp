/*
 * Draws one save slot from the stored data, as either a started or an empty game. Start and both
 * Reset forms lead to the same choice, made by SlotStarted. The two show methods set the same
 * parts in opposite ways, so a window can change from one look to the other without leftovers.
 * Parts that are not linked are skipped.
 */
#include "game/ui/menus/SaveWindow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"

GLANCE_COMPONENT(SaveWindow, eng::Behaviour) {
    r.Field("mySaveSlot", &SaveWindow::mySaveSlot)
        .Field("sprites", &SaveWindow::sprites)
        .Field("treasures", &SaveWindow::treasures)
        .Field("gemCountText", &SaveWindow::gemCountText)
        .Field("gemCountTextShadow", &SaveWindow::gemCountTextShadow)
        .Field("newText", &SaveWindow::newText)
        .Field("overlay", &SaveWindow::overlay)
        .Field("difIcons", &SaveWindow::difIcons)
        .Field("difIcon", &SaveWindow::difIcon);
}

void SaveWindow::Start() {
    // Both components are fetched before Reset, which draws through rend.
    rend = GetComponent<eng::SpriteRenderer>();
    deleteSound = GetComponent<eng::AudioSource>();
    Reset(false, mySaveSlot);
}

void SaveWindow::Reset(bool playSound) { Reset(playSound, mySaveSlot); }

// The slot drawn may differ from mySaveSlot, which stays unchanged.
void SaveWindow::Reset(bool playSound, int saveSlot) {
    if (SlotStarted(saveSlot))
        ShowStarted(saveSlot);
    else
        ShowEmpty();
    if (playSound && deleteSound) deleteSound->Play();
}

bool SaveWindow::SlotStarted(int saveSlot) {
    // A slot with no stored value reads as 0 and so counts as empty.
    return DataMaster::GetInt(SaveKeys::Slot(saveSlot, "Game-Started"), 0) == 1;
}

int SaveWindow::SlotDifficulty(int saveSlot) {
    // The fallback of -1 is below every icon index, so ShowStarted takes it as unknown.
    return DataMaster::GetIntInRange(SaveKeys::PlayerInfo(saveSlot, "Difficulty"), OverMaster::DIF_NORMAL,
                                     OverMaster::DIF_SEVERE, -1);
}

void SaveWindow::ShowStarted(int saveSlot) {
    if (difIcon) {
        // The badge of the difficulty the slot was played on; none when that is unknown.
        int dif = SlotDifficulty(saveSlot);
        // The sign is tested before the cast, because -1 would become a huge size_t. With three
        // icons, 0 to 2 show a badge and 3 shows none.
        bool known = dif >= 0 && static_cast<size_t>(dif) < difIcons.size();
        difIcon->SetEnabled(known);
        if (known) difIcon->sprite = difIcons[static_cast<size_t>(dif)];
    }
    if (overlay) overlay->SetEnabled(true);
    // Picture 1 is the started look and picture 0 the empty one.
    if (rend && sprites.size() > 1) rend->sprite = sprites[1];
    // The list position is also the treasure number in the save key, so reordering the list would
    // light the wrong treasures.
    for (size_t i = 0; i < treasures.size(); ++i)
        if (treasures[i])
            treasures[i]->SetActive(DataMaster::GetInt(SaveKeys::Treasure(saveSlot, static_cast<int>(i)), 0) == 1);
    GemCount gems = GetGemCount(saveSlot);
    // Two or more texts show the colours apart, otherwise one shows the sum: 3 green and 1 blue
    // appear as "3" and "1", or as "4".
    if (gemCountText.size() >= 2) {
        SetGemText(0, gems.green);
        SetGemText(1, gems.blue);
    } else {
        SetGemText(0, gems.total);
    }
    for (auto& t : gemCountText)
        if (t) t->SetEnabled(true);
    for (auto& t : gemCountTextShadow)
        if (t) t->SetEnabled(true);
    if (newText) newText->SetActive(false);
}

// The gem texts are only disabled here and keep their old numbers; ShowStarted rewrites them
// before enabling them again.
void SaveWindow::ShowEmpty() {
    if (difIcon) difIcon->SetEnabled(false);
    if (overlay) overlay->SetEnabled(false);
    if (newText) newText->SetActive(true);
    if (rend && !sprites.empty()) rend->sprite = sprites[0];
    for (auto& t : treasures)
        if (t) t->SetActive(false);
    for (auto& t : gemCountText)
        if (t) t->SetEnabled(false);
    for (auto& t : gemCountTextShadow)
        if (t) t->SetEnabled(false);
}

void SaveWindow::SetGemText(size_t which, int count) {
    std::string s = std::to_string(count);
    // Each list is checked on its own, so a text may lack a shadow and the lists may differ in
    // length.
    if (which < gemCountText.size() && gemCountText[which]) gemCountText[which]->text = s;
    if (which < gemCountTextShadow.size() && gemCountTextShadow[which]) gemCountTextShadow[which]->text = s;
}

SaveWindow::GemCount SaveWindow::GetGemCount() { return GetGemCount(mySaveSlot); }

SaveWindow::GemCount SaveWindow::GetGemCount(int saveSlot) {
    int green = 0, blue = 0;
    // Counted as a load would read them, so a damaged record cannot show more than a level holds.
    for (int n = 0; n < OverMaster::NUM_LEVELS; ++n) {
        blue += DataMaster::GetIntClamped(SaveKeys::Level(saveSlot, n, "BlueGemCount"), 0, 1);
        // A stored 9 adds 3 here, and a negative number adds 0.
        green += DataMaster::GetIntClamped(SaveKeys::Level(saveSlot, n, "GreenGemCount"), 0, 3);
    }
    return GemCount(green, blue, green + blue);
}
