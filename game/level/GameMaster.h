#pragma once
// The running level's controller, on the object "GameMaster" of every level scene. It finds the
// level's shared objects at set-up, owns the pause flag every level object obeys and steps the
// level in a fixed order each frame:
//
//   1. pause input            2. hit-stun countdown (real time)   3. water (also paused in a rush)
//   4. unpaused only: timers, camera (scroll modes and shake), wind
//   5. camera tracking (unless the pause menu is open)             6. screen edges
//   7. after the level's end: the HUD slides away
//
// The camera only moves along x: it follows the ball inside a window of allowed positions,
// scrolls on its own, travels to a point while play is paused, or stands still.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class Camera;
class GameObject;
class TiledMap;
class Transform;
}  // namespace eng

class Ball;
class BossRushMaster;
class Heart;
class InputRecorder;
class LevelIntroAnim;
class LifeMeter;
class Meter;
class ObjectPooler;
class OverMaster;
class PauseButton;
class SFXHolder;
class TimerText;

class GameMaster : public eng::Behaviour {
public:
    // Camera modes.
    static constexpr int SCROLL_AUTO = 0;   // moves right by itself
    static constexpr int SCROLL_FREE = 1;   // follows the ball inside the current bounds
    static constexpr int SCROLL_TRACK = 2;  // travels to a point while play is paused
    static constexpr int SCROLL_SHAKE = 3;  // shakes around a moving centre
    static constexpr int SCROLL_STOP = 4;   // stands still

    // The controller's own sound sources, in this order.
    static constexpr int SOUND_WIND = 0;
    static constexpr int SOUND_EOL = 1;
    static constexpr int SOUND_TIMEWARNING = 2;
    static constexpr int SOUND_MISS = 3;
    static constexpr int SOUND_MAGMA = 4;
    static constexpr int SOUND_COUNT = 5;

    // Level-end cards, indices into the language's card sprites.
    static constexpr int LES_LEVELCLEAR = 0;
    static constexpr int LES_MISS = 1;
    static constexpr int LES_TIMEUP = 2;
    static constexpr int LES_ALLCLEAR = 3;

    static constexpr float SPEED_FOLLOW = 3.0f;
    static constexpr float SPEED_FAST = 6.0f;
    static constexpr float SPEED_TRACK = 8.0f;
    static constexpr float ACCELERATED_SCROLL_SECONDS = 1.0f;

    static constexpr float VIEW_ASPECT = 1.7777778f;     // 16 : 9
    static constexpr float HIT_STUN_TIME_SCALE = 0.05f;  // play at a twentieth of its speed
    static constexpr float SLOMO_TIME_SCALE = 0.1f;      // the developers' slow motion
    static constexpr float SHAKE_AMPLITUDE = 10.0f;      // units per second of shake left
    static constexpr float SHAKE_EDGE_MARGIN = 128.0f;   // half the 256-unit view
    static constexpr float SHAKE_RUMBLE_STRENGTH = 0.5f;
    static constexpr float TRACK_ARRIVAL_DISTANCE = 1.0f;
    static constexpr float TILE_SIZE = 16.0f;
    static constexpr float BOSS_ROOM_RIGHT_INSET = 16.0f;  // a boss room never lets the ball leave

    static constexpr float WATER_LEVEL_NONE = -64;                // the surface parked below a dry level
    static constexpr float WATER_TIDE_TIMER_START = 3.14159265f;  // a tide begins at its high point
    static constexpr float WATER_TIDE_TIMER_WRAP = 12.566371f;    // 4 pi
    static constexpr float WATER_TIDE_RATE_NORMAL = 2.25f;
    static constexpr float WATER_TIDE_RATE_HARD = 2.5f;
    static constexpr float WATER_OVERLAY_OFFSET = 144.0f;  // half the overlay's height: its top is the surface
    static constexpr float MAGMA_HEARING_HEIGHT = 100.0f;  // the magma loop fades out this far above

    static constexpr float WIND_ALTERNATING_GAIN = 3.0f;
    static constexpr float WIND_LOOP_FULL_SPEED = 100.0f;  // wind speed of a full-volume wind loop
    static constexpr float WIND_LOOP_FADE_RATE = 2.0f;
    static constexpr int LEAF_FRAME_INTERVAL = 10;
    static constexpr float LEAF_ENTRY_OFFSET = 128.0f;
    static constexpr int LEAF_START_COUNT = 10;
    static constexpr int LEAF_START_HALF_WIDTH = 256;
    static constexpr int LEAF_HALF_HEIGHT = 64;

    static constexpr float TIMER_TEXT_Y = 74.0f;
    static constexpr float TIMER_TEXT_Y_LARGE = 71.0f;

    // Tallies and the level's end.
    static constexpr int GEMS_GREEN_MAX = 3;
    static constexpr int GEMS_BLUE_MAX = 1;
    static constexpr int GEM_FACE_BLUE = 4;        // the meter's face: green + 4 x blue
    static constexpr float HEART_SPAWN_DROP = 80;  // a reward heart appears this far below the centre
    static constexpr int MISS_SORTING_ORDER = 30;  // a missed enemy above the dimmer
    static constexpr int MISS_METER_ORDER = 20;    // the gem meter above the dimmer
    static constexpr int MISS_TREASURE_ORDER = 50;
    static constexpr float MISS_TRACK_WAIT = 0.7f;  // camera travel to and from a missed enemy
    static constexpr float MISS_FLASH_TIME = 0.15f;
    static constexpr int MISS_ENEMY_FLASHES = 3;
    static constexpr int MISS_GEM_FLASHES = 5;
    static constexpr float MISS_RIGHT_END_OFFSET = 128;  // the ball waits half a view from the end
    static constexpr float MISS_TREASURE_FLY_TIME = 0.6f;
    static constexpr float MISS_TREASURE_FLY_RATE = 10;
    static constexpr float MISS_TREASURE_HOLD = 0.3f;
    static constexpr float CARD_HOLD_TIME = 0.6f;  // the level-end card stays this long
    static constexpr float SPEEDRUN_CARD_HOLD_TIME = 2;
    static constexpr float RESTART_INPUT_GRACE = 0.25f;  // input this early does not cut a restart short
    static constexpr float RESTART_MUSIC_FADE = 0.5f;
    static constexpr float HUD_SLIDE_SPEED = 50;  // units per second after the level's end
    static constexpr float PAUSE_BUTTON_HIDDEN_Y = 128;
    // The level-name show: the HUD waits off its places (the scene's) and comes back to them.
    static constexpr float INTRO_HUD_DROP = 28;           // the hearts and gems, below the screen
    static constexpr float INTRO_PAUSE_BUTTON_RISE = 96;  // the pause button, above it
    static constexpr float INTRO_TIMER_HIDDEN_Y = 160;    // the timer text, above it
    static constexpr float INTRO_DIMMER_Z = 10;
    static constexpr float INTRO_DIMMER_FADE = 0.1f;
    static constexpr float INTRO_SLIDE_SPEED = 95;

    // Timers and records.
    static constexpr float SEVERE_WARNING_TIME = 5;
    static constexpr int RUSH_SLOT_BOSS = 6;  // the boss rush's records, by difficulty
    static constexpr int RUSH_SLOT_MINIBOSS = 12;
    static constexpr int RUSH_SLOT_NOHIT = 3;       // the no-hit records follow the plain ones

    // Stops gameplay in every level object while set.
    static inline bool gamePaused = false;

    bool pauseMenuOpen = false;
    eng::Ref<SFXHolder> sfxHolder;  // "SFXHolder": the level's shared clips
    // "Ball". Its health, when it carries the ball's class, says whether it is alive.
    eng::Ref<eng::GameObject> ball;
    eng::Ref<OverMaster> om;
    eng::Ref<eng::TiledMap> map;  // "Map": only its width is read

    // Camera.
    int scrollMode = SCROLL_FREE;
    int lastScrollMode = SCROLL_FREE;
    float scrollSpeed = SPEED_FOLLOW;
    float scrollPosL = 0, scrollPosR = 0;        // the visible screen's edges, world x
    float levelBoundL = 0, levelBoundR = 0;      // the level's extent
    float currentBoundL = 0, currentBoundR = 0;  // the window the follow mode keeps the screen in
    float shakeTime = 0;                         // real seconds of shake left
    eng::Vector3 cameraTrackPos;                 // tracking target, or the shake centre
    bool cameraTracked = false;
    float screenWidthHalf = 128;
    float topOfScreen = 144;
    float acceleratedScrollTimer = 0;

    // Water: the surface's y; a tide swings it by waterTide around baseWaterLevel.
    float waterLevel = WATER_LEVEL_NONE;
    float baseWaterLevel = 0;
    float waterTide = 0;
    float waterTideRate = WATER_TIDE_RATE_NORMAL;
    float waterTideTimer = WATER_TIDE_TIMER_START;
    eng::Ref<eng::GameObject> waterObject;  // "Water": the overlay that shows the surface

    eng::Ref<ObjectPooler> op;  // the effect pools, among the controller's children

    // The level's reward hearts, inactive until spawned (scene data; the scripts follow the objects).
    std::vector<eng::Ref<eng::GameObject>> heartPool;
    std::vector<eng::Ref<Heart>> heartScriptPool;

    // An enemy as the severe exit check sees it. Every enemy registers itself at its set-up and
    // answers whether it still stands: health left, not fallen off the screen, still listed.
    struct ListedEnemy {
        eng::Ref<eng::Behaviour> enemy;
        std::function<bool()> standing;
    };
    std::vector<ListedEnemy> enemyList;
    eng::Ref<InputRecorder> ir;  // the ghost recorder

    // Level properties, set by the level's markers before the controller's set-up.
    bool exitLevelOnRightEdge = true;
    bool leafTerrain = false;
    bool windLevel = false;
    bool magmaLevel = false;
    bool hideWaterOverlay = false;
    bool waterfallLevel = false;
    bool isBossLevel = false;

    // Timers and the level's end.
    float levelTimer = 0;
    float severeTimer = 0;
    float severeTime = 0;
    eng::Ref<eng::GameObject> pauseDimmer;
    int gotTreasure = -1;
    int gemCountG = 0;
    int gemCountB = 0;

    // HUD.
    eng::Ref<LifeMeter> lifeMeter;
    eng::Ref<Meter> gemMeter;                 // may be absent
    eng::Ref<eng::GameObject> bossLifeMeter;  // may be absent
    eng::Ref<PauseButton> pauseButton;

    // Wind, in units per second; positive blows right.
    float windVel = 0;
    float windVelMax = 0;
    float windEffectYPos = 0;  // shared by the wind trail effects
    bool bidirectionalWind = false;
    float windTimer = 0;

    std::vector<eng::Ref<eng::AudioSource>> sounds;
    bool levelEnded = false;
    eng::Ref<eng::GameObject> pauseBox;        // scene data; shown and reset by the pause menu
    eng::Ref<eng::GameObject> endLevelBox;     // scene data: the results box
    eng::Ref<eng::GameObject> levelClearText;  // scene data: the level-end card, a sliding box
    eng::Ref<LevelIntroAnim> levelIntroAnim;   // scene data: the title card of a first visit
    bool showingLevelName = false;
    // A severe miss show has begun: from then on the level ends only by the ball's death and
    // the restart, never by a pickup or the exit.
    bool showingMiss = false;
    eng::Ref<TimerText> timerText;              // scene data
    eng::Ref<TimerText> timerSplitText;         // scene data
    eng::Ref<TimerText> severeTimerText;        // scene data
    eng::Ref<eng::GameObject> treasureInLevel;  // the level's treasure registers itself here
    // Told by the rush controller: leaving the rush has something to unlock.
    bool rushUnlockedSomething = false;
    bool hideTimerText = false;
    bool tutorial = false;
    bool inBossRush = false;
    eng::Ref<BossRushMaster> brm;  // "BossRushMaster": the rush's controller, in a rush only
    bool noHitBossRush = false;
    bool speedrunEnded = false;
    bool pauseTimer = false;
    float hitStunTimer = 0;
    bool slomo = false;
    float timerTextDestY = TIMER_TEXT_Y;

    ~GameMaster() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Pause and hit-stun ---
    // Slows play to a twentieth for t real seconds; a shorter request never cuts a stun short,
    // 0 ends it at once.
    void SetHitStun(float t);
    // Shakes the camera for at least t real seconds, with a rumble.
    void ShakeScreen(float t);
    // Opens the pause menu, or closes it when play is paused.
    void PauseGame();
    // Opens the pause menu when the player may pause now.
    void TryPause();
    void PauseGameplay(bool pause);
    // Called when the scene's opening wipe has finished.
    void UnpauseAtLevelStart();
    void SetPauseButtonClickable(bool setting);
    bool PauseButtonClickable() const;
    // The application is being suspended (true) or resumed (false).
    void OnApplicationPause(bool suspending);
    // A pad went away: logged as "name id family", then the pause menu opens when it may.
    void OnControllerDisconnected(const std::string& description);

    // --- Camera ---
    void StopScrollOnTileBorder(int whichSide);
    void StopScroll();
    void StartScroll();
    void FreeScroll();
    void FreeScrollOneSide(int side);
    void ExpandScroll(float amount);
    void TrackToPos(float pos);
    void SpeedUpScroll();
    void AbortScrollAcceleration();
    void HandleScrolling();
    void HandleTracking();

    // --- Water and wind ---
    // Turns still water into a tide between the current level and highTide, once there is water.
    eng::Routine SetWaterTide(float highTide);
    // Floods (level > 0) or drains (level <= 0) at once.
    void SetWaterLevel(float level);
    // The water step: the tide, the overlay and the magma loop's volume.
    void SetWaterPos();
    void HandleWind();

    // --- Tallies and the level's end (GameMasterLevelEnd.cpp) ---
    // Counts a gem: at most three green and one blue per level.
    void GetGem(bool isBlue);
    void GetTreasure(int which);
    // A reward heart below the camera's centre.
    void SpawnHeart();
    void UpdateLifeMeter(int health);
    // Called by every enemy at its set-up; standing says whether it still counts as unbeaten.
    void AddToEnemyList(eng::Behaviour* enemy, std::function<bool()> standing);
    // The severe exit check: true keeps the ball in the level (something was missed) and starts
    // the show that points at it; the show ends with the ball's death.
    bool CheckForCollection();
    void EndLevel();
    // The final level's end: on to the cast roll.
    void EndGame();
    // The results box's way out: the map, the title after a speedrun, or out of a rush.
    void BackToMapOrMenu();
    // Waits delay seconds (cut short by input after a moment), then restarts the level.
    eng::Routine RestartLevel(float delay);
    // The title card of a first visit, with the HUD out of the way.
    eng::Routine ShowLevelName();
    eng::Routine ShowMissedEnemy(int which);
    eng::Routine ShowMissedGem();
    eng::Routine ShowMissedTreasure();
    eng::Routine EndShowMiss();
    eng::Routine ShowTimeUp();
    eng::Routine EndLevelRoutine();
    void StartShowMiss();
    // The HUD slides away once the level has ended.
    void HideUI();

    // --- Timers and records (GameMasterTimers.cpp) ---
    // The level and speedrun clocks and the severe countdown.
    void UpdateTimers();
    void UpdateTimerText();
    void PauseTimer(bool pause) { pauseTimer = pause; }
    void HideTimerText(bool hide) { hideTimerText = hide; }
    // Makes this level a rush stage.
    void InitBossRush();
    // The rush's record slot: by rush and difficulty, the no-hit records three further on.
    int BossRushSlot() const;
    void SaveBossRushTime();
    // The ghost's save slot for this run: true for the second.
    bool UseSecondSaveSlotForGhost() const;
    // At a clear: stores the results, saves the ghost when faster and shows the split.
    void SaveLevelDataAndShowSplitTime();
    eng::Routine EndSpeedrun();

    // The ball's health has not run out (a ball without its class counts as alive).
    bool BallAlive() const;
    Ball* BallScript() const;
    float BallX() const;
    float BallY() const;

private:
    eng::Camera* MainCamera() const;
    eng::Transform* CameraTransform() const;
    eng::AudioSource* Sound(int which) const;
    void FindSharedObjects();
    void PlaceWaterOverlay();
    void ShowPauseDimmer(bool show);
    void ShakeStep();
    // Eases x toward the ball and holds the screen inside the current window.
    float FollowX(float x) const;
    void RefreshScrollPos();
    // One leaf through the effect pools, when the level has them.
    void SpawnLeaf(eng::Vector3 pos);
    // Calls a by-name operation on the first behaviour of go that registers it.
    static bool CallOn(eng::GameObject* go, const std::string& method);
    void DropListeners();
    // The timer texts and the ghost at the first frame.
    void StartTimers();
    bool Severe() const;
    bool InSpeedrun() const;
    bool TimerShown() const;
    bool MiniRush() const;
    // The level-end card shows picture which and slides in.
    void ShowCard(int which);
    void HideCard();
    // The pause dimmer, detached from the camera where it stands, shown.
    void ShowDetachedDimmer();
    // A sprite drawn above the pause dimmer for a show.
    static void RaiseSprite(eng::GameObject* go, int order);
    void ShowSplit(float runTime, float compareTime, const std::string& suffix);
    std::string Localized(const std::string& key) const;

    int focusListener = 0;
    int padListener = 0;
    bool timeUpShown = false;
    // The clocks summed in double: a float sum of 1/60 steps loses time over a long level.
    double levelClock = 0;
    double speedrunClock = 0;
};
