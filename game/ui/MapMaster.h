#pragma once
// The world map's controller (scene 2): six world screens side by side, a node per level, the
// level name and the info box, the unlock cascade of the levels earned since the last visit, the
// knight scene when a new world opens, a new game's first-visit sequence, the severe rules card,
// the box that asks before leaving, and swiping between worlds. Keys and pads move the cursor
// from node to node and enter the selected level.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextMesh;
class AudioSource;
}  // namespace eng

class BackToTitleButton;
class BallCursor;
class ButtonMaster;
class LevelButton;
class MapArrowButton;
class MessageText;
class Meter;
class OverMaster;
class TimerText;

class MapMaster : public eng::Behaviour {
public:
    static constexpr float SCREEN_WIDTH = 256;
    static constexpr float CAMERA_Y = 72, CAMERA_Z = -10;
    static constexpr float CAMERA_EASE = 6;
    static constexpr float BOX_CYCLE_SECONDS = 3;
    static constexpr float CASCADE_FIRST_DELAY = 0.1f;
    static constexpr float CASCADE_STEP = 0.2f, CASCADE_STEP_SPEEDRUN = 0.01f;
    static constexpr int NO_TREASURE = -1;

    // Scene data.
    eng::Ref<eng::TextMesh> levelNameText, levelNameTextShadow;
    eng::Ref<Meter> gemMeter;
    eng::Ref<BallCursor> ballCursor;
    eng::Ref<OverMaster> om;
    eng::Ref<ButtonMaster> buttm;
    std::vector<eng::Ref<eng::AudioSource>> sounds;  // 0 the rules card's closing sound
    eng::Ref<TimerText> timerTextAny, timerTextHundo;
    eng::Ref<eng::GameObject> viesPerdues;
    eng::Ref<eng::GameObject> confirmQuit;
    eng::Ref<MessageText> confirmQuitText;
    eng::Ref<BackToTitleButton> backButton;
    std::vector<eng::Ref<LevelButton>> levelButtons;        // in level order
    std::vector<eng::Ref<MapArrowButton>> mapArrowButtons;  // world n: left 2n - 1, right 2n
    eng::Ref<eng::GameObject> treasureIcon;
    std::vector<std::string> treasureSprites;  // by treasure number
    eng::Ref<eng::GameObject> gemMeterHighlight, tutorialHand, severeRules, bgBlocker, knight;
    std::vector<eng::Ref<eng::SpriteRenderer>> mapSprites;  // the picture of each world

    int selectedLevel = -1;
    int currentWorld = 0;
    eng::Vector3 cameraDest;
    std::array<int, 53> containsTreasure{};

    bool showingWorldMapText = false, showingKnightScene = false, showingGameStart = false;
    bool showingSevereRules = false;
    // The map's own hold on the interface, over the scene loader's (see LockUI).
    bool lockingUI = false;
    int displayBoxContents = 0;
    float displayBoxCycleTimer = BOX_CYCLE_SECONDS;
    bool rotateDisplayBox = false;
    float touchPosX = 0;
    bool touchStarted = false, cancelSwipe = false;
    float touchThreshold = 25;
    bool confirmQuitShown = false;
    std::string confirmQuitMessage;  // the dictionary key the box shows

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SelectLevel(int whichLevel);
    void SetLevelName();
    static std::string TimeToString(float t);
    void UpdateGemMeter();
    void CycleDisplayBoxContents();
    void SwitchWorld(int direction);
    // Shows or hides the leave box; while it shows, game time stands still.
    void ShowConfirmQuit(bool show, bool inSpeedrun);
    void ShowLevelName(bool show);
    void CancelSwipe();
    void GoToLevel();
    void InitLevelButtons();
    void InitTreasure(int difficulty);
    void CueUnlocking();
    void CheckForSwipe();

    // The wipe that revealed the map has finished and no scene change is under way.
    bool MapRevealed() const;
    // Whether the map's controls may act now.
    bool InterfaceEnabled() const;
    // The level records the box shows.
    static int WorldOfScreenX(float x) { return static_cast<int>(x / SCREEN_WIDTH); }
    static eng::Vector3 WorldCameraPos(int world) {
        return {SCREEN_WIDTH * static_cast<float>(world) + SCREEN_WIDTH / 2, CAMERA_Y, CAMERA_Z};
    }

    eng::Routine LockUI(float timer);
    eng::Routine DisplayKnightTease(float waitTime);
    eng::Routine DisplayNewGameStuff();
    eng::Routine FlyInUIElements();
    eng::Routine DisplayWorldMapText();
    eng::Routine DisplayButtonHelper();
    eng::Routine DisplaySevereRules();

private:
    bool BossLevel(int level) const;
    void SetTextColor(float grey);
    void MoveBetweenNodes();
    void OnFocus(bool focused);
    int focusListener = -1;
};
