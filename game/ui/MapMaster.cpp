/*
 * Runs the world map: it holds the selected level and world, eases the camera and fills the info
 * box. Awake finds the partners and links itself to OverMaster and the level nodes; Start loads
 * the save, selects a level and queues the unlock bursts. From then on Update moves the camera,
 * rotates the box and reads swipes and keys, which end in the buttons' own methods. The coroutines
 * for unlocking, the first visit and the knight scene share lockingUI, om->uiDisabled and the
 * showing flags to hold input back while they run.
 */
#include "game/ui/MapMaster.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/QInput.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MapMusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/BallCursor.h"
#include "game/ui/ButtonMaster.h"
#include "game/ui/MapButtons.h"
#include "game/ui/MessageText.h"
#include "game/ui/Meter.h"
#include "game/ui/TimerText.h"

using eng::Vector3;

GLANCE_COMPONENT(MapMaster, eng::Behaviour) {
    r.Field("levelNameText", &MapMaster::levelNameText)
        .Field("levelNameTextShadow", &MapMaster::levelNameTextShadow)
        .Field("gemMeter", &MapMaster::gemMeter)
        .Field("sounds", &MapMaster::sounds)
        .Field("timerTextAny", &MapMaster::timerTextAny)
        .Field("timerTextHundo", &MapMaster::timerTextHundo)
        .Field("viesPerdues", &MapMaster::viesPerdues)
        .Field("confirmQuit", &MapMaster::confirmQuit)
        .Field("confirmQuitText", &MapMaster::confirmQuitText)
        .Field("backButton", &MapMaster::backButton)
        .Field("levelButtons", &MapMaster::levelButtons)
        .Field("mapArrowButtons", &MapMaster::mapArrowButtons)
        .Field("treasureIcon", &MapMaster::treasureIcon)
        .Field("treasureSprites", &MapMaster::treasureSprites)
        .Field("gemMeterHighlight", &MapMaster::gemMeterHighlight)
        .Field("tutorialHand", &MapMaster::tutorialHand)
        .Field("severeRules", &MapMaster::severeRules)
        .Field("bgBlocker", &MapMaster::bgBlocker)
        .Field("knight", &MapMaster::knight)
        .Field("mapPictures", &MapMaster::mapSprites)
        .Method("CycleDisplayBoxContents", &MapMaster::CycleDisplayBoxContents)
        .Method("GoToLevel", &MapMaster::GoToLevel)
        .Method("CancelSwipe", &MapMaster::CancelSwipe);
}

namespace {

// The hand is shown for 0.8 s a time: its tap takes that long.
const bool handAnims = eng::AnimatorRequirements::Declare("TutorialHand", {{"TutorialHand", 0.8f}});

// Treasure n's level: {normal, hard and severe}. Odd treasures lie at the boss levels.
constexpr int TREASURE_LEVELS[12][2] = {{4, 6},   {7, 7},   {15, 14}, {16, 16}, {21, 17}, {23, 23},
                                        {25, 26}, {32, 32}, {38, 40}, {41, 41}, {45, 47}, {52, 52}};

// A null object is ignored, so scene parts that were not found need no check by the caller.
void SetShown(eng::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

bool Shown(eng::GameObject* go) { return go && go->activeSelf(); }

}  // namespace

void MapMaster::Awake() {
    // The system pointer is free on the map.
    SDL_ShowCursor(SDL_ENABLE);
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) {
        om = go->GetComponent<OverMaster>();
        buttm = go->GetComponent<ButtonMaster>();
    }
    if (eng::GameObject* go = eng::GameObject::Find("BallCursor")) ballCursor = go->GetComponent<BallCursor>();
    if (!gemMeter)
        if (eng::GameObject* go = eng::GameObject::Find("GemMeter")) gemMeter = go->GetComponent<Meter>();
    if (!levelNameText)
        if (eng::GameObject* go = eng::GameObject::Find("LevelNameText")) levelNameText = go->GetComponent<eng::TextMesh>();
    if (!levelNameTextShadow)
        if (eng::GameObject* go = eng::GameObject::Find("LevelNameText-Shadow"))
            levelNameTextShadow = go->GetComponent<eng::TextMesh>();
    if (om) om->mapm = this;
    // Both tables have to be ready before Start, where SelectLevel reads containsTreasure by way
    // of UpdateGemMeter.
    InitTreasure(om ? om->currentDifficulty : 0);
    InitLevelButtons();
    // The listener captures this, so OnDestroy must remove it; otherwise a focus change would call
    // into a destroyed map.
    focusListener = eng::System::AddFocusListener([this](bool focused) { OnFocus(focused); });
}

void MapMaster::OnDestroy() {
    if (focusListener >= 0) eng::System::RemoveFocusListener(focusListener);
    // -1 stands for no listener, so a repeated call removes nothing.
    focusListener = -1;
}

void MapMaster::OnFocus(bool focused) {
    // A box that stops time keeps it stopped when the window comes back.
    if (!focused)
        eng::Time::timeScale = 0;
    else if (!confirmQuitShown && !showingSevereRules)
        eng::Time::timeScale = 1;
}

void MapMaster::InitTreasure(int difficulty) {
    containsTreasure.fill(NO_TREASURE);
    for (int t = 0; t < 12; ++t) {
        // Even treasures need a difficulty from 0 to 2; odd ones are placed for any difficulty, as
        // both their columns agree.
        if (t % 2 == 0 && (difficulty < 0 || difficulty > 2)) continue;
        // Treasure 0 lies at level 4 on normal and at level 6 otherwise; treasure 1 lies at 7
        // either way.
        containsTreasure[TREASURE_LEVELS[t][difficulty == OverMaster::DIF_NORMAL ? 0 : 1]] = t;
    }
}

void MapMaster::InitLevelButtons() {
    for (auto& b : levelButtons)
        if (b) b->mapm = this;
}

void MapMaster::Start() {
    if (!om) return;
    // The save must be loaded first, because everything below reads the level, world, difficulty
    // and tutorial flags from om.
    om->LoadSavedData();
    int l = om->selectedLevel < 0 ? 0 : om->selectedLevel;
    SelectLevel(l);
    CueUnlocking();
    touchThreshold = om->GetTouchThreshold();
    currentWorld = om->currentWorld;
    cameraDest = WorldCameraPos(currentWorld);
    // Set at once instead of eased, so the map opens on the right world and does not slide there.
    if (eng::Camera* cam = eng::Camera::main()) cam->transform()->SetPosition(cameraDest);
    UpdateGemMeter();
    if (!om->showedTutorial[OverMaster::TUTORIAL_MAP] && !om->inSpeedrun) StartRoutine(DisplayNewGameStuff());
    if (timerTextAny) timerTextAny->EnableText(false);
    if (timerTextHundo) timerTextHundo->EnableText(false);
    rotateDisplayBox = om->timerOn || om->inSpeedrun;
    if (om->currentDifficulty == OverMaster::DIF_SEVERE) {
        // Cycling on from 1 lands on 2, so severe difficulty opens with the death count.
        displayBoxContents = 1;
        CycleDisplayBoxContents();
    }
}

bool MapMaster::BossLevel(int level) const { return om && OverMaster::IsLevel(level) && om->isBoss[level]; }

// True once the wipe has gone and while no scene is loading. The coroutines here and in the map's
// buttons poll it as their signal to begin.
bool MapMaster::MapRevealed() const { return om && om->screenWiped && !om->loading; }

// Needs both locks open: om's uiDisabled, which the scene loader also uses, and the map's own
// lockingUI.
bool MapMaster::InterfaceEnabled() const { return om && !om->uiDisabled && !om->loading && !lockingUI; }

// Sets the selection here and in om together, refreshes the name and the info box, and saves. The
// level nodes pick the change up in their FrameStep. An invalid level changes nothing.
void MapMaster::SelectLevel(int whichLevel) {
    if (!om || !OverMaster::IsLevel(whichLevel)) return;
    selectedLevel = whichLevel;
    om->selectedLevel = whichLevel;
    SetLevelName();
    const OverMaster::LevelState& ls = om->levelStates[whichLevel];
    // Without a LocalizationMaster the key itself is shown.
    auto tr = [&](const std::string& key) { return om->lm ? om->lm->GetLocalizedText(key) : key; };
    if (timerTextAny) {
        if (om->inSpeedrun)
            timerTextAny->SetText(tr("Time") + "\n" + TimeToString(om->speedrunTime));
        else
            timerTextAny->SetText(tr("Best") + "\n" + TimeToString(ls.anyTime));
    }
    if (timerTextHundo) {
        // Severe difficulty shows deaths in place of the 100% time: the total during a speedrun,
        // otherwise those of this level.
        if (om->currentDifficulty == OverMaster::DIF_SEVERE) {
            int deaths = om->inSpeedrun ? om->TotalDeathCount() : ls.deathCount;
            // With curLang 1 the first line stays empty, because CycleDisplayBoxContents shows the
            // viesPerdues object in that case.
            bool label = om->lm && om->lm->curLang == 1;
            timerTextHundo->SetText((label ? std::string() : tr("Deaths")) + "\n" + std::to_string(deaths));
        } else {
            timerTextHundo->SetText(tr("100%") + "\n" + TimeToString(ls.hundoTime));
        }
    }
    UpdateGemMeter();
    om->SavePlayerInfo();
}

void MapMaster::SetLevelName() {
    if (!om || !OverMaster::IsLevel(selectedLevel)) return;
    const std::string& name = om->levelNames[static_cast<size_t>(selectedLevel)];
    // Only what follows the first space is translated: "1-2 Old Mill" would keep "1-2" and look up
    // "Old Mill". A name without a space is used as it stands.
    size_t space = name.find(' ');
    std::string text = name;
    if (space != std::string::npos) {
        std::string rest = name.substr(space + 1);
        text = name.substr(0, space) + " " + (om->lm ? om->lm->GetLocalizedText(rest) : rest);
    }
    if (levelNameText) levelNameText->text = text;
    if (levelNameTextShadow) levelNameTextShadow->text = text;
}

// Formats seconds as minutes and seconds with two decimals: 75.5 gives 1 minute and 15.5 seconds,
// printed as 01:15.50. Exactly 0 gives a single space, so the line looks empty.
std::string MapMaster::TimeToString(float t) {
    if (t == 0) return " ";
    int minutes = static_cast<int>(std::floor(t / 60));
    float seconds = t - 60.0f * static_cast<float>(minutes);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%05.2f", minutes, static_cast<double>(seconds));
    return buf;
}

void MapMaster::UpdateGemMeter() {
    if (!om || !OverMaster::IsLevel(selectedLevel)) return;
    const OverMaster::LevelState& ls = om->levelStates[selectedLevel];
    bool boss = BossLevel(selectedLevel);
    bool contents0 = displayBoxContents == 0;
    if (gemMeter) {
        SetShown(gemMeter->gameObject(), !boss && contents0);
        // Each bGemCount weighs as much as four gGemCount: 10 and 2 give 18.
        gemMeter->UpdateMeter(ls.gGemCount + 4 * ls.bGemCount);
    }
    // The icon appears only for a treasure already collected. The meter then moves left from x 78
    // to 70 to make room, with the icon at 100; at a boss level the meter is hidden and the icon
    // takes 78.
    int t = containsTreasure[selectedLevel];
    if (t != NO_TREASURE && om->treasureCollection[t]) {
        if (gemMeter) gemMeter->transform()->SetLocalPosition({70, -2, 0});
        if (treasureIcon) {
            treasureIcon->transform()->SetLocalPosition({boss ? 78.0f : 100.0f, 0, 0});
            if (auto* r = treasureIcon->GetComponent<eng::SpriteRenderer>())
                if (t < static_cast<int>(treasureSprites.size())) r->sprite = treasureSprites[t];
            SetShown(treasureIcon.Get(), contents0);
        }
    } else {
        if (gemMeter) gemMeter->transform()->SetLocalPosition({78, -2, 0});
        SetShown(treasureIcon.Get(), false);
    }
}

// Moves the info box on by one: 0 shows gems and treasure, 1 the first timer text, 2 the second.
// The usual round is 0, 1, 2, 0. A speedrun below severe leaves out 2 and goes 0, 1, 0, while
// severe leaves out 0 and goes 1, 2, 1.
void MapMaster::CycleDisplayBoxContents() {
    if (!om) return;
    int next = displayBoxContents + 1;
    if (next > 2) next = 0;
    if (om->inSpeedrun && om->currentDifficulty != OverMaster::DIF_SEVERE && next > 1) next = 0;
    if (om->currentDifficulty == OverMaster::DIF_SEVERE && next == 0) next = 1;
    displayBoxContents = next;
    // UpdateGemMeter reads displayBoxContents, so the new value has to be stored before this call.
    UpdateGemMeter();
    // Hidden on every turn; only the last branch below can bring it back.
    SetShown(viesPerdues.Get(), false);
    bool boss = BossLevel(selectedLevel);
    if (next == 0) {
        if (gemMeter) SetShown(gemMeter->gameObject(), !boss);
        if (timerTextAny) timerTextAny->EnableText(false);
        if (timerTextHundo) timerTextHundo->EnableText(false);
    } else if (next == 1) {
        if (gemMeter) SetShown(gemMeter->gameObject(), false);
        if (timerTextAny) timerTextAny->EnableText(true);
        if (timerTextHundo) timerTextHundo->EnableText(false);
    } else {
        if (gemMeter) SetShown(gemMeter->gameObject(), false);
        if (timerTextAny) timerTextAny->EnableText(false);
        if (timerTextHundo) timerTextHundo->EnableText(true);
        if (om->lm && om->lm->curLang == 1 && om->currentDifficulty == OverMaster::DIF_SEVERE)
            SetShown(viesPerdues.Get(), true);
    }
}

// Moves one world on by setting cameraDest, which Update then eases towards. A step past either
// end is dropped: from world 0, direction -1 gives n = -1 and the view stays.
void MapMaster::SwitchWorld(int direction) {
    int n = currentWorld + direction;
    if (n >= 0 && n < OverMaster::NUM_WORLDS) {
        currentWorld = n;
        cameraDest = WorldCameraPos(n);
    }
    if (om) om->currentWorld = currentWorld;
}

// Opens or closes the leave box and stops or restarts game time with it. inSpeedrun only picks the
// question and has no effect when closing.
void MapMaster::ShowConfirmQuit(bool show, bool inSpeedrun) {
    if (show) {
        if (buttm) buttm->PlayClickSound();
        confirmQuitMessage = inSpeedrun ? "Quit speedrun?" : "Quit to title?";
        if (confirmQuitText) confirmQuitText->SetBaseText(confirmQuitMessage);
    }
    eng::Time::timeScale = show ? 0.0f : 1.0f;
    confirmQuitShown = show;
    SetShown(confirmQuit.Get(), show);
}

// Ignored while showingWorldMapText is set, so other routines cannot switch the text on or off
// while the map's title is on it.
void MapMaster::ShowLevelName(bool show) {
    if (showingWorldMapText) return;
    if (levelNameText) levelNameText->gameObject()->SetActive(show);
    if (levelNameTextShadow) levelNameTextShadow->gameObject()->SetActive(show);
}

// Forgets the touch under way and makes the next CheckForSwipe return at once, so a press that a
// button has used does not also turn the map.
void MapMaster::CancelSwipe() {
    touchStarted = false;
    cancelSwipe = true;
}

void MapMaster::GoToLevel() {
    if (!om || om->loading) return;
    // Entering a level counts as having learnt the button. This also ends the loop in
    // DisplayButtonHelper, and it is saved before the scene change is asked for.
    om->showedTutorial[OverMaster::TUTORIAL_MAP_BUTTON] = true;
    om->SaveTutorialState();
    om->LoadLevel(selectedLevel);
    if (eng::GameObject* go = eng::GameObject::Find("MapMusicMaster"))
        if (auto* mmm = go->GetComponent<MapMusicMaster>()) mmm->fading = true;
}

// Queues a burst for each level whose gotoState is ahead of its state, each one step later than
// the last. With first delay F and step S, three levels get F, F+S and F+2S, and d ends at F+3S,
// which then sets how long the interface stays locked.
void MapMaster::CueUnlocking() {
    if (!om) return;
    if (!om->inSpeedrun) {
        for (auto& b : levelButtons) {
            if (!b || !OverMaster::IsLevel(b->whichLevel)) continue;
            const OverMaster::LevelState& ls = om->levelStates[b->whichLevel];
            // A node about to open that has arrows attached leads to a further world, and so calls
            // for the knight scene. Speedruns never get here.
            if (ls.state == 0 && ls.gotoState >= 1 && !b->attachedButtons.empty()) showingKnightScene = true;
        }
    }
    float d = CASCADE_FIRST_DELAY;
    const float step = om->inSpeedrun ? CASCADE_STEP_SPEEDRUN : CASCADE_STEP;
    for (int i = 0; i < OverMaster::NUM_LEVELS; ++i) {
        OverMaster::LevelState& ls = om->levelStates[i];
        LevelButton* b = i < static_cast<int>(levelButtons.size()) ? levelButtons[i].Get() : nullptr;
        if (ls.gotoState > ls.state && b) {
            b->StartRoutine(b->Unlock(d));
            d += step;
        } else if (ls.gotoState != ls.state) {
            // There is no node to play the burst, or gotoState is behind state. The pending change
            // is dropped and saved, so the next visit does not meet it again.
            ls.gotoState = ls.state;
            om->SaveLevelState(i);
        }
    }
    if (!showingKnightScene) {
        StartRoutine(LockUI(d));
    } else {
        // The extra 0.2 s lets the scene begin after the last burst has started.
        StartRoutine(DisplayKnightTease(d + 0.2f));
        // Set here at once, because DisplayKnightTease takes its own lock only after the map is
        // revealed.
        om->uiDisabled = true;
    }
}

// The loader takes the interface at the start of a scene change and gives it back when its wipe
// has gone; the map holds its own lock besides, counted from that moment, so neither can give
// back the other's hold.
eng::Routine MapMaster::LockUI(float timer) {
    // Visibility is noted before anything is hidden, so the end of the lock can bring back just
    // what was showing.
    bool iconShown = Shown(treasureIcon.Get());
    bool meterShown = gemMeter && gemMeter->gameObject()->activeSelf();
    lockingUI = true;
    if (om) om->uiDisabled = true;
    SetShown(treasureIcon.Get(), false);
    if (gemMeter) SetShown(gemMeter->gameObject(), false);
    ShowLevelName(false);
    while (!MapRevealed()) co_await eng::WaitNextFrame{};
    // The loader has just given the interface back; the map's own hold still runs.
    if (om) om->uiDisabled = true;
    co_await eng::WaitSeconds{timer};
    lockingUI = false;
    if (om && !om->loading) om->uiDisabled = false;
    ShowLevelName(true);
    // Severe difficulty has no gem page in its info box, so there the meter and icon stay hidden.
    if (om && om->currentDifficulty != OverMaster::DIF_SEVERE) {
        if (gemMeter) SetShown(gemMeter->gameObject(), meterShown);
        SetShown(treasureIcon.Get(), iconShown);
    }
}

// Shows the next world being opened: covers the view with the blocker one screen to the right of
// world c, puts the knight on it, fades in picture c + 1 and returns. With c at -1, as
// DisplayNewGameStuff sets it, the camera stays where it is and picture 0 fades in.
eng::Routine MapMaster::DisplayKnightTease(float waitTime) {
    co_await eng::WaitEndOfFrame{};
    while (!MapRevealed()) co_await eng::WaitNextFrame{};
    lockingUI = true;
    if (om) om->uiDisabled = true;
    // A copy, so that every later step keeps to the same world even if currentWorld changes during
    // the waits.
    const int c = currentWorld;
    co_await eng::WaitSeconds{waitTime};
    eng::Camera* cam = eng::Camera::main();
    Vector3 camPos = cam ? cam->transform()->position() : cameraDest;
    if (bgBlocker) {
        if (auto* r = bgBlocker->GetComponent<eng::SpriteRenderer>()) r->sortingOrder = 100;
    }
    if (c < 0) {
        if (bgBlocker) bgBlocker->transform()->SetPosition({camPos.x, camPos.y, 0});
    } else {
        co_await eng::WaitSeconds{0.2f};
        // Read again because Update may have gone on easing the camera during the wait.
        if (cam) camPos = cam->transform()->position();
        if (bgBlocker) bgBlocker->transform()->SetPosition({camPos.x + SCREEN_WIDTH, camPos.y, 0});
        cameraDest = camPos + Vector3{SCREEN_WIDTH, 0, 0};
    }
    eng::Transform* camT = cam ? cam->transform() : nullptr;
    // Both are taken off the camera so that they stay behind when it moves to the blocker; they
    // are attached again at the end.
    if (gemMeterHighlight) gemMeterHighlight->transform()->SetParent(nullptr, true);
    if (backButton) backButton->transform()->SetParent(nullptr, true);
    SetShown(bgBlocker.Get(), true);
    co_await eng::WaitSeconds{0.8f};
    // Completes whatever the easing has left over, so the view stands exactly on the blocker.
    if (camT) camT->SetPosition(cameraDest);
    if (knight && bgBlocker) {
        Vector3 b = bgBlocker->transform()->position();
        knight->transform()->SetPosition({b.x - 160, b.y, knight->transform()->position().z});
        knight->SetActive(true);
    }
    eng::SpriteRenderer* pic = nullptr;
    if (c + 1 >= 0 && c + 1 < static_cast<int>(mapSprites.size())) pic = mapSprites[c + 1].Get();
    if (pic) {
        // Starts clear and is sorted one above the blocker's 100, so that it can show over it.
        // Layer and order are put back after the scene.
        pic->color.a = 0;
        pic->sortingLayerName = "UI";
        pic->sortingOrder = 101;
    }
    co_await eng::WaitSeconds{3.5f};
    while (pic && pic->color.a < 1) {
        // Half a unit per second makes the fade last about 2 s; min keeps the last step from
        // passing 1.
        pic->color.a = std::min(1.0f, pic->color.a + 0.5f * TimeKeeper::capDeltaTime);
        co_await eng::WaitNextFrame{};
    }
    co_await eng::WaitSeconds{1.25f};
    if (c >= 0) {
        // Sends the camera back to its own world and gives Update's easing a second to travel
        // before the exact position is set below.
        cameraDest = WorldCameraPos(c);
        co_await eng::WaitSeconds{1.0f};
    }
    if (camT) camT->SetPosition(cameraDest);
    SetShown(bgBlocker.Get(), false);
    SetShown(knight.Get(), false);
    if (pic) {
        pic->sortingLayerName = "Default";
        pic->sortingOrder = 0;
    }
    if (camT) {
        if (gemMeterHighlight) gemMeterHighlight->transform()->SetParent(camT, true);
        if (backButton) backButton->transform()->SetParent(camT, true);
    }
    // Cleared only when the camera is back, because DisplayNewGameStuff and
    // LevelButton::ReleaseBall wait on it before they go on.
    showingKnightScene = false;
    lockingUI = false;
    if (om && !om->loading) om->uiDisabled = false;
    ShowLevelName(true);
    // Worlds 0 to 4 each have an achievement, counted up from AC_W1. The first visit runs with c
    // at -1 and registers none.
    if (om && c >= 0 && c <= 4) om->RegisterAchievement(OverMaster::AC_W1 + c);
}

eng::Routine MapMaster::DisplayNewGameStuff() {
    showingGameStart = true;
    if (om) om->RecordGameStart();
    // FlyInUIElements waits for showingGameStart to turn false, so the flag has to be set before
    // it starts.
    StartRoutine(FlyInUIElements());
    // World -1 makes DisplayKnightTease stay in place and fade in picture 0. The real world 0 is
    // set at the end.
    currentWorld = -1;
    SetShown(bgBlocker.Get(), true);
    // Must come before showingWorldMapText is set, since ShowLevelName does nothing from then on.
    ShowLevelName(false);
    showingWorldMapText = true;
    std::string title = om && om->lm ? om->lm->GetLocalizedText("World Map") : "World Map";
    if (levelNameText) levelNameText->text = title;
    if (levelNameTextShadow) levelNameTextShadow->text = title;
    co_await eng::WaitEndOfFrame{};
    while (!MapRevealed()) co_await eng::WaitNextFrame{};
    // DisplayKnightTease clears this flag but does not set it, so without this line the loop below
    // would end at once.
    showingKnightScene = true;
    StartRoutine(DisplayKnightTease(0.01f));
    while (showingKnightScene) co_await eng::WaitNextFrame{};
    showingGameStart = false;
    showingWorldMapText = false;
    if (om && !om->showedTutorial[OverMaster::TUTORIAL_MAP]) {
        if (om->currentDifficulty == OverMaster::DIF_NORMAL) {
            StartRoutine(DisplayWorldMapText());
        } else {
            // The other difficulties skip the title's fade: the step is marked as shown and the
            // level name appears straight away.
            om->showedTutorial[OverMaster::TUTORIAL_MAP] = true;
            om->SaveTutorialState();
            SetLevelName();
            ShowLevelName(true);
        }
    }
    if (om && (om->showedTutorial[OverMaster::TUTORIAL_MAP_BUTTON] || om->currentDifficulty != OverMaster::DIF_NORMAL))
        SetShown(tutorialHand.Get(), false);
    else
        StartRoutine(DisplayButtonHelper());
    if (om && !om->showedTutorial[OverMaster::TUTORIAL_SEVERE] && om->currentDifficulty == OverMaster::DIF_SEVERE)
        StartRoutine(DisplaySevereRules());
    currentWorld = 0;
}

eng::Routine MapMaster::FlyInUIElements() {
    eng::Transform* back = backButton ? backButton->transform() : nullptr;
    eng::Transform* frame = gemMeterHighlight ? gemMeterHighlight->transform() : nullptr;
    Vector3 backPos = back ? back->localPosition() : Vector3{};
    Vector3 framePos = frame ? frame->localPosition() : Vector3{};
    // The back button waits 100 units above its place and the frame 100 below, until the opening
    // scene is over.
    if (back) back->SetLocalPosition(backPos + Vector3{0, 100, 0});
    if (frame) frame->SetLocalPosition(framePos + Vector3{0, -100, 0});
    while (showingGameStart) co_await eng::WaitNextFrame{};
    for (float t = 0; t < 1; t += TimeKeeper::capDeltaTime) {
        // The share of the remaining way covered in this frame: a capDeltaTime of 0.02 gives 0.2,
        // so 100 units shrink to 80 and then 64. The clamp keeps a long frame from overshooting.
        float k = std::clamp(10 * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
        if (back) back->SetLocalPosition(back->localPosition() + (backPos - back->localPosition()) * k);
        if (frame) frame->SetLocalPosition(frame->localPosition() + (framePos - frame->localPosition()) * k);
        co_await eng::WaitNextFrame{};
    }
    // Easing by shares only comes close to the target, so the exact places are set at the end.
    if (back) back->SetLocalPosition(backPos);
    if (frame) frame->SetLocalPosition(framePos);
}

void MapMaster::SetTextColor(float grey) {
    eng::Color c{grey, grey, grey, 1};
    if (levelNameText) levelNameText->color = c;
}

// Shows the map's title in the level name's place, fades it out and fades the level name in. The
// step is saved before the first wait, so leaving midway does not bring it back.
eng::Routine MapMaster::DisplayWorldMapText() {
    showingWorldMapText = true;
    if (om) {
        om->showedTutorial[OverMaster::TUTORIAL_MAP] = true;
        om->SaveTutorialState();
    }
    co_await eng::WaitEndOfFrame{};
    // The flag would block ShowLevelName, so it is lowered for this one call and raised again
    // before the wait.
    showingWorldMapText = false;
    ShowLevelName(false);
    showingWorldMapText = true;
    co_await eng::WaitSeconds{0.5f};
    showingWorldMapText = false;
    ShowLevelName(true);
    showingWorldMapText = true;
    // t falls from 1 to 0 in about half a second, so the grey rises from black to white.
    for (float t = 1; t > 0; t -= 2 * TimeKeeper::capDeltaTime) {
        SetTextColor(1 - t);
        co_await eng::WaitNextFrame{};
    }
    SetTextColor(1);
    co_await eng::WaitSeconds{3.0f};
    for (float t = 1; t > 0; t -= 2 * TimeKeeper::capDeltaTime) {
        SetTextColor(t);
        co_await eng::WaitNextFrame{};
    }
    SetTextColor(0);
    // The name is exchanged while the text is black, between the fade out and the fade in.
    SetLevelName();
    for (float t = 1; t > 0; t -= 2 * TimeKeeper::capDeltaTime) {
        SetTextColor(1 - t);
        co_await eng::WaitNextFrame{};
    }
    SetTextColor(1);
    showingWorldMapText = false;
}

eng::Routine MapMaster::DisplayButtonHelper() {
    co_await eng::WaitSeconds{2.0f};
    while (om && !om->showedTutorial[OverMaster::TUTORIAL_MAP_BUTTON]) {
        co_await eng::WaitSeconds{2.0f};
        // Checked again because the player may have entered a level during the 2 s wait.
        if (!om || om->showedTutorial[OverMaster::TUTORIAL_MAP_BUTTON]) break;
        SetShown(tutorialHand.Get(), true);
        if (tutorialHand)
            if (auto* a = tutorialHand->GetComponent<eng::Animator>()) a->Play("TutorialHand", -1, 0);
        co_await eng::WaitSeconds{0.8f};
        SetShown(tutorialHand.Get(), false);
    }
}

eng::Routine MapMaster::DisplaySevereRules() {
    SetShown(severeRules.Get(), true);
    // Tells OnFocus to leave time stopped when the window comes back.
    showingSevereRules = true;
    while (!MapRevealed()) co_await eng::WaitNextFrame{};
    eng::Time::timeScale = 0;
    // Input is first read a frame later, so a press made in the frame that stopped time does not
    // close the rules.
    co_await eng::WaitNextFrame{};
    while (!QInput::AnyInput()) co_await eng::WaitNextFrame{};
    if (!sounds.empty() && sounds[0]) sounds[0]->Play();
    SetShown(severeRules.Get(), false);
    showingSevereRules = false;
    if (om) {
        om->showedTutorial[OverMaster::TUTORIAL_SEVERE] = true;
        om->SaveTutorialState();
    }
    eng::Time::timeScale = 1;
}

void MapMaster::Update() {
    if (eng::Camera* cam = eng::Camera::main()) {
        Vector3 p = cam->transform()->position();
        // The clamp lets a long frame land on cameraDest instead of going past it.
        float k = std::clamp(CAMERA_EASE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
        cam->transform()->SetPosition(p + (cameraDest - p) * k);
    }
    if (!om) return;
    if ((QInput::GetInput(QInput::Inputs::Cancel) || eng::Input::GetKeyDown(SDLK_ESCAPE)) && InterfaceEnabled() &&
        om->screenWiped && !confirmQuitShown)
        om->QuitToTitle();
    if (rotateDisplayBox) {
        displayBoxCycleTimer -= TimeKeeper::capDeltaTime;
        if (displayBoxCycleTimer <= 0) {
            CycleDisplayBoxContents();
            // Adding keeps the overshoot, so the rhythm does not drift: a timer at -0.01 restarts
            // 0.01 s short of a full turn.
            displayBoxCycleTimer += BOX_CYCLE_SECONDS;
        }
    }
    CheckForSwipe();
    MoveBetweenNodes();
}

void MapMaster::CheckForSwipe() {
    // A cancel holds for one check only; it is used up here.
    if (cancelSwipe || !InterfaceEnabled()) {
        cancelSwipe = false;
        return;
    }
    bool touching = eng::Input::touchCount() > 0;
    if (eng::Input::GetMouseButton(0) || touching) {
        float x = touching ? eng::Input::GetTouch(0).position.x : eng::Input::mousePosition().x;
        // A touch counts as new while touchStarted is false. After a swipe has fired, a finger
        // still held down therefore starts afresh from where it is.
        bool down = eng::Input::GetMouseButtonDown(0) || (touching && !touchStarted);
        if (down) {
            touchPosX = x;
            touchStarted = true;
        } else if (touchStarted) {
            if (std::fabs(touchPosX - x) <= touchThreshold) {
                // Slow movement carries the starting point along, so a swipe needs a jump of more
                // than touchThreshold since the last stored position.
                touchPosX = x;
            } else {
                // World w has its left arrow at 2w - 1 and its right arrow at 2w. In world 1 a
                // move to the left gives index 2 and a move to the right gives 1; in world 0 a
                // move to the right gives -1 and is rejected.
                int index = 2 * currentWorld - 1 + (touchPosX - x >= 0 ? 1 : 0);
                if (index >= 0 && index < static_cast<int>(mapArrowButtons.size()) && mapArrowButtons[index] &&
                    mapArrowButtons[index]->state != 0) {
                    mapArrowButtons[index]->CallFromSwipe();
                    touchStarted = false;
                }
            }
        }
    } else {
        touchStarted = false;
    }
}

// Left and right step to the neighbouring open node (across worlds too); the node's own press
// (Confirm on the selected node) enters the level.
void MapMaster::MoveBetweenNodes() {
    if (!InterfaceEnabled() || confirmQuitShown || !MapRevealed()) return;
    if (!OverMaster::IsLevel(selectedLevel) || selectedLevel >= static_cast<int>(levelButtons.size())) return;
    int step = 0;
    if (QInput::GetInputDown(QInput::Inputs::Right)) step = 1;
    if (QInput::GetInputDown(QInput::Inputs::Left)) step = -1;
    if (step != 0) {
        int n = selectedLevel + step;
        // A locked neighbour stops the step; it is not jumped over to reach an open node further
        // on.
        if (n >= 0 && n < static_cast<int>(levelButtons.size()) && levelButtons[n] && levelButtons[n]->state > 0)
            levelButtons[n]->GetSelected();
        return;
    }
    if (QInput::GetInputDown(QInput::Inputs::Confirm)) {
        LevelButton* b = levelButtons[selectedLevel].Get();
        // DoFunction on a node that is not yet selected would only select it, so Confirm waits
        // until the node has taken the selection.
        if (b && b->currentlySelected) b->DoFunction();
    }
}
