#pragma once
// The controls of the world map: the level nodes, the arrows between worlds, the info-box
// button, the back button and the two buttons of the leave box.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/Button.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

class BallCursor;
class MapMaster;

// A map control that opens with a burst.
class UnlockableMapButton : public Button {
public:
    static constexpr float BURST_SECONDS = 0.3f;
    eng::Ref<eng::GameObject> explosionAnim;                // the first child: the burst
    std::vector<eng::Ref<eng::GameObject>> attachedButtons;  // arrows that open with this node
    std::vector<eng::Ref<eng::AudioSource>> sounds;         // 0 the burst

    void Start() override;
    virtual void UpdateState() {}
    virtual void GoToNextState() {}
    eng::Routine Unlock(float unlockDelay);
};

class LevelButton : public UnlockableMapButton {
public:
    static constexpr int ST_LOCKED = 0, ST_RED = 1, ST_GREEN = 2;
    static constexpr float CURSOR_DROP = 12;           // the cursor rests this far below a node
    static constexpr float NEW_GAME_CURSOR_LEFT = 100;  // a new game's cursor rolls in from here

    int state = 0;
    int whichLevel = 0;
    int nextLevel = 0;
    int world = 0;
    eng::Ref<BallCursor> ballCursor;
    bool currentlySelected = false, releasingBall = false;
    eng::Ref<MapMaster> mapm;

    void Start() override;
    void UpdateState() override;
    void GoToNextState() override;
    void DoFunction() override;
    void FrameStep() override;
    void UpdateAnim();
    void GetSelected();
    eng::Vector3 CursorSpot() const;

private:
    eng::Routine ReleaseBall();
    const char* shownAnim = nullptr;
};

class MapArrowButton : public UnlockableMapButton {
public:
    static constexpr int ST_LOCKED = 0, ST_UNLOCKED = 1;
    int state = 0;
    int direction = 1;
    int nextLevel = 0;
    int unlockLevel = 0;
    int world = 0;
    eng::Ref<BallCursor> ballCursor;
    eng::Vector3 basePos;
    eng::Ref<MapMaster> mapm;

    void Start() override;
    void UpdateState() override;
    void DoFunction() override;
    void FrameStep() override;
    void CallFromSwipe() { DoFunction(); }
};

class DisplayCyclerButton : public Button {
public:
    eng::Ref<MapMaster> mapm;
    void Start() override;
    void DoFunction() override;
    void FrameStep() override;
};

class BackToTitleButton : public Button {
public:
    eng::Ref<MapMaster> mapm;
    void Start() override;
    void DoFunction() override;
    void GetClicked() override;
    void ShowSelf(bool show);
};

class ConfirmQuitSpeedrunNoButton : public Button {
public:
    eng::Ref<MapMaster> mapm;
    void Start() override;
    void DoFunction() override;
};

class ConfirmQuitSpeedrunYesButton : public Button {
public:
    eng::Ref<MapMaster> mapm;
    void Start() override;
    void DoFunction() override;
};
