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

class LifeMeter;
class Meter;
class ObjectPooler;
class OverMaster;
class PauseButton;
class SFXHolder;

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
    static constexpr float WATER_OVERLAY_OFFSET = 144.0f;  // the overlay hangs this far below the surface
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

    // Stops gameplay in every level object while set.
    static inline bool gamePaused = false;

    bool pauseMenuOpen = false;
    eng::Ref<SFXHolder> sfxHolder;  // "SFXHolder": the level's shared clips
    // "Ball". The ball's own class reads its health; until it exists the ball counts as alive.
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
    eng::Ref<eng::GameObject> pauseBox;  // scene data; shown and reset by the pause menu
    bool showingLevelName = false;
    bool hideTimerText = false;
    bool tutorial = false;
    bool inBossRush = false;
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

    // The level timer; the records and the severe countdown build on it.
    void UpdateTimers();

    // --- Tallies and the level's end (GameMasterLevelEnd.cpp) ---
    // Counts a gem: at most three green and one blue per level.
    void GetGem(bool isBlue);
    void GetTreasure(int which);
    // A reward heart below the camera's centre.
    void SpawnHeart();
    void UpdateLifeMeter(int health);
    // The severe exit check: true keeps the ball in the level (something was missed).
    bool CheckForCollection();
    void EndLevel();
    // Waits delay seconds, then restarts the level.
    eng::Routine RestartLevel(float delay);

    // The ball's health has not run out. The ball's own class will answer this.
    bool BallAlive() const;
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

    int focusListener = 0;
    int padListener = 0;
};
