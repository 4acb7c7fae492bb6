/*
 * Turns presses, shoulder buttons and saved level states into what the map's controls show and ask
 * for. Level nodes copy their state from OverMaster's levelStates: Unlock plays a burst,
 * GoToNextState moves the stored state on, and UpdateState reads it back into the node's look. The
 * selection itself lives in MapMaster, and each node compares itself with it in FrameStep. Level,
 * arrow and back presses have no effect on the map while a scene loads or the map holds its lock.
 */
#include "game/ui/MapButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/QInput.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"
#include "game/ui/BallCursor.h"
#include "game/ui/ButtonMaster.h"
#include "game/ui/MapMaster.h"

using eng::Vector3;

GLANCE_COMPONENT(UnlockableMapButton, Button) {
    r.Field("attachedButtons", &UnlockableMapButton::attachedButtons).Field("sounds", &UnlockableMapButton::sounds);
}
GLANCE_COMPONENT(LevelButton, UnlockableMapButton) {
    r.Field("whichLevel", &LevelButton::whichLevel).Field("world", &LevelButton::world);
}
GLANCE_COMPONENT(MapArrowButton, UnlockableMapButton) {
    r.Field("direction", &MapArrowButton::direction)
        .Field("nextLevel", &MapArrowButton::nextLevel)
        .Field("unlockLevel", &MapArrowButton::unlockLevel)
        .Field("world", &MapArrowButton::world)
        .Method("UpdateState", &MapArrowButton::UpdateState);
}
GLANCE_COMPONENT(DisplayCyclerButton, Button) {}
GLANCE_COMPONENT(BackToTitleButton, Button) {}
GLANCE_COMPONENT(ConfirmQuitSpeedrunNoButton, Button) {}
GLANCE_COMPONENT(ConfirmQuitSpeedrunYesButton, Button) {}

namespace {

// Boss nodes look different but answer to the same state names.
const std::vector<eng::AnimatorRequirements::State> NODE_STATES = {
    {"LevelButton_Red"}, {"LevelButton_RedSelected"}, {"LevelButton_Green"}, {"LevelButton_GreenSelected"}};
// The const bools exist so that the declarations run during static initialization. The && reaches
// the second call only if the first returned true.
const bool nodeAnims = eng::AnimatorRequirements::Declare("LevelButton", NODE_STATES) &&
                       eng::AnimatorRequirements::Declare("BossButton", NODE_STATES);
// The burst is hidden after BURST_SECONDS: its animation must be over by then.
const bool burstAnims = eng::AnimatorRequirements::Declare(
    "MapButtonBurst", {{"MapButtonBurst", UnlockableMapButton::BURST_SECONDS - 0.02f}});

// Finds the map by object name, so the scene object must be called MapMaster. The result is null
// if the object or its component is missing, and callers have to check for that.
MapMaster* FindMap() {
    eng::GameObject* go = eng::GameObject::Find("MapMaster");
    return go ? go->GetComponent<MapMaster>() : nullptr;
}

BallCursor* FindCursor() {
    eng::GameObject* go = eng::GameObject::Find("BallCursor");
    return go ? go->GetComponent<BallCursor>() : nullptr;
}

// Switches collider and renderer together, so a hidden button leaves no active collider behind.
void ShowButton(Button& b, bool show) {
    if (b.coll) b.coll->SetEnabled(show);
    if (b.rend) b.rend->SetEnabled(show);
}

float CameraX() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform()->position().x : 0;
}

}  // namespace

// ---------------------------------------------------------------- UnlockableMapButton

void UnlockableMapButton::Start() {
    Button::Start();
    for (auto& s : sounds)
        if (s) s->SetOutputAudioMixerGroup("SFX");
    if (transform()->childCount() > 0) explosionAnim = transform()->GetChild(0)->gameObject();
}

// Opens a control unlockDelay seconds after the map is revealed, not after the call.
// MapMaster::CueUnlocking starts it on level nodes with staggered delays, and a node passes its
// own delay on to its attached arrows.
eng::Routine UnlockableMapButton::Unlock(float unlockDelay) {
    co_await eng::WaitEndOfFrame{};
    for (auto& go : attachedButtons) {
        if (!go) continue;
        // An arrow that is already open is left out, so it does not burst again.
        if (auto* a = go->GetComponent<MapArrowButton>())
            if (a->state == 0) a->StartRoutine(a->Unlock(unlockDelay));
    }
    co_await eng::WaitEndOfFrame{};
    UpdateState();
    MapMaster* map = FindMap();
    while (!(map ? map->MapRevealed() : (om && om->screenWiped))) co_await eng::WaitNextFrame{};
    co_await eng::WaitSeconds{unlockDelay};
    // The map is being left: the next visit opens it.
    if (om && om->loading) co_return;
    if (explosionAnim) {
        explosionAnim->SetActive(true);
        if (auto* a = explosionAnim->GetComponent<eng::Animator>()) a->Play("MapButtonBurst", -1, 0);
    }
    if (!sounds.empty() && sounds[0]) {
        sounds[0]->SetPitch(eng::Random::Range(0.6f, 1.4f));
        sounds[0]->Play();
    }
    // Arrows inherit the empty GoToNextState; for them only the UpdateState below counts, which
    // looks at their unlockLevel again.
    GoToNextState();
    // Must follow GoToNextState, because UpdateState reads levelStates and would otherwise show
    // the old look.
    UpdateState();
    co_await eng::WaitSeconds{BURST_SECONDS};
    if (explosionAnim) explosionAnim->SetActive(false);
}

// ---------------------------------------------------------------- LevelButton

void LevelButton::Start() {
    UnlockableMapButton::Start();
    // Hidden until UpdateState has read a state. With no OverMaster or an invalid whichLevel it
    // returns early and the node stays hidden.
    ShowButton(*this, false);
    ballCursor = FindCursor();
    if (!mapm) mapm = FindMap();
    // The last level has itself as its next: NUM_LEVELS is clamped back to NUM_LEVELS - 1.
    nextLevel = std::clamp(whichLevel + 1, 0, OverMaster::NUM_LEVELS - 1);
    UpdateState();
    // ReleaseBall uses ballCursor and mapm, so both have to be looked up before it starts.
    StartRoutine(ReleaseBall());
}

Vector3 LevelButton::CursorSpot() const {
    Vector3 p = transform()->position();
    return {p.x, p.y - CURSOR_DROP, p.z};
}

void LevelButton::UpdateState() {
    if (!om || !OverMaster::IsLevel(whichLevel)) return;
    state = om->levelStates[whichLevel].state;
    ShowButton(*this, state != ST_LOCKED);
    UpdateAnim();
}

// Every state but ST_GREEN takes the red look. That includes ST_LOCKED, where UpdateState has
// hidden the renderer anyway.
void LevelButton::UpdateAnim() {
    const char* name = state == ST_GREEN ? (currentlySelected ? "LevelButton_GreenSelected" : "LevelButton_Green")
                                         : (currentlySelected ? "LevelButton_RedSelected" : "LevelButton_Red");
    shownAnim = name;
    if (anim) anim->Play(name);
    // Without an animator the node shows the first frame of its look.
    else if (rend) rend->sprite = std::string("Map/") + name + "_0";
}

// Makes the pending state the current one and saves it. With both values equal, CueUnlocking does
// not queue the burst again on the next visit.
void LevelButton::GoToNextState() {
    if (!om || !OverMaster::IsLevel(whichLevel)) return;
    om->levelStates[whichLevel].state = om->levelStates[whichLevel].gotoState;
    om->SaveLevelState(whichLevel);
}

void LevelButton::GetSelected() {
    if (state <= 0) return;
    if (ballCursor) ballCursor->SetDest(CursorSpot());
    if (mapm) {
        mapm->SelectLevel(whichLevel);
        // Distance from the camera's centre: a node at dx 200 moves the map one world right, one
        // at -200 one world left, and one at 100 leaves the view where it is.
        float dx = transform()->position().x - CameraX();
        if (std::fabs(dx) > 128) mapm->SwitchWorld(dx > 0 ? 1 : -1);
    }
    if (buttm) buttm->PlayClickSound();
}

// The first press on a node selects it; a press on the node already selected enters its level.
// Nodes outside the current world ignore both.
void LevelButton::DoFunction() {
    // A press while a scene change is under way is not the map's to answer.
    bool busy = !om || om->loading || (mapm && mapm->lockingUI);
    if (!busy && om->currentWorld == world) {
        if (currentlySelected) {
            if (ballCursor) ballCursor->SetDest(transform()->position());
            if (mapm) mapm->GoToLevel();
            om->uiDisabled = true;
            if (buttm) buttm->PlayClickSound();
        } else {
            GetSelected();
        }
    }
    // Done for refused presses too, so the touch that hit the node is not also read as a swipe.
    if (mapm) mapm->CancelSwipe();
}

// Puts the ball cursor at the selected node once the map may be used. Each LevelButton runs it
// from Start, and releasingBall keeps FrameStep from selecting the node in the meantime.
eng::Routine LevelButton::ReleaseBall() {
    releasingBall = true;
    if (mapm) mapm->ShowLevelName(false);
    co_await eng::WaitEndOfFrame{};
    if (om && whichLevel == om->selectedLevel && ballCursor) ballCursor->SetPosHidden(CursorSpot());
    // Once per save slot, level 0 moves the cursor's starting place to the left: a spot at x 0
    // gives a start at x -100. It has to come after the placement above, which would otherwise
    // undo it.
    if (om && whichLevel == 0) {
        const std::string key = SaveKeys::Slot(om->currentSaveSlot, "StartedNewGame");
        if (DataMaster::GetInt(key, 0) == 0) {
            Vector3 spot = CursorSpot();
            if (ballCursor) ballCursor->SetPosHidden({spot.x - NEW_GAME_CURSOR_LEFT, spot.y, spot.z});
            DataMaster::SetInt(key, 1);
        }
    }
    auto revealed = [this] { return mapm ? mapm->MapRevealed() : (om && om->screenWiped); };
    while (om && (om->uiDisabled || !revealed() || (mapm && mapm->lockingUI))) co_await eng::WaitNextFrame{};
    // The selection is checked only after the wait, as it may have moved by then. Clearing
    // releasingBall lets FrameStep select this node later.
    if (!om || whichLevel != om->selectedLevel) {
        releasingBall = false;
        UpdateAnim();
        co_return;
    }
    // state is a copy that turns nonzero only when UpdateState reads an opened level, so the ball
    // waits for a node that is still to be unlocked.
    while (state == 0 || (mapm && (mapm->showingKnightScene || mapm->showingGameStart)))
        co_await eng::WaitNextFrame{};
    if (ballCursor) ballCursor->SetDest(CursorSpot());
    currentlySelected = true;
    releasingBall = false;
    UpdateAnim();
}

void LevelButton::FrameStep() {
    Button::FrameStep();
    if (!om || !OverMaster::IsLevel(whichLevel)) return;
    // Catches a level state that was changed elsewhere, since the node holds only a copy.
    if (om->levelStates[whichLevel].state != state) UpdateState();
    bool selected = mapm && mapm->selectedLevel == whichLevel;
    // The node that gains the selection and the one that loses it each notice by this comparison;
    // MapMaster does not tell them.
    if (selected && !currentlySelected && !releasingBall) {
        currentlySelected = true;
        UpdateAnim();
        if (!om->uiDisabled && ballCursor) ballCursor->SetDest(CursorSpot());
    } else if (!selected && currentlySelected) {
        currentlySelected = false;
        UpdateAnim();
    }
}

// ---------------------------------------------------------------- MapArrowButton

void MapArrowButton::Start() {
    UnlockableMapButton::Start();
    ballCursor = FindCursor();
    mapm = FindMap();
    nextLevel = std::clamp(nextLevel, 0, OverMaster::NUM_LEVELS - 1);
    // FrameStep swings the arrow around this place, so it has to be stored before the first swing.
    basePos = transform()->position();
    ShowButton(*this, false);
    // The arrow stays hidden until this delayed call reads the saved state. The name matches the
    // method registered above.
    Invoke("UpdateState", 0.01f);
}

void MapArrowButton::UpdateState() {
    state = ST_LOCKED;
    ShowButton(*this, false);
    if (om && OverMaster::IsLevel(unlockLevel) && om->levelStates[unlockLevel].state != 0) {
        state = ST_UNLOCKED;
        ShowButton(*this, true);
    }
}

void MapArrowButton::DoFunction() {
    if (mapm && mapm->showingKnightScene) return;
    if (om && mapm && !om->loading && !mapm->lockingUI && world == om->currentWorld) {
        // SwitchWorld comes first because SelectLevel ends by saving the player info, and om then
        // already holds the new world.
        mapm->SwitchWorld(direction);
        mapm->SelectLevel(nextLevel);
        if (buttm) buttm->PlayClickSound();
    }
    if (mapm) mapm->CancelSwipe();
}

void MapArrowButton::FrameStep() {
    Button::FrameStep();
    // A triangle wave from 0 to 2 and back every 0.4 s: time 0.1 gives 1, 0.2 gives 2, 0.3 gives 1
    // and 0.4 gives 0 again.
    float b = 2 - std::fabs(std::fmod(10 * static_cast<float>(eng::Time::time), 4.0f) - 2);
    transform()->SetPosition(basePos + transform()->right() * (static_cast<float>(direction) * b));
    // The shoulder buttons reach only arrows near the camera, so arrows of distant worlds do not
    // answer the same press.
    if (state != 0 && std::fabs(transform()->position().x - CameraX()) < 256 && !Disabled()) {
        if ((direction < 0 && QInput::GetInputDown(QInput::Inputs::ShoulderL)) ||
            (direction > 0 && QInput::GetInputDown(QInput::Inputs::ShoulderR)))
            DoFunction();
    }
}

// ---------------------------------------------------------------- info box, back and leave box

void DisplayCyclerButton::Start() {
    Button::Start();
    mapm = FindMap();
}

void DisplayCyclerButton::DoFunction() {
    if (!mapm) return;
    mapm->CycleDisplayBoxContents();
    // A press by hand ends the automatic rotation that MapMaster::Start may have switched on.
    mapm->rotateDisplayBox = false;
    mapm->CancelSwipe();
}

void DisplayCyclerButton::FrameStep() {
    Button::FrameStep();
    if (!Disabled() && QInput::GetInputDown(QInput::Inputs::Start)) DoFunction();
}

void BackToTitleButton::Start() {
    Button::Start();
    mapm = FindMap();
}

void BackToTitleButton::DoFunction() {
    if (om && !om->loading && !(mapm && mapm->lockingUI)) om->QuitToTitle();
}

void BackToTitleButton::GetClicked() {
    Button::GetClicked();
    if (mapm) mapm->CancelSwipe();
}

void BackToTitleButton::ShowSelf(bool show) { ShowButton(*this, show); }

void ConfirmQuitSpeedrunNoButton::Start() {
    Button::Start();
    mapm = FindMap();
}

void ConfirmQuitSpeedrunNoButton::DoFunction() {
    // ShowConfirmQuit also restores the time scale, but only if the map was found; setting it here
    // covers both cases.
    eng::Time::timeScale = 1;
    if (mapm) mapm->ShowConfirmQuit(false, false);
    if (om) om->uiDisabled = false;
}

void ConfirmQuitSpeedrunYesButton::Start() {
    Button::Start();
    mapm = FindMap();
}

void ConfirmQuitSpeedrunYesButton::DoFunction() {
    eng::Time::timeScale = 1;
    if (mapm) mapm->ShowConfirmQuit(false, false);
    if (!om) return;
    // Cleared before GoToTitle, which therefore starts with the speedrun over and the interface
    // enabled.
    om->inSpeedrun = false;
    om->uiDisabled = false;
    om->GoToTitle();
}
