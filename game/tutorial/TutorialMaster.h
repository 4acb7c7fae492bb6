#pragma once
// The movement tutorial (scene 3): four rooms in a row, one lesson each. Three successes light
// the room's three crystals and open its door; the next lesson starts when the camera reaches
// the next room. The board with the instruction and the crystals follows the camera. The pause
// input opens the quit box here instead of the level's pause menu.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/QInput.h"

namespace eng {
class Animator;
class AudioSource;
class GameObject;
class TextMesh;
}  // namespace eng
class Ball;
class GameMaster;
class LockTutorial;
class LocalizationMaster;

class TutorialMaster : public eng::Behaviour {
public:
    static constexpr int ST_SWIPETOMOVE = 0;
    static constexpr int ST_MOVEANYDIRECTION = 1;
    static constexpr int ST_DONTTOUCHEYE = 2;
    static constexpr int ST_HOLDTOSTOP = 3;
    static constexpr int INST_LETGO = 4;
    static constexpr int INST_MOVEAGAIN = 5;
    static constexpr int INST_OK = 6;
    static constexpr int SOUND_CHIME = 0;
    static constexpr int INSTRUCTION_COUNT = 7;
    static constexpr int CRYSTAL_COUNT = 3;
    static constexpr float MIN_DISTANCE = 24.0f;
    static constexpr float HOLD_TIME = 0.1f;
    static constexpr float LETGO_TIME = 0.5f;      // room 0: finger still down after a launch
    static constexpr float BOARD_LEAVE_DELAY = 0.5f;
    static constexpr float BOARD_RATE = 10;
    static constexpr float BOARD_SHOWN_Y = 56;
    static constexpr float BOARD_HIDDEN_Y = 112;
    static constexpr float BOARD_Z = 10;
    static constexpr float TURN_DEGREES = 60;
    static constexpr float NEW_LAUNCH_SQR = 1e-10f;

    // Scene data.
    std::vector<eng::Ref<LockTutorial>> locks;
    std::vector<eng::Ref<eng::TextMesh>> text;      // the instruction and its shadow
    std::vector<eng::Ref<eng::Animator>> crystals;  // the room's three success crystals
    eng::Ref<eng::GameObject> UIbillboard;
    eng::Ref<eng::GameObject> quitMenu;

    eng::Ref<Ball> ball;
    eng::Ref<GameMaster> gm;
    eng::Ref<LocalizationMaster> lm;
    std::vector<eng::Ref<eng::AudioSource>> sounds;

    int state = ST_SWIPETOMOVE;
    int counter = 0;
    bool roomActivated = true;
    float roomCompleteTimer = 0;
    float holdTimer = 0;
    eng::Vector3 ballOldVel, ballOldPos, touchPos;
    std::array<float, 7> roomStartPos{256, 784, 1296, 1808, 0, 0, 0};
    std::array<std::string, INSTRUCTION_COUNT> instructionText{};
    int curText = -1;
    // The device whose prompts the board shows; the text changes when the player switches.
    QInput::InputType shownInput = QInput::InputType::None;
    bool shownKeyboard = false;
    int shownLang = -1;  // the language the board's text and font are in
    bool paused = false;

    void Start() override;
    void Update() override;

    void GoToState();
    void UpdateTextDisplay(int value);
    void IncCounter();
    void ResetCounter();
    void CompleteRoom();
    void ActivateRoom();
    void PauseTutorial();
    void EndTutorial();
    bool ConditionMet();

    // The translation key of instruction `index` for a device; the touch keys are the base table.
    static std::string InstructionKey(int index, QInput::InputType device, bool keyboard);
    // A pad that never reported itself reads as the keyboard.
    static bool KeyboardIsSteering();

private:
    bool NewLaunch() const;
    void PlayCrystal(int which, const char* stateName);
    void PlaceBoard(float y);
    void RefreshPromptsForDevice();
    eng::Vector3 PointerWorld() const;
};
