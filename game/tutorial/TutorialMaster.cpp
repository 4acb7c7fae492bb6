/*
 * Runs the lessons as a small state machine: state is the room, counter the successes in it, and
 * roomActivated tells whether the room still takes successes. While not paused, Update eases the
 * board, refreshes the prompt, asks ConditionMet for a success, then updates the timers and touch
 * position that ConditionMet reads on the next frame. The third success goes through IncCounter to
 * CompleteRoom, which opens the door, and ActivateRoom starts the next lesson once the camera is
 * far enough. Successes are measured against ballOldVel and ballOldPos, so these move on when one
 * is counted.
 */
#include "game/tutorial/TutorialMaster.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/level/GameMaster.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/FontReplacer.h"
#include "game/world/Ball.h"
#include "game/world/LockTutorial.h"

namespace {
// PlayCrystal gets these state names as plain strings, so a renamed state must change both here
// and at its calls.
const bool crystalAnims = eng::AnimatorRequirements::Declare(
    "TutorialCrystal", {{"TutorialCrystal_Dark"}, {"TutorialCrystal_Ignite"}, {"TutorialCrystal_Tease"}});

// By instruction index; the touch screen's words are the base, the other devices say the same
// with their own gestures.
const char* const TOUCH_KEYS[TutorialMaster::INSTRUCTION_COUNT] = {
    "Swipe anywhere to move", "Move in any direction",          "No need to touch the eye", "Touch anywhere to stop",
    "Release before launching again", "Swipe to move again", "OK!"};
// The order is the ST_ and INST_ numbering: 0 to 3 are the lessons, 4 the let-go reminder, 5 the
// call to move again, 6 the OK.
const char* const MOUSE_KEYS[TutorialMaster::INSTRUCTION_COUNT] = {
    "Click anywhere and drag to launch", "Move in any direction", "Drag to launch", "Click anywhere to stop",
    "Release before launching again",    "Click and drag to move again", "OK!"};
const char* const PAD_KEYS[TutorialMaster::INSTRUCTION_COUNT] = {"Flick the stick any direction to launch",
                                                                 "Move in any direction",
                                                                 "Flick to launch again",
                                                                 "Hit any button to stop",
                                                                 "Center the stick before launching again",
                                                                 "Flick to launch again",
                                                                 "OK!"};
const char* const KEYBOARD_KEYS[TutorialMaster::INSTRUCTION_COUNT] = {"Press an arrow key to launch",
                                                                      "Move in any direction",
                                                                      "Press an arrow key to move again",
                                                                      "Hit any button to stop",
                                                                      "Let go of the arrow keys before launching again",
                                                                      "Press an arrow key to move again",
                                                                      "OK!"};

bool PointerHeld() { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }
}  // namespace

GLANCE_COMPONENT(TutorialMaster, eng::Behaviour) {
    r.Field("locks", &TutorialMaster::locks)
        .Field("text", &TutorialMaster::text)
        .Field("crystals", &TutorialMaster::crystals)
        .Field("UIbillboard", &TutorialMaster::UIbillboard)
        .Field("quitMenu", &TutorialMaster::quitMenu)
        .Method("PauseTutorial", &TutorialMaster::PauseTutorial)
        .Method("EndTutorial", &TutorialMaster::EndTutorial);
}

// Keyboard play arrives as the Gamepad device with the keyboard flag set; the flag has no effect
// for other devices. A device without its own case gets the touch words, and an index outside 0 to
// 6 gives an empty key.
std::string TutorialMaster::InstructionKey(int index, QInput::InputType device, bool keyboard) {
    if (index < 0 || index >= INSTRUCTION_COUNT) return {};
    switch (device) {
        case QInput::InputType::Mouse: return MOUSE_KEYS[index];
        case QInput::InputType::Gamepad: return keyboard ? KEYBOARD_KEYS[index] : PAD_KEYS[index];
        default: return TOUCH_KEYS[index];
    }
}

bool TutorialMaster::KeyboardIsSteering() {
    return QInput::mostRecentInputType == QInput::InputType::Gamepad &&
           QInput::mostRecentGamepadType == QInput::GamepadType::None;
}

// ball and lm are looked up before GoToState, which takes the first velocity baseline and writes
// the first text from them.
void TutorialMaster::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("Ball")) ball = go->GetComponent<Ball>();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (OverMaster* om = OverMaster::Instance()) lm = om->lm;
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    roomActivated = true;
    for (int i = 0; i < INSTRUCTION_COUNT; ++i) instructionText[i] = TOUCH_KEYS[i];
    if (quitMenu) quitMenu->SetActive(false);
    GoToState();
    if (gm) gm->SetPauseButtonClickable(false);
}

// Sets the velocity that a launch must differ from. Room 0 starts from the last launch velocity,
// rooms 1 and 2 from the ball's current velocity on entry; room 3 judges by position and needs
// none.
void TutorialMaster::GoToState() {
    if (ball) {
        if (state == ST_SWIPETOMOVE)
            ballOldVel = ball->initialVel;
        else if (state == ST_MOVEANYDIRECTION || state == ST_DONTTOUCHEYE)
            ballOldVel = ball->vel;
    }
    UpdateTextDisplay(state);
}

// Records device, keyboard flag and language along with the text, since RefreshPromptsForDevice
// compares them to decide on a redraw. The index is clamped for the lookup, while curText keeps
// the value as given. Without lm the key itself is shown.
void TutorialMaster::UpdateTextDisplay(int value) {
    const int index = std::clamp(value, 0, INSTRUCTION_COUNT - 1);
    shownInput = QInput::mostRecentInputType;
    shownKeyboard = KeyboardIsSteering();
    const std::string key = InstructionKey(index, shownInput, shownKeyboard);
    const std::string shown = lm ? lm->GetLocalizedText(key) : key;
    shownLang = lm ? lm->GetLanguage() : -1;
    for (auto& t : text) {
        if (!t) continue;
        t->text = shown;
        // The new words may need another script's font.
        if (FontReplacer* fr = t->gameObject()->GetComponent<FontReplacer>()) fr->ReplaceFont();
    }
    curText = value;
}

// Redraws curText rather than state, so a reminder or the OK stays on the board when the device or
// language changes. Until the first display curText is -1 and there is nothing to redraw.
void TutorialMaster::RefreshPromptsForDevice() {
    if (curText < 0) return;
    const int lang = lm ? lm->GetLanguage() : -1;
    if (QInput::mostRecentInputType != shownInput || KeyboardIsSteering() != shownKeyboard || lang != shownLang)
        UpdateTextDisplay(curText);
}

void TutorialMaster::PlayCrystal(int which, const char* stateName) {
    if (which < 0 || which >= static_cast<int>(crystals.size()) || !crystals[which]) return;
    crystals[which]->Play(stateName);
}

// counter is the index of the next dark crystal, so it is used before it is raised: the third
// success lights crystal 2 and leaves 3, after which further calls do nothing. Clearing holdTimer
// makes the next stop in room 3 gather its time from zero.
void TutorialMaster::IncCounter() {
    if (counter > 2) return;
    PlayCrystal(counter, "TutorialCrystal_Ignite");
    ++counter;
    if (SOUND_CHIME < static_cast<int>(sounds.size()) && sounds[SOUND_CHIME]) sounds[SOUND_CHIME]->Play();
    holdTimer = 0;
}

void TutorialMaster::ResetCounter() {
    counter = 0;
    for (int i = 0; i < static_cast<int>(crystals.size()); ++i) PlayCrystal(i, "TutorialCrystal_Dark");
}

// Must run while state still names the finished room, as it picks the lock. Clearing roomActivated
// stops further successes, starts the board's leaving delay and lets Update watch the camera for
// the next room.
void TutorialMaster::CompleteRoom() {
    if (state >= 0 && state < static_cast<int>(locks.size()) && locks[state]) locks[state]->Unlock();
    roomActivated = false;
    UpdateTextDisplay(INST_OK);
}

// state is raised first because GoToState takes the baseline and the text from it. Zeroing
// roomCompleteTimer gives the next finished room its full delay.
void TutorialMaster::ActivateRoom() {
    ++state;
    GoToState();
    ResetCounter();
    roomCompleteTimer = 0;
    roomActivated = true;
}

// Moves the board at once, because the easing in Update stands still while paused.
void TutorialMaster::PlaceBoard(float y) {
    if (UIbillboard) UIbillboard->transform()->SetLocalPosition({0, y, BOARD_Z});
}

// A toggle: the pause input and the quit box's "no" button both come here. gamePaused is set to
// match, and Update compares the two flags to tell this pause from another one.
void TutorialMaster::PauseTutorial() {
    paused = !paused;
    GameMaster::gamePaused = paused;
    if (quitMenu) quitMenu->SetActive(paused);
    PlaceBoard(paused || !roomActivated ? BOARD_HIDDEN_Y : BOARD_SHOWN_Y);
}

void TutorialMaster::EndTutorial() {
    if (quitMenu) quitMenu->SetActive(false);
    if (OverMaster* om = OverMaster::Instance()) om->EndTutorial();
}

// A launch shows as a change of initialVel against the baseline. The squared limit 1e-10 is a
// difference of 0.00001, so a launch that repeats the baseline velocity exactly is not noticed.
bool TutorialMaster::NewLaunch() const {
    return ball && (ball->initialVel - ballOldVel).sqrMagnitude() >= NEW_LAUNCH_SQR;
}

// z is flattened to 0 to match the ball position it is measured against. Without a camera the raw
// screen position is returned.
eng::Vector3 TutorialMaster::PointerWorld() const {
    eng::Camera* cam = eng::Camera::main();
    const eng::Vector2 m = eng::Input::mousePosition();
    if (!cam) return {m.x, m.y, 0};
    eng::Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, 0});
    p.z = 0;
    return p;
}

// A success also moves the baseline on, so a second call in the same frame need not give the same
// answer. A failure leaves the baseline as it was.
bool TutorialMaster::ConditionMet() {
    if (!ball) return false;
    switch (state) {
        case ST_SWIPETOMOVE:
            if (!NewLaunch()) return false;
            ballOldVel = ball->initialVel;
            return true;
        case ST_MOVEANYDIRECTION:
            // The angle is taken from the last counted direction, not the last launch: with a
            // baseline at 0 degrees, a launch at 40 fails and changes nothing, then one at 70
            // passes.
            if (!NewLaunch() || eng::Vector3::Angle(ballOldVel, ball->initialVel) <= TURN_DEGREES) return false;
            ballOldVel = ball->initialVel;
            return true;
        case ST_DONTTOUCHEYE: {
            if (!NewLaunch()) return false;
            eng::Vector3 b = ball->transform()->position();
            b.z = 0;
            // The touch must lie more than 24 units from the ball. Update stores touchPos after
            // this test, so it is the pointer's place in an earlier frame.
            if (eng::Vector3::Distance(touchPos, b) <= MIN_DISTANCE) return false;
            ballOldVel = ball->initialVel;
            return true;
        }
        case ST_HOLDTOSTOP: {
            const eng::Vector3 p = ball->transform()->position();
            // holdTimer is the rest time gathered in earlier frames. The stop counts once the
            // pointer is released, and not at the exact place of the last counted stop.
            if (!(holdTimer > HOLD_TIME) || p == ballOldPos || PointerHeld()) return false;
            ballOldPos = p;
            return true;
        }
        default: return false;
    }
}

void TutorialMaster::Update() {
    const float dt = TimeKeeper::capDeltaTime;
    if (!paused && UIbillboard) {
        float targetY = BOARD_SHOWN_Y;
        if (!roomActivated) {
            // The OK stays up for half a second before the board starts to leave.
            if (roomCompleteTimer < BOARD_LEAVE_DELAY)
                roomCompleteTimer += dt;
            else
                targetY = BOARD_HIDDEN_Y;
        }
        eng::Transform* t = UIbillboard->transform();
        const eng::Vector3 target{0, targetY, BOARD_Z};
        // With dt 0.02 the board covers 0.2 of the way left; the clamp keeps a step longer than
        // 0.1 s from overshooting.
        t->SetLocalPosition(eng::Vector3::Lerp(t->localPosition(), target, std::clamp(BOARD_RATE * dt, 0.0f, 1.0f)));
    }

    // If the flags differ, the game was paused from elsewhere and the input is ignored here.
    if (QInput::GetPauseInputDown() && paused == GameMaster::gamePaused) PauseTutorial();
    if (paused) return;
    RefreshPromptsForDevice();

    if (roomActivated && ball) {
        if (ConditionMet()) {
            IncCounter();
            if (counter >= CRYSTAL_COUNT) CompleteRoom();
        }
    }
    // roomActivated is tested again because CompleteRoom may just have cleared it; without this a
    // lesson text could replace the OK.
    if (roomActivated && ball) {
        const bool still = ball->vel == eng::Vector3();
        switch (state) {
            case ST_HOLDTOSTOP: {
                // Resting where the last stop was counted earns nothing: the timer stands still
                // and the text asks for a move.
                const bool atOld = ball->transform()->position() == ballOldPos;
                if (still && !atOld) {
                    holdTimer += dt;
                    PlayCrystal(counter, "TutorialCrystal_Tease");
                } else if (!still) {
                    holdTimer = 0;
                    PlayCrystal(counter, "TutorialCrystal_Dark");
                }
                if (counter < CRYSTAL_COUNT) {
                    const int want = still && atOld ? INST_MOVEAGAIN : ST_HOLDTOSTOP;
                    if (curText != want) UpdateTextDisplay(want);
                }
                break;
            }
            case ST_DONTTOUCHEYE:
                if (PointerHeld()) touchPos = PointerWorld();
                break;
            case ST_SWIPETOMOVE:
                // The reminder needs a moving ball and a pointer or controller still held for more
                // than 0.5 s. Coming to rest or letting go brings the lesson text back.
                if (still || (!PointerHeld() && ball->controllerReleased)) {
                    holdTimer = 0;
                    if (curText != ST_SWIPETOMOVE) UpdateTextDisplay(ST_SWIPETOMOVE);
                } else {
                    holdTimer += dt;
                    if (holdTimer > LETGO_TIME && curText != INST_LETGO) UpdateTextDisplay(INST_LETGO);
                }
                break;
            default: break;
        }
    }

    if (!roomActivated && !GameMaster::gamePaused && state >= 0 && state < static_cast<int>(roomStartPos.size())) {
        eng::Camera* cam = eng::Camera::main();
        // The entry for the current state is where the next room begins: in room 0, the camera
        // passing x 256 starts room 1.
        if (cam && cam->transform()->position().x > roomStartPos[state]) ActivateRoom();
    }
}
