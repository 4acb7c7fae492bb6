/*
 * Runs a level: it wires up the scene's shared objects, then drives pause, camera, water, wind and
 * hit-stun. Awake measures the view, finds the objects, derives the level bounds and registers two
 * listeners; Start then prepares water, wind and magma. Update takes input and hit-stun first,
 * then water, then scrolling and wind while play is not paused, then tracking, and recomputes the
 * view edges after the camera has moved. scrollMode decides what moves the camera, and a shake
 * hands back through lastScrollMode. gamePaused stops play, while pauseMenuOpen marks the menu, so
 * tracking can run during its own pause.
 */
#include "game/level/GameMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "game/level/InputRecorder.h"
#include "game/level/ObjectPooler.h"
#include "game/level/QInput.h"
#include "game/level/RumbleMaster.h"
#include "game/level/SFXHolder.h"
#include "game/level/TileLayerRenderer.h"
#include "game/state/DevMode.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/EndLevelBox.h"
#include "game/ui/LevelIntroAnim.h"
#include "game/ui/LifeMeter.h"
#include "game/ui/Meter.h"
#include "game/ui/PauseButton.h"
#include "game/ui/TimerText.h"
#include "game/world/Ball.h"
#include "game/world/Heart.h"

using eng::GameObject;
using eng::Time;
using eng::Vector3;
using eng::Mathf::Clamp;

GLANCE_COMPONENT(GameMaster, eng::Behaviour) {
    r.Field("waterLevel", &GameMaster::waterLevel)
        .Field("exitLevelOnRightEdge", &GameMaster::exitLevelOnRightEdge)
        .Field("leafTerrain", &GameMaster::leafTerrain)
        .Field("windLevel", &GameMaster::windLevel)
        .Field("magmaLevel", &GameMaster::magmaLevel)
        .Field("hideWaterOverlay", &GameMaster::hideWaterOverlay)
        .Field("waterfallLevel", &GameMaster::waterfallLevel)
        .Field("windVel", &GameMaster::windVel)
        .Field("windVelMax", &GameMaster::windVelMax)
        .Field("bidirectionalWind", &GameMaster::bidirectionalWind)
        .Field("pauseBox", &GameMaster::pauseBox)
        .Field("tutorial", &GameMaster::tutorial)
        .Field("heartPool", &GameMaster::heartPool)
        .Field("ir", &GameMaster::ir)
        .Field("endLevelBox", &GameMaster::endLevelBox)
        .Field("levelClearText", &GameMaster::levelClearText)
        .Field("levelIntroAnim", &GameMaster::levelIntroAnim)
        .Field("timerText", &GameMaster::timerText)
        .Field("timerSplitText", &GameMaster::timerSplitText)
        .Field("severeTimerText", &GameMaster::severeTimerText)
        .Field("hideTimerText", &GameMaster::hideTimerText)
        .Method("UnpauseAtLevelStart", &GameMaster::UnpauseAtLevelStart)
        .Method("PauseGame", &GameMaster::PauseGame)
        .Method("TryPause", &GameMaster::TryPause)
        .Method("StopScroll", &GameMaster::StopScroll)
        .Method("StartScroll", &GameMaster::StartScroll)
        .Method("FreeScroll", &GameMaster::FreeScroll)
        .Method("SpeedUpScroll", &GameMaster::SpeedUpScroll)
        .Method("AbortScrollAcceleration", &GameMaster::AbortScrollAcceleration)
        .Method("SpawnHeart", &GameMaster::SpawnHeart)
        .Method("EndLevel", &GameMaster::EndLevel)
        .Method("EndGame", &GameMaster::EndGame)
        .Method("BackToMapOrMenu", &GameMaster::BackToMapOrMenu)
        .Method("InitBossRush", &GameMaster::InitBossRush)
        .Method("SaveLevelDataAndShowSplitTime", &GameMaster::SaveLevelDataAndShowSplitTime)
        .RoutineMethod("EndSpeedrun", &GameMaster::EndSpeedrun)
        .RoutineMethod("ShowLevelName", &GameMaster::ShowLevelName);
}

namespace {

template <class T>
T* ComponentOf(const char* objectName) {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

// Scene data left unset is looked for by name, inactive objects included.
GameObject* FindIncludingInactive(const char* objectName) {
    std::vector<GameObject*> all = GameObject::FindAll(objectName, true);
    return all.empty() ? nullptr : all.front();
}

// A reference already set in the scene data wins. If the first object of that name has no T, the
// field stays null, so users of these fields test them.
template <class T>
void FillFromScene(eng::Ref<T>& field, const char* objectName) {
    if (field) return;
    if (GameObject* go = FindIncludingInactive(objectName)) field = go->GetComponent<T>();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void GameMaster::Awake() {
    eng::Cursor::SetConfined(true);

    // The camera begins by following the ball. lastScrollMode gets a valid value too, because a
    // shake or a tracking move returns to it.
    scrollSpeed = SPEED_FOLLOW;
    cameraTracked = false;
    scrollMode = lastScrollMode = SCROLL_FREE;
    // Play stays paused until the opening screen wipe has gone.
    gamePaused = true;

    float half = eng::Camera::CAMERA_DEFAULT_SIZE;
    if (eng::Camera* cam = MainCamera()) half = cam->orthographicSize;
    screenWidthHalf = half * VIEW_ASPECT;
    topOfScreen = 2 * half;

    // Must come before the rest of the set-up: the water overlay, difficulty, life meter and map
    // width below all read what it finds.
    FindSharedObjects();
    if (waterLevel > 0 && !hideWaterOverlay) PlaceWaterOverlay();
    for (auto& s : sounds)
        if (s) s->SetOutputAudioMixerGroup("SFX");

    // Without an OverMaster the level plays at normal difficulty.
    int dif = om ? om->currentDifficulty : OverMaster::DIF_NORMAL;
    if (dif <= OverMaster::DIF_NORMAL) {
        waterTideRate = WATER_TIDE_RATE_NORMAL;
    } else {
        waterTideRate = WATER_TIDE_RATE_HARD;
        // A single heart is never shown.
        if (dif == OverMaster::DIF_SEVERE && lifeMeter) lifeMeter->Hide();
    }

    levelBoundL = currentBoundL = 0;
    // The map's width in world units: 64 tiles of 16 make 1024. Without a map it is 0.
    levelBoundR = map ? static_cast<float>(map->width * map->tileWidth) : 0;
    // A level that does not end at its right edge has its bound moved in by the inset, which keeps
    // the camera short of the map's end.
    if (!exitLevelOnRightEdge) levelBoundR -= BOSS_ROOM_RIGHT_INSET;
    currentBoundR = levelBoundR;

    levelTimer = 0;
    if (inBossRush) {
        pauseTimer = true;
        if (op) op->GenerateWaterStuff();
    } else if (om && OverMaster::IsLevel(om->currentLevel)) {
        // The IsLevel test guards the array index, since currentLevel can be negative.
        severeTime = om->severeTimes[om->currentLevel];
    }

    // A level opened straight from a new game counts as the first level.
    if (om && om->currentLevel < 0) {
        om->currentLevel = 0;
    } else if (om && OverMaster::IsLevel(om->currentLevel) && !om->levelStates[om->currentLevel].haveVisited &&
               !om->inSpeedrun && !inBossRush && levelIntroAnim) {
        // Without a title card in the scene there is nothing to wait for.
        StartRoutine(ShowLevelName());
    }

    timerTextDestY = (om && om->lm && om->lm->LargeTimer()) ? TIMER_TEXT_Y_LARGE : TIMER_TEXT_Y;
    // The split keeps its place under the timer when the timer moves for a language.
    if (timerText) {
        // The split moves first because the shift is measured from the timer's old height: with
        // the timer going from 60 to 50, a split at 50 goes to 40. Setting the timer first would
        // make the shift zero.
        if (timerSplitText) timerSplitText->cameraRelativePos.y += timerTextDestY - timerText->cameraRelativePos.y;
        timerText->cameraRelativePos.y = timerTextDestY;
    }

    // Both listeners capture this, so their ids are kept for DropListeners to remove them before
    // the object is gone.
    padListener = eng::Gamepad::AddConnectionListener([this](eng::Gamepad& pad, bool connected) {
        if (!connected) OnControllerDisconnected(QInput::ControllerDescription(pad));
    });
    // The engine reports focus gained, the handler expects suspension, hence the negation.
    focusListener = eng::System::AddFocusListener([this](bool focused) { OnApplicationPause(!focused); });
}

void GameMaster::FindSharedObjects() {
    // Logs a missing object but still returns null. The level carries on without it, which is why
    // users of these references check them first.
    auto required = [](const char* name) {
        GameObject* go = GameObject::Find(name);
        if (!go) eng::Log::Error("GameMaster: the level has no '" + std::string(name) + "' object");
        return go;
    };
    ball = required("Ball");
    if (GameObject* go = required("Map")) {
        map = go->GetComponent<eng::TiledMap>();
        TileLayerRenderer::AttachAll(go);
    }
    if (GameObject* go = required("SFXHolder")) sfxHolder = go->GetComponent<SFXHolder>();
    waterObject = required("Water");
    if (GameObject* go = required("PauseButton")) {
        pauseButton = go->GetComponent<PauseButton>();
        if (pauseButton) pauseDimmer = pauseButton->pauseDimmer;
    }
    bossLifeMeter = GameObject::Find("BossLifeMeter");
    op = GetComponentInChildren<ObjectPooler>(true);
    // Sound() picks from this list by index, so the order of the audio sources on this object has
    // to match the SOUND_ constants.
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    if (GameObject* go = required("LifeMeter")) lifeMeter = go->GetComponent<LifeMeter>();
    gemMeter = ComponentOf<Meter>("GemMeter");

    if (GameObject* go = GameObject::Find("OverMaster")) {
        om = go->GetComponent<OverMaster>();
        if (om && OverMaster::IsLevel(om->currentLevel)) isBossLevel = om->isBoss[om->currentLevel];
    }

    // From here on, references set in the scene data are kept and just the empty ones are searched
    // for, inactive objects included, as these boxes and texts may start hidden.
    if (!endLevelBox)
        if (EndLevelBox* box = GameObject::FindObjectOfType<EndLevelBox>(true)) endLevelBox = box->gameObject();
    if (!levelClearText) levelClearText = FindIncludingInactive("LevelClearText");
    if (!levelIntroAnim) levelIntroAnim = GameObject::FindObjectOfType<LevelIntroAnim>(true);
    if (!ir) ir = GameObject::FindObjectOfType<InputRecorder>(true);
    FillFromScene(timerText, "TimerText");
    FillFromScene(timerSplitText, "TimerSplitText");
    FillFromScene(severeTimerText, "SevereTimerText");
    if (heartPool.empty())
        for (Heart* h : GameObject::FindObjectsOfType<Heart>(true))
            if (h->pooled) heartPool.emplace_back(h->gameObject());
    heartScriptPool.clear();
    // Kept parallel to heartPool: an empty entry adds a null here, so the same index means the
    // same heart in both lists.
    for (auto& go : heartPool) heartScriptPool.emplace_back(go ? go->GetComponent<Heart>() : nullptr);
}

void GameMaster::Start() {
    // Random choices differ between attempts at the same level.
    eng::Random::InitState(static_cast<uint64_t>(std::max(0.0, Time::realtimeSinceStartup)));

    // Two cases share the hidden object: no water at all, where the level becomes
    // WATER_LEVEL_NONE, and water without an overlay, where waterLevel keeps its value and still
    // counts as a surface.
    if (waterLevel <= 0 || hideWaterOverlay) {
        if (waterObject) waterObject->SetActive(false);
        if (waterLevel <= 0) waterLevel = WATER_LEVEL_NONE;
    } else if (waterObject) {
        waterObject->SetActive(true);
    }
    StartTimers();

    if (windLevel) {
        if (leafTerrain) {
            Vector3 cam = CameraTransform() ? CameraTransform()->position() : Vector3{};
            // Scatters leaves over the area around the camera so the air is not empty at first;
            // later ones enter from the upwind side in HandleWind.
            for (int i = 0; i < LEAF_START_COUNT; ++i) {
                float x = cam.x + static_cast<float>(eng::Random::Range(-LEAF_START_HALF_WIDTH, LEAF_START_HALF_WIDTH));
                float y = cam.y + static_cast<float>(eng::Random::Range(-LEAF_HALF_HEIGHT, LEAF_HALF_HEIGHT));
                SpawnLeaf({x, y, 0});
            }
        }
        if (eng::AudioSource* s = Sound(SOUND_WIND)) s->Play();
    }
    if (magmaLevel)
        if (eng::AudioSource* s = Sound(SOUND_MAGMA)) s->Play();
    if (tutorial) SetPauseButtonClickable(false);
}

// A world torn down skips OnDestroy; the listeners must not outlive the controller either way.
GameMaster::~GameMaster() { DropListeners(); }

// Zero means no listener. Resetting the ids makes a second call harmless, which happens when
// OnDestroy is followed by the destructor.
void GameMaster::DropListeners() {
    if (padListener) eng::Gamepad::RemoveConnectionListener(padListener);
    if (focusListener) eng::System::RemoveFocusListener(focusListener);
    padListener = focusListener = 0;
}

void GameMaster::OnDestroy() {
    DropListeners();
    // Hit-stun must not outlive its level.
    if (hitStunTimer > 0 || slomo) Time::timeScale = 1;
}

// ---------------------------------------------------------------- the frame

void GameMaster::Update() {
    if (QInput::GetPauseInputDown() && pauseButton && pauseButton->clickable) pauseButton->DoClick();
    if (DevMode::On() && eng::Input::GetKeyDown(SDLK_SPACE)) PauseGame();
    if (DevMode::On() && eng::Input::GetKeyDown(SDLK_e)) EndLevel();

    // Counted in unscaled time, because the stun itself slows the scaled clock. It runs down
    // during a pause as well.
    if (hitStunTimer > 0) {
        hitStunTimer -= Time::unscaledDeltaTime;
        if (hitStunTimer <= 0) Time::timeScale = 1;
    }

    // A rush floods on through its own pauses.
    if (!gamePaused || inBossRush) SetWaterPos();

    if (!gamePaused) {
        if (DevMode::On() && eng::Input::GetKeyDown(SDLK_o)) {
            slomo = !slomo;
            Time::timeScale = slomo ? SLOMO_TIME_SCALE : 1;
        }
        // The clock stops at the end of the level and when the ball has died, although scrolling
        // and wind go on.
        if (!levelEnded && BallAlive()) UpdateTimers();
        HandleScrolling();
        HandleWind();
    }

    // Tracking runs during its own pause, but waits while the pause menu is open.
    if (!pauseMenuOpen) HandleTracking();
    // Comes after scrolling and tracking, so the view edges match where the camera ended up this
    // frame.
    RefreshScrollPos();
    if (levelEnded) HideUI();
}

// ---------------------------------------------------------------- pause and hit-stun

void GameMaster::SetHitStun(float t) {
    // Slow motion owns the time scale while it is on; a stun would end by setting it back to 1.
    if (slomo) return;
    if (t != 0) {
        // A longer request wins; a shorter one never cuts a running stun short.
        hitStunTimer = std::max(hitStunTimer, t);
        Time::timeScale = HIT_STUN_TIME_SCALE;
    } else {
        // A request of 0 cancels a running stun at once.
        Time::timeScale = 1;
        hitStunTimer = 0;
    }
}

void GameMaster::ShakeScreen(float t) {
    if (om && om->rm) om->rm->Rumble(SHAKE_RUMBLE_STRENGTH, t, RumbleMaster::RumblePattern::InOut);
    // The mode is saved on the first shake only. Saving it again during a shake would store
    // SCROLL_SHAKE as the mode to return to, and the camera would never leave it.
    if (scrollMode != SCROLL_SHAKE) {
        lastScrollMode = scrollMode;
        scrollMode = SCROLL_SHAKE;
        if (eng::Transform* cam = CameraTransform()) cameraTrackPos = cam->position();
    }
    // Overlapping shakes do not add up: 0.3 s left and a request for 0.5 s give 0.5 s.
    shakeTime = std::max(shakeTime, t);
}

// A toggle: called while play is paused, for whatever reason, it resumes. Callers that only want
// to pause go through TryPause, which checks first.
void GameMaster::PauseGame() {
    if (gamePaused) {
        gamePaused = false;
        pauseMenuOpen = false;
        if (pauseBox) CallOn(pauseBox, "LeaveAndDeactivate");
        return;
    }
    // Both loops come back by themselves once play resumes.
    if (eng::AudioSource* s = Sound(SOUND_MAGMA)) s->SetVolume(0);
    if (eng::AudioSource* s = Sound(SOUND_WIND)) s->SetVolume(0);
    pauseMenuOpen = true;
    gamePaused = true;
    if (pauseBox) {
        pauseBox->SetActive(true);
        CallOn(pauseBox, "Reset");
    }
}

void GameMaster::TryPause() {
    // The gamePaused test matters most, since PauseGame would otherwise resume. The others refuse
    // a pause when the button is locked, the level is over or a tutorial runs.
    if (gamePaused || !PauseButtonClickable() || levelEnded || tutorial) return;
    PauseGame();
    ShowPauseDimmer(true);
}

// Stops play without opening the menu. pauseMenuOpen stays as it was, so a camera move in progress
// is not held up by this.
void GameMaster::PauseGameplay(bool pause) {
    gamePaused = pause;
    ShowPauseDimmer(gamePaused);
}

void GameMaster::UnpauseAtLevelStart() {
    // While the level's name is showing, the end of the opening wipe does not start play.
    if (!showingLevelName) gamePaused = false;
}

void GameMaster::SetPauseButtonClickable(bool setting) {
    if (pauseButton) pauseButton->SetClickable(setting);
}

bool GameMaster::PauseButtonClickable() const { return pauseButton && pauseButton->clickable; }

void GameMaster::OnApplicationPause(bool suspending) {
    if (suspending) {
        eng::Cursor::SetConfined(true);
        return;
    }
    // On a phone the player comes back to the pause menu; a desktop just carries on.
    if (eng::System::DeviceKind() == eng::DeviceType::Handheld) TryPause();
}

void GameMaster::OnControllerDisconnected(const std::string& description) {
    // The loss of a pad is logged and then treated like a press of pause, with the same refusals.
    eng::Log::Info(description);
    TryPause();
}

void GameMaster::ShowPauseDimmer(bool show) {
    // The button may have found its dimmer only after this controller's set-up.
    if (!pauseDimmer && pauseButton) pauseDimmer = pauseButton->pauseDimmer;
    if (pauseDimmer) pauseDimmer->SetActive(show);
}

// ---------------------------------------------------------------- camera

eng::Camera* GameMaster::MainCamera() const { return eng::Camera::main(); }

eng::Transform* GameMaster::CameraTransform() const {
    eng::Camera* cam = MainCamera();
    return cam ? cam->transform() : nullptr;
}

float GameMaster::FollowX(float x) const {
    // The share of the remaining distance covered this frame: with a share of 0.1, a camera at 100
    // and a ball at 200 give 110. The clamp keeps a long frame from overshooting the ball.
    float f = Clamp(scrollSpeed * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    if (ball) x += (BallX() - x) * f;
    // The left side wins when the window is narrower than the screen.
    x = std::min(x, currentBoundR - screenWidthHalf);
    // Applied after the right limit so that it has the last word: with bounds 0 to 200 and a half
    // width of 128, the right limit gives at most 72 and this raises it to 128.
    return std::max(x, currentBoundL + screenWidthHalf);
}

void GameMaster::HandleScrolling() {
    // The fast scroll wears off here, returning scrollSpeed to the normal follow speed when its
    // time is up.
    if (acceleratedScrollTimer > 0) {
        acceleratedScrollTimer -= TimeKeeper::capDeltaTime;
        if (acceleratedScrollTimer <= 0) {
            acceleratedScrollTimer = 0;
            scrollSpeed = SPEED_FOLLOW;
        }
    }
    eng::Transform* cam = CameraTransform();
    if (!cam) return;
    Vector3 p = cam->position();
    switch (scrollMode) {
        case SCROLL_SHAKE:
            ShakeStep();
            break;
        case SCROLL_FREE:
            p.x = FollowX(p.x);
            cam->SetPosition(p);
            break;
        case SCROLL_AUTO:
            // Here scrollSpeed is in world units per second, whereas FollowX uses it as a rate of
            // approach. This mode does not look at the current bounds.
            p.x += scrollSpeed * TimeKeeper::capDeltaTime;
            cam->SetPosition(p);
            break;
        default:
            break;  // tracking and standing still leave the camera to others
    }
}

void GameMaster::ShakeStep() {
    eng::Transform* cam = CameraTransform();
    if (!cam) return;
    // The swing is proportional to the time left, so the shake dies down by itself; odd and even
    // frames go to opposite sides.
    float offset = SHAKE_AMPLITUDE * shakeTime;
    float x = cameraTrackPos.x + (Time::frameCount % 2 == 0 ? offset : -offset);
    x = Clamp(x, levelBoundL + SHAKE_EDGE_MARGIN, levelBoundR - SHAKE_EDGE_MARGIN);
    cam->SetPosition({x, cameraTrackPos.y, cameraTrackPos.z});

    // Unscaled, so a hit-stun that comes with the shake does not stretch it.
    shakeTime -= Time::unscaledDeltaTime;
    if (shakeTime < 0) {
        // Puts the camera back on the true centre before handing over, or the last sideways offset
        // would remain. With a dead ball it stays there instead of going back to scrolling.
        cam->SetPosition(cameraTrackPos);
        shakeTime = 0;
        scrollMode = BallAlive() ? lastScrollMode : SCROLL_STOP;
    }

    // The centre goes on scrolling, so the camera ends where the scroll would have put it.
    if (lastScrollMode == SCROLL_FREE)
        cameraTrackPos.x = FollowX(cameraTrackPos.x);
    else if (lastScrollMode == SCROLL_AUTO)
        cameraTrackPos.x += scrollSpeed * TimeKeeper::capDeltaTime;
}

// Starts a camera move to pos at the present height. Play is paused and the pause button locked
// until HandleTracking arrives; cameraTracked turns true at that moment.
void GameMaster::TrackToPos(float pos) {
    scrollMode = SCROLL_TRACK;
    gamePaused = true;
    SetPauseButtonClickable(false);
    cameraTracked = false;
    eng::Transform* cam = CameraTransform();
    Vector3 c = cam ? cam->position() : Vector3{};
    cameraTrackPos = {pos, c.y, c.z};
}

void GameMaster::HandleTracking() {
    if (scrollMode != SCROLL_TRACK) return;
    eng::Transform* cam = CameraTransform();
    if (!cam) return;
    float f = Clamp(SPEED_TRACK * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    Vector3 p = cam->position();
    // Each frame covers a share of what is left, so the camera slows down and would only creep
    // toward the goal. The arrival distance below ends this by snapping onto it.
    p = p + (cameraTrackPos - p) * f;
    cam->SetPosition(p);
    // Tracking toward a stop never arrives by itself: whoever started it ends it.
    if (Vector3::Distance(p, cameraTrackPos) < TRACK_ARRIVAL_DISTANCE && lastScrollMode != SCROLL_STOP) {
        cam->SetPosition(cameraTrackPos);
        cameraTracked = true;
        gamePaused = false;
        // A tutorial keeps its pause button locked, as Start set it.
        if (!tutorial) SetPauseButtonClickable(true);
        scrollMode = lastScrollMode;
    }
}

void GameMaster::RefreshScrollPos() {
    eng::Transform* cam = CameraTransform();
    float x = cam ? cam->position().x : 0;
    // With the camera at 500 and a half width of 128 the view runs from 372 to 628.
    scrollPosL = x - screenWidthHalf;
    scrollPosR = x + screenWidthHalf;
}

// Snaps the camera to the tile grid and freezes one side of the scroll window there: 1 is the
// right, 0 the left, and other values move no bound. A camera at 24 goes to 16, one at 25 goes to
// 32.
void GameMaster::StopScrollOnTileBorder(int whichSide) {
    if (eng::Transform* cam = CameraTransform()) {
        Vector3 p = cam->position();
        // The nearest multiple of 16; an exact half-way value goes down.
        p.x = std::ceil((p.x - TILE_SIZE / 2) / TILE_SIZE) * TILE_SIZE;
        cam->SetPosition(p);
    }
    // The edges still describe the camera before the snap, so they are recomputed before a bound
    // is taken from them.
    RefreshScrollPos();
    if (whichSide == 1)
        currentBoundR = scrollPosR;
    else if (whichSide == 0)
        currentBoundL = scrollPosL;
}

// Locks the camera by shrinking the window to the present view. With bounds 372 and 628 and a half
// width of 128, FollowX has room for x = 500 alone. The mode itself does not change.
void GameMaster::StopScroll() {
    currentBoundL = scrollPosL;
    currentBoundR = scrollPosR;
}

void GameMaster::StartScroll() { scrollMode = SCROLL_AUTO; }

// Undoes StopScroll by opening the window to the whole level. It leaves scrollMode alone, unlike
// FreeScrollOneSide.
void GameMaster::FreeScroll() {
    scrollSpeed = SPEED_FOLLOW;
    currentBoundL = levelBoundL;
    currentBoundR = levelBoundR;
}

void GameMaster::FreeScrollOneSide(int side) {
    scrollMode = SCROLL_FREE;
    scrollSpeed = SPEED_FOLLOW;
    // Any side but 0 means the right; the opposite bound stays where it is.
    if (side != 0)
        currentBoundR = levelBoundR;
    else
        currentBoundL = levelBoundL;
}

void GameMaster::ExpandScroll(float amount) {
    scrollMode = SCROLL_FREE;
    scrollSpeed = SPEED_FOLLOW;
    // Grows the present window on both sides: 100 to 400 with an amount of 50 becomes 50 to 450.
    currentBoundL -= amount;
    currentBoundR += amount;
}

void GameMaster::SpeedUpScroll() {
    scrollSpeed = SPEED_FAST;
    // A repeated call restarts the time rather than extending it; HandleScrolling counts it down.
    acceleratedScrollTimer = ACCELERATED_SCROLL_SECONDS;
}

void GameMaster::AbortScrollAcceleration() { acceleratedScrollTimer = 0; }

// ---------------------------------------------------------------- water and wind

eng::Routine GameMaster::SetWaterTide(float highTide) {
    co_await eng::WaitEndOfFrame{};
    while (waterLevel <= 0) co_await eng::WaitNextFrame{};
    // The old level is taken as low tide and the middle becomes the base: 40 with a high tide of
    // 60 gives a base of 50 and a swing of 10. SetWaterPos then moves the surface between 40 and
    // 60.
    waterLevel = baseWaterLevel = (waterLevel + highTide) / 2;
    waterTide = highTide - baseWaterLevel;
    SetWaterPos();
}

void GameMaster::SetWaterLevel(float level) {
    if (!waterObject) {
        // Without an overlay the surface still moves.
        waterLevel = level > 0 ? level : WATER_LEVEL_NONE;
        return;
    }
    // The overlay object is switched on or off along with the level, so dry levels do not show it.
    if (level > 0 && !waterObject->activeSelf()) waterObject->SetActive(true);
    if (level <= 0 && waterObject->activeSelf()) {
        waterObject->SetActive(false);
        waterLevel = WATER_LEVEL_NONE;
    }
    if (level > 0) waterLevel = level;
}

void GameMaster::SetWaterPos() {
    if (waterTide != 0) {
        waterTideTimer += TimeKeeper::capDeltaTime * waterTideRate;
        // Subtracting keeps the part beyond the wrap. As the sine takes half the timer, a full
        // tide lasts 4 pi, about 12.57 timer units.
        if (waterTideTimer > WATER_TIDE_TIMER_WRAP) waterTideTimer -= WATER_TIDE_TIMER_WRAP;
        waterLevel = baseWaterLevel + waterTide * std::sin(waterTideTimer / 2);
    }
    if (waterLevel > 0 && !hideWaterOverlay) PlaceWaterOverlay();
    // Full at or below the surface, silent 100 units above it; only magma levels play it.
    if (eng::AudioSource* s = Sound(SOUND_MAGMA)) s->SetVolume(1 - (BallY() - waterLevel) / MAGMA_HEARING_HEIGHT);
}

void GameMaster::PlaceWaterOverlay() {
    eng::Transform* cam = CameraTransform();
    if (!waterObject || !cam) return;
    Vector3 c = cam->position();
    // The surface is a height in the level: the overlay follows the camera sideways only. (Adding the
    // camera's height as well put the surface 72 above the water the ball swims in.)
    waterObject->transform()->SetPosition({c.x, waterLevel - WATER_OVERLAY_OFFSET, c.z + 1});
}

void GameMaster::HandleWind() {
    if (!windLevel) return;
    if (bidirectionalWind) {
        windTimer += TimeKeeper::capDeltaTime;
        // The sine is scaled up by the gain and then cut off at the maximum. With a gain of 2, for
        // instance, the wind would blow at full speed whenever the sine is beyond 0.5 either way.
        windVel = Clamp(WIND_ALTERNATING_GAIN * windVelMax * std::sin(windTimer), -windVelMax, windVelMax);
    }
    if (eng::AudioSource* s = Sound(SOUND_WIND)) {
        // Loudness follows the wind's speed whatever its direction, and the end of the level fades
        // the loop out.
        float target = levelEnded ? 0 : std::fabs(windVel) / WIND_LOOP_FULL_SPEED;
        float f = Clamp(WIND_LOOP_FADE_RATE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
        // Eases toward the target instead of jumping, so gusts and the fade-out sound smooth.
        // After a pause has set the volume to 0, this also brings the loop back.
        s->SetVolume(s->volume() + (target - s->volume()) * f);
    }
    // Counted in frames, not seconds, so the number of leaves follows the frame rate.
    if (leafTerrain && Time::frameCount % LEAF_FRAME_INTERVAL == 0) {
        eng::Transform* cam = CameraTransform();
        Vector3 c = cam ? cam->position() : Vector3{};
        // Leaves enter at the upwind edge.
        float x = windVel >= 0 ? c.x - LEAF_ENTRY_OFFSET : c.x + LEAF_ENTRY_OFFSET;
        float y = c.y + static_cast<float>(eng::Random::Range(-LEAF_HALF_HEIGHT, LEAF_HALF_HEIGHT));
        SpawnLeaf({x, y, 0});
    }
}

void GameMaster::SpawnLeaf(Vector3 pos) {
    if (op) op->SpawnLeafBomb(pos, 1);
}

// ---------------------------------------------------------------- helpers

Ball* GameMaster::BallScript() const { return ball ? ball->GetComponent<Ball>() : nullptr; }

// A level without a ball counts as alive, so timers and scrolling keep working there.
bool GameMaster::BallAlive() const {
    const Ball* b = BallScript();
    return !b || b->health >= 1;
}

float GameMaster::BallX() const { return ball ? ball->transform()->position().x : 0; }

float GameMaster::BallY() const { return ball ? ball->transform()->position().y : 0; }

// An index out of range gives null, as does an empty entry, so a level with fewer audio sources
// just stays silent.
eng::AudioSource* GameMaster::Sound(int which) const {
    return which >= 0 && which < static_cast<int>(sounds.size()) ? sounds[which].Get() : nullptr;
}

// Stops at the first live behaviour that accepts the call, so one component at most answers. The
// object must not be null; the callers here test pauseBox first.
bool GameMaster::CallOn(GameObject* go, const std::string& method) {
    for (auto& c : go->Components()) {
        auto* b = dynamic_cast<eng::Behaviour*>(c.get());
        if (b && b->IsAlive() && b->CallMethod(method)) return true;
    }
    return false;
}
