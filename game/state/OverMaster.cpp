/*
 * Holds the state of the run (slot, level, world, difficulty, records, options) on one object that
 * outlives its scenes, and moves the game between scenes. Requests such as LoadLevel and GoToMap
 * update that state, store it through DataMaster and start LoadSceneRoutine, which waits for
 * OnSceneLoaded and for the two wipe routines by way of shared flags. Awake sets defaults and the
 * language; Start reads the stored data, and a start scene asked for earlier waits until then.
 * ClearData stops all routines and loads its scene directly.
 */
#include "game/state/OverMaster.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/level/GameMaster.h"
#include "game/level/RumbleMaster.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/DataMaster.h"
#include "game/state/DevMode.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/SaveKeys.h"
#include "game/state/ScreenSettingsHolder.h"
#include "game/state/ScreenWipe.h"
#include "game/state/SocialMaster.h"
#include "game/ui/MapMaster.h"

namespace Log = eng::Log;
using eng::Routine;
using eng::WaitEndOfFrame;
using eng::WaitNextFrame;

GLANCE_COMPONENT(OverMaster, eng::Behaviour) {
    r.Field("baseTouchThreshold", &OverMaster::baseTouchThreshold)
        .Field("lm", &OverMaster::lm)
        .Field("sm", &OverMaster::sm)
        .Field("am", &OverMaster::am)
        .Field("mum", &OverMaster::mum)
        .Field("rm", &OverMaster::rm)
        .Method("GoToTitle", &OverMaster::GoToTitle)
        .Method("GoToMap", &OverMaster::GoToMap)
        .Method("GoToIntro", &OverMaster::GoToIntro)
        .Method("GoToPreIntro", &OverMaster::GoToPreIntro)
        .Method("GoToSoundTest", &OverMaster::GoToSoundTest)
        .Method("GoToCredits", &OverMaster::GoToCredits)
        .Method("GoToCastRoll", &OverMaster::GoToCastRoll)
        .Method("GoToCastRollFromTitle", &OverMaster::GoToCastRollFromTitle)
        .Method("GoToSceneAfterUnlocking", &OverMaster::GoToSceneAfterUnlocking)
        .Method("CheckUnlockablesOnStartup", &OverMaster::CheckUnlockablesOnStartup)
        .Method("CheckUnlockablesAfterCredits", &OverMaster::CheckUnlockablesAfterCredits)
        .Method("EndTutorial", &OverMaster::EndTutorial)
        .Method("RestartLevel", &OverMaster::RestartLevel)
        .Method("GoToNextLevel", &OverMaster::GoToNextLevel)
        .Method("QuitToTitle", &OverMaster::QuitToTitle)
        .Method("StartSpeedrun", &OverMaster::StartSpeedrun);
}

namespace {

// Indexed by level number from 0, so "2-1" is level 8 after the eight levels of world 1.
// BOSS_LEVELS and SEVERE_TIMES follow the same order. A name too few would compile and leave the
// last one empty.
const std::array<std::string, OverMaster::NUM_LEVELS> LEVEL_NAMES = {"1-1 Waddler's Way",
                                                                     "1-2 Candlelit Cave",
                                                                     "1-3 Chamber of Shieldlings",
                                                                     "1-4 Flooded Grotto",
                                                                     "1-5 Rockslide",
                                                                     "1-6 Cave of Spiny Toadles",
                                                                     "1-7 Araknoid Lair",
                                                                     "1-8 Fossil Bed",
                                                                     "2-1 Outside the Cave",
                                                                     "2-2 Leafy Glade",
                                                                     "2-3 Dueling Grounds",
                                                                     "2-4 Craven's Roost",
                                                                     "2-5 Briar Patch",
                                                                     "2-6 Forest Clearing",
                                                                     "2-7 Murky Marsh",
                                                                     "2-8 Mystery Grove",
                                                                     "2-9 Hollow Tree",
                                                                     "3-1 Rocky Coast",
                                                                     "3-2 Shallow Sea",
                                                                     "3-3 Sandy Seabed",
                                                                     "3-4 Sea-Mule's Lagoon",
                                                                     "3-5 Abyssal Plain",
                                                                     "3-6 Graveyard of Ships",
                                                                     "3-7 Sunken Galleon",
                                                                     "4-1 City Gates",
                                                                     "4-2 Hanging Gardens",
                                                                     "4-3 Sky Bridge",
                                                                     "4-4 Breezy Path",
                                                                     "4-5 Colosseum",
                                                                     "4-6 Pillars of Wind",
                                                                     "4-7 Storm Fortress",
                                                                     "4-8 Sunset Courtyard",
                                                                     "4-9 Throne Room",
                                                                     "5-1 Lava Field",
                                                                     "5-2 Plains of Combat",
                                                                     "5-3 Draggorn's Hollow",
                                                                     "5-4 Snakepit",
                                                                     "5-5 Crystal Cavern",
                                                                     "5-6 Forge",
                                                                     "5-7 Under Burning Mountain",
                                                                     "5-8 Magma Tunnel",
                                                                     "5-9 Ifrit's Pavilion",
                                                                     "6-1 Ramparts",
                                                                     "6-2 Guard Tower",
                                                                     "6-3 Alchemy Lab",
                                                                     "6-4 Innocuous Corridor",
                                                                     "6-5 Artifact Storage",
                                                                     "6-6 Flood Control",
                                                                     "6-7 Catacombs",
                                                                     "6-8 Oubliette",
                                                                     "6-9 Crumbling Causeway",
                                                                     "6-10 Inner Sanctum",
                                                                     "6-11 Wizard's Chamber"};

// The last level of each world, and the cutscene a new game plays before it.
constexpr std::array<int, OverMaster::NUM_WORLDS> BOSS_LEVELS = {7, 16, 23, 32, 41, 52};

// One value per level in the order of LEVEL_NAMES: the worlds hold 8, 9, 7, 9, 9 and 11. A value
// dropped from the middle would shift all later levels by one and leave the last at 0.
const std::array<float, OverMaster::NUM_LEVELS> SEVERE_TIMES = {35, 40, 40, 35, 40, 50, 50, 60,      // world 1
                                                                30, 50, 45, 45, 35, 45, 55, 45, 60,  // world 2
                                                                55, 45, 65, 50, 75, 65, 80,          // world 3
                                                                55, 50, 60, 45, 70, 75, 65, 70, 75,  // world 4
                                                                55, 75, 80, 85, 55, 60, 45, 50, 90,  // world 5
                                                                60, 75, 60, 65, 75, 75, 70, 60, 55,
                                                                80, 105};  // world 6

constexpr float FADE_BEFORE_LOAD = 0.5f;
// The goals are in seconds: 45, 60, 60, 75 and 90 minutes. EndSpeedrun wants a time strictly below
// them.
constexpr float SPEEDRUN_NORMAL_ANY_GOAL = 2700;
constexpr float SPEEDRUN_NORMAL_HUNDO_GOAL = 3600;
constexpr float SPEEDRUN_HARD_ANY_GOAL = 3600;
constexpr float SPEEDRUN_HARD_HUNDO_GOAL = 4500;
constexpr float SPEEDRUN_SEVERE_GOAL = 5400;
constexpr float MAX_RECORD_SECONDS = 1e9f;

int Sign(int v) { return (v > 0) - (v < 0); }

// The remainder that is never negative, so a stored -7 still picks a track.
int TrueMod(int64_t v, int m) { return static_cast<int>(((v % m) + m) % m); }

// The range holds one cutscene per world, in world order. InitNewGame counts up from its first
// number and GoToStartScene turns a number back into a boss level.
bool IsAttachedCutscene(int c) { return c >= OverMaster::CUTSCENE_KS17 && c <= OverMaster::CUTSCENE_SENEXIS; }

// Zero means "no time yet" in all the records, so it is no time here. Negative, infinite and NaN
// values are turned down as well.
bool IsTime(float t) { return std::isfinite(t) && t > 0 && t < MAX_RECORD_SECONDS; }

}  // namespace

// ---------------------------------------------------------------- set-up

void OverMaster::Awake() {
    // A second copy leaves before it registers a scene callback, starts a wipe or runs Init, which
    // can write the stored language.
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!lm) lm = GetComponent<LocalizationMaster>();
    if (!sm) sm = GetComponent<SocialMaster>();
    if (!am) am = GetComponent<AnalyticsMaster>();
    if (!rm) rm = GetComponent<RumbleMaster>();
    // The callback is not taken out of the list in OnDestroy, so it holds a checked handle and
    // does nothing once this object is gone.
    eng::Ref<OverMaster> self(this);
    eng::World::Current().sceneLoaded.push_back([self](int scene) {
        if (self) self->OnSceneLoaded(scene);
    });
    // The first scene opens with a wipe.
    StartRoutine(ScreenWipeOut());
    eng::GameObject::DontDestroyOnLoad(gameObject());
    Init();
}

// The handle is cleared only if it points here: a duplicate on its way out must not take the
// surviving instance's handle with it.
void OverMaster::OnDestroy() {
    // Clearing data takes this object away; nothing may reach it through the handle after.
    if (instance.Raw() == this) instance = nullptr;
}

// Sets the values a run starts from, before any stored progress is read. A current level of -1
// means that no level has been entered.
void OverMaster::Init() {
    currentSaveSlot = 0;
    selectedLevel = 0;
    currentLevel = -1;
    currentWorld = 0;
    currentDifficulty = DIF_NORMAL;
    levelNames = LEVEL_NAMES;
    severeTimes = SEVERE_TIMES;

    // The fallback -1 lies outside the range, so it stands for a missing key and for a number that
    // is no language; HasKey then separates the two for the log.
    int stored = DataMaster::GetIntInRange(SaveKeys::OPTIONS_LANGUAGE, 0, LocalizationMaster::COUNT_LAN - 1, -1);
    if (stored >= 0) {
        if (LocalizationMaster* l = Localization()) l->SetLanguage(stored);
    } else {
        if (DataMaster::HasKey(SaveKeys::OPTIONS_LANGUAGE))
            Log::Warning("the stored language is not one of the game's; choosing it from the system again");
        DetectLanguage();
    }

    for (int i = 0; i < NUM_LEVELS; ++i) {
        // The last level, 52, gets 53 as its next one. That is no level, and users of the table
        // test for it with IsLevel.
        nextLevel[i] = i + 1;
        isBoss[i] = std::find(BOSS_LEVELS.begin(), BOSS_LEVELS.end(), i) != BOSS_LEVELS.end();
    }
    inSpeedrun = false;
    speedrunTime = 0;
}

void OverMaster::Start() {
    LoadStartupData();
    // Must be set before the call below, or GoToStartScene would only put the request back into
    // startScene. The exchange empties startScene, so the request is served once.
    setUpDone = true;
    if (startScene >= 0) GoToStartScene(std::exchange(startScene, -1));
}

void OverMaster::LateUpdate() {
    eng::Cursor::SetVisible(false);
    if (DevMode::On()) DevelopmentKeys();
}

// ---------------------------------------------------------------- developer aids

void OverMaster::DevelopmentKeys() {
    using eng::Input;
    if (Input::GetKeyDown(SDLK_u)) {
        LocalizationMaster* l = Localization();
        // Steps to the next language and from 14 back to 0. The choice is stored, so it outlasts
        // the session.
        SetLanguage(((l ? l->GetLanguage() : 0) + 1) % LocalizationMaster::COUNT_LAN);
        debugHideUI = !debugHideUI;
        // The main camera leaves out layer 12 either way; layer 5 disappears and returns with each
        // press.
        constexpr int LAYER_UI = 12, LAYER_HIDEABLE = 5;
        if (eng::Camera* cam = eng::Camera::main())
            cam->cullingMask = debugHideUI ? ~((1 << LAYER_UI) | (1 << LAYER_HIDEABLE)) : ~(1 << LAYER_UI);
    }
    if (Input::GetKeyDown(SDLK_p)) StartRoutine(TakeScreenShotCo());
    // From normal speed the first press freezes time and the next gives a tenth of the speed.
    // Further presses switch between those two; releasing the backquote key brings back 1.
    if (Input::GetKeyDown(SDLK_SEMICOLON)) eng::Time::timeScale = eng::Time::timeScale == 0 ? 0.1f : 0.0f;
    if (Input::GetKeyDown(SDLK_d)) {
        debugMode = true;
        Log::Info("Debug on");
    }
    if (Input::GetKey(SDLK_BACKQUOTE))
        eng::Time::timeScale = 10;
    else if (Input::GetKeyUp(SDLK_BACKQUOTE))
        eng::Time::timeScale = 1;
}

// Waits for the end of the frame before the picture is taken. The name carries the real seconds
// since start with three decimals, such as screen12.500.png, and the decimal point does not depend
// on the locale.
Routine OverMaster::TakeScreenShotCo() {
    co_await WaitEndOfFrame{};
    Log::Info("Taking screenshot " + std::to_string(eng::Time::frameCount));
    char seconds[48];
    auto end = std::to_chars(seconds, seconds + sizeof seconds - 1, eng::Time::realtimeSinceStartup,
                             std::chars_format::fixed, 3)
                   .ptr;
    std::string prefs = eng::Prefs::FilePath();
    std::filesystem::path dir = prefs.empty() ? std::filesystem::path(".") : std::filesystem::path(prefs).parent_path();
    std::string file = (dir / ("screen" + std::string(seconds, end) + ".png")).string();
    eng::Renderer* renderer = eng::Renderer::Instance();
    if (!renderer || !renderer->SaveScreenshot(file)) Log::Warning("screenshot " + file + " was not saved");
}

void OverMaster::LoadStartupData() {
    // The range 1..1 lets only a stored 1 count as the marker; another number becomes the fallback
    // 0 and takes the first-run path.
    if (DataMaster::GetIntInRange(SaveKeys::OPTIONS_SAVE_EXISTS, 1, 1, 0) == 1) {
        LoadOptions();
    } else {
        // First run, or the marker is damaged: defaults, kept only where nothing was stored.
        SetBGMLevel(3);
        SetSFXLevel(3);
        rumbleOn = false;
        mouseFXOn = false;
        // The order matters: saving before this read would put the defaults over values that
        // survived a damaged marker. SaveOptions then writes the marker, so the next start takes
        // the short path.
        LoadOptions();
        SaveOptions();
    }
    // Always read, whatever the options marker says: a later save writes these back whole,
    // and must never write zeros over records it did not read.
    LoadUnlockableStates();
    LoadSpeedrunTimes();
}

// Looks the component up on first use and can still return null, so callers test the result.
LocalizationMaster* OverMaster::Localization() {
    if (!lm) lm = GetComponent<LocalizationMaster>();
    return lm.Get();
}

// Both branches end in SetLanguage, which stores the choice. The next start then finds a stored
// language and does not ask the system again. Without a localization component the number is still
// worked out and stored.
void OverMaster::DetectLanguage() {
    int lang;
    if (LocalizationMaster* l = Localization()) {
        l->DetectLanguage();
        lang = l->GetLanguage();
    } else {
        lang = LocalizationMaster::LanguageForSystem(eng::System::Language(), eng::System::RegionCode());
    }
    SetLanguage(lang);
}

void OverMaster::SetLanguage(int which) {
    if (!LocalizationMaster::IsLanguage(which)) {
        Log::Warning("SetLanguage: no language number " + std::to_string(which) + "; request refused");
        return;
    }
    if (LocalizationMaster* l = Localization()) l->SetLanguage(which);
    DataMaster::SetInt(SaveKeys::OPTIONS_LANGUAGE, which);
}

// Counts the bosses the level lies beyond: level 7 passes none and is in world 0, level 8 passes
// one, level 30 passes 7, 16 and 23 and is in world 3. Numbers past the last boss are capped at
// the last world, negative ones give 0.
int OverMaster::WorldOfLevel(int level) {
    int world = 0;
    for (int boss : BOSS_LEVELS)
        if (level > boss) ++world;
    return std::min(world, NUM_WORLDS - 1);
}

// ---------------------------------------------------------------- scene flow

void OverMaster::LoadSceneWith(int scene, bool wipeScreen) { StartRoutine(LoadSceneRoutine(scene, wipeScreen)); }

// Runs one scene change from start to end: fade the music, cover the screen, preload and save,
// load, start the new music, uncover. A request that arrives while another runs is dropped, not
// queued. A refused scene number leaves all flags as they were.
Routine OverMaster::LoadSceneRoutine(int scene, bool wipeScreen) {
    if (loading) {
        Log::Info("Already loading!");
        co_await WaitNextFrame{};
        co_return;
    }
    if (!IsScene(scene)) {
        Log::Warning("no scene number " + std::to_string(scene) + "; load refused");
        co_return;
    }
    // No wait lies between the check of this flag and this line, so two routines cannot both get
    // past it.
    loading = true;
    uiDisabled = true;
    // OnSceneLoaded sets this again. It has to be cleared before the load begins, or the wait
    // below would end on the arrival of an earlier scene.
    levelLoaded = false;
    bool restartMusic = false;
    const bool levelScene = IsLevelScene(scene);
    const int n = scene - 7;  // the music table's index for a level scene

    if (mum) {
        if (levelScene) {
            // A level without a track in the table lets the present music play on. When the music
            // is to be kept, as on a severe retry of the same level, it is not faded either.
            if (mum->HasLevelTrack(n) && mum->ShouldRestartMusic(n)) {
                mum->FadeTrack(FADE_BEFORE_LOAD);
                restartMusic = true;
            }
        } else {
            mum->FadeTrack(FADE_BEFORE_LOAD);
        }
    }

    if (wipeScreen) {
        // Cleared before the wipe starts, because a value left over from the last wipe would end
        // the wait at once.
        screenWiped = false;
        StartRoutine(ScreenWipeIn());
        while (!screenWiped) co_await WaitNextFrame{};
    }

    // mum is tested again since the object may have gone during the waits above. Preloading now
    // has the clips requested before PlayTrackByScene needs them.
    if (restartMusic && mum && mum->HasLevelTrack(n)) mum->PreloadTrack(mum->levelMusicIndex[n]);
    // A save that was only cued is written before the old scene is left.
    if (DataMaster::saveCued) DataMaster::Save();

    // Read before the load replaces the active scene. ShouldStartMusic looks at it afterwards to
    // see whether the player came from the map.
    lastScene = eng::World::Current().ActiveScene();
    std::shared_ptr<eng::SceneLoadOperation> op = eng::World::Current().LoadSceneAsync(scene);
    bool failed = false;
    while (!levelLoaded) {
        // A load replaced by another one still ends in a loaded scene; a broken one does not.
        if (!op || (op->isDone && op->failed)) {
            failed = true;
            break;
        }
        co_await WaitNextFrame{};
    }
    if (failed)
        Log::Error("scene " + std::to_string(scene) + " did not load; staying on scene " +
                   std::to_string(eng::World::Current().ActiveScene()));

    // The music object may only have come with the scene just loaded, so the search is repeated
    // while the handle is empty.
    if (!mum) {
        if (eng::GameObject* go = eng::GameObject::Find("MusicMaster")) mum = go->GetComponent<MusicMaster>();
    }
    if (!failed && levelScene && mum && mum->ShouldStartMusic(n)) mum->PlayTrackByScene(n);

    if (wipeScreen) {
        screenWiped = false;
        StartRoutine(ScreenWipeOut());
        while (!screenWiped) co_await WaitNextFrame{};
    }
    // A failed load passes through here as well, so the flags are released and the player can act
    // in the scene that stayed.
    uiDisabled = false;
    loading = false;
    GameMaster::gamePaused = false;
    // Whatever the last scene left behind (a skip dialog open at time scale 0, a hit-stun), the
    // new one plays at normal speed once it is in.
    eng::Time::timeScale = 1;
}

// Called for each scene the world reports as loaded, which is what ends the wait in
// LoadSceneRoutine. The map and menu handles are looked up afresh on arrival and become null if
// the new scene lacks the object.
void OverMaster::OnSceneLoaded(int scene) {
    levelLoaded = true;
    if (scene == SCENE_MAP) {
        eng::GameObject* go = eng::GameObject::Find("MapMaster");
        mapm = go ? go->GetComponent<MapMaster>() : nullptr;
    } else if (scene == SCENE_TITLE) {
        eng::GameObject* go = eng::GameObject::Find("MenuMaster");
        menum = go ? go->GetComponent<MenuMaster>() : nullptr;
    }
}

namespace {
ScreenWipe* FindScreenWipe() {
    eng::GameObject* go = eng::GameObject::Find("ScreenWipe");
    return go ? go->GetComponent<ScreenWipe>() : nullptr;
}
}  // namespace

// Real time throughout, so the wipe runs while the game's time stands still.
Routine OverMaster::ScreenWipeIn() {
    co_await WaitEndOfFrame{};
    if (eng::Camera* cam = eng::Camera::main()) cam->orthographicSize = eng::Camera::CAMERA_DEFAULT_SIZE;
    for (;;) {
        // The frame wait also follows a successful search, so the condition is tested once more
        // before the wipe is used. A scene without a wipe object keeps this loop waiting.
        while (!screenWipe) {
            screenWipe = FindScreenWipe();
            co_await WaitNextFrame{};
        }
        screenWipe->SetShown(true);
        screenWipe->PlaceAt(ScreenWipe::WIPE_START_X);
        // The wipe moves toward smaller X only. Each step is the speed times the real frame time,
        // and PlaceAt afterwards puts it exactly on the cover position.
        while (screenWipe && screenWipe->X() > ScreenWipe::WIPE_COVER_X) {
            screenWipe->SlideToward(ScreenWipe::WIPE_COVER_X, WIPE_SPEED * eng::Time::unscaledDeltaTime);
            co_await WaitEndOfFrame{};
        }
        if (!screenWipe) continue;  // its scene went away: start over on the next one
        screenWipe->PlaceAt(ScreenWipe::WIPE_COVER_X);
        break;
    }
    screenWiped = true;
}

Routine OverMaster::ScreenWipeOut() {
    for (;;) {
        while (!screenWipe) {
            screenWipe = FindScreenWipe();
            co_await WaitNextFrame{};
        }
        // Placed before it is shown, so it never appears anywhere but over the whole screen. It
        // then stays there for two frames before it slides off.
        screenWipe->PlaceAt(ScreenWipe::WIPE_COVER_X);
        screenWipe->SetShown(true);
        co_await WaitEndOfFrame{};
        co_await WaitEndOfFrame{};
        while (screenWipe && screenWipe->X() > ScreenWipe::WIPE_END_X) {
            screenWipe->SlideToward(ScreenWipe::WIPE_END_X, WIPE_SPEED * eng::Time::unscaledDeltaTime);
            co_await WaitEndOfFrame{};
        }
        if (!screenWipe) continue;
        screenWipe->PlaceAt(ScreenWipe::WIPE_END_X);
        screenWipe->SetShown(false);
        break;
    }
    screenWiped = true;
    // A level is released only now that the wipe has left the screen. Scenes without a GameMaster
    // skip this.
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster"))
        if (GameMaster* gm = go->GetComponent<GameMaster>()) gm->UnpauseAtLevelStart();
    co_await WaitNextFrame{};
}

// The presence of the key counts, not its value, which is why InitNewGame deletes the key instead
// of writing 0. Without a slot in use the answer is false.
bool OverMaster::CompletedGame() const {
    return SlotInUse() && DataMaster::HasKey(SaveKeys::Slot(currentSaveSlot, "CompletedGame"));
}

// Enters a level, by way of its attached cutscene if it has one, and stores the player's position.
// Unlockables still to be shown go first.
void OverMaster::LoadLevel(int level) {
    if (!IsLevel(level)) {
        Log::Warning("LoadLevel: no level " + std::to_string(level) + "; request refused");
        return;
    }
    // CheckUnlockables has to stand last: when it returns true it has already marked the
    // unlockables and started the load of the unlocking scene. When GoToSceneAfterUnlocking comes
    // back here they are no longer locked, so the level loads.
    if (CompletedGame() && CheckCollection() && CheckUnlockables()) {
        // The unlock show is loading; it comes back to this level.
        goToSceneAfterUnlocking = level + OFFSET_FIRST_LEVEL;
        return;
    }
    // The level number is the seed, so each request for the same level sets the same random state.
    eng::Random::InitState(static_cast<uint64_t>(level));
    if (am) am->SetLevel(level, levelNames[level]);
    int cutscene = levelStates[level].cutsceneAttached;
    if (IsAttachedCutscene(cutscene)) {
        // currentLevel stays as it was on this path; cutsceneNext holds the level the cutscene
        // leads to.
        cutsceneNext = level;
        LoadSceneWith(cutscene + OFFSET_FIRST_CUTSCENE, true);
    } else {
        // -1 is the ordinary "none". A number from 0 up that is no boss cutscene is logged and
        // cleared, so the message comes once.
        if (cutscene >= 0) {
            Log::Warning("level " + std::to_string(level) + " names no cutscene " + std::to_string(cutscene) +
                         "; loading the level itself");
            levelStates[level].cutsceneAttached = -1;
        }
        LoadSceneWith(level + OFFSET_FIRST_LEVEL, true);
        currentLevel = level;
    }
    SavePlayerInfo();
}

void OverMaster::RestartLevel() { LoadLevel(currentLevel); }

// After a boss the game returns to the map, except in a speedrun, which goes straight on. Beating
// level 16 in a run raises the world from 1 to 2 and loads level 17.
void OverMaster::GoToNextLevel() {
    if (am) am->ClearVars();
    if (!IsLevel(currentLevel)) {
        Log::Warning("GoToNextLevel: no current level (" + std::to_string(currentLevel) + "); request refused");
        return;
    }
    if (isBoss[currentLevel]) {
        if (!inSpeedrun) {
            GoToMap();
            return;
        }
        // Stops at the last world, so the number stays a valid world index.
        if (currentWorld <= NUM_WORLDS - 2) ++currentWorld;
    }
    int next = nextLevel[currentLevel];
    if (!IsLevel(next)) {
        Log::Warning("GoToNextLevel: level " + std::to_string(currentLevel) + " is the last one; request refused");
        return;
    }
    LoadLevel(next);
}

// Returns to the map and remembers the level the player came from. In a new game currentLevel is
// -1, and selectedLevel takes that over.
void OverMaster::GoToMap() {
    if (am) am->ClearVars();
    skipFinalBattleVignette = false;
    selectedLevel = currentLevel;
    currentLevel = 0;
    SavePlayerInfo();
    if (CompletedGame() && CheckCollection() && CheckUnlockables()) {
        goToSceneAfterUnlocking = SCENE_MAP;
        // The show calls GoToMap again when it ends, and that call copies currentLevel into
        // selectedLevel. Without this line it would copy the 0 set above, and the map would forget
        // the level.
        currentLevel = selectedLevel;
    } else {
        LoadSceneWith(SCENE_MAP, true);
    }
}

void OverMaster::GoToTitle() {
    LoadSceneWith(SCENE_TITLE, true);
    DataMaster::SetInt(SaveKeys::SEEN_TITLE, 1);
}

void OverMaster::GoToTutorial(int nextScene) {
    goToSceneAfterTutorial = nextScene;
    LoadSceneWith(SCENE_TUTORIAL, true);
}

// Only the map is told apart; another target ends at the title.
void OverMaster::EndTutorial() {
    if (goToSceneAfterTutorial == SCENE_MAP)
        GoToMap();
    else
        GoToTitle();
}

void OverMaster::GoToSoundTest() { LoadSceneWith(SCENE_SOUNDTEST, true); }
void OverMaster::GoToPreIntro() { LoadSceneWith(CUTSCENE_PREINTRO + OFFSET_FIRST_CUTSCENE, true); }
void OverMaster::GoToIntro() { LoadSceneWith(CUTSCENE_INTRO + OFFSET_FIRST_CUTSCENE, true); }

// The achievement for clearing the game goes by difficulty. The -1 that GoToCastRollFromTitle sets
// earns none, should this be called with it.
void OverMaster::GoToCastRoll() {
    switch (currentDifficulty) {
        case DIF_NORMAL:
            RegisterAchievement(AC_CLEARGAME);
            break;
        case DIF_HARD:
            RegisterAchievement(AC_CLEARHARD);
            break;
        case DIF_SEVERE:
            RegisterAchievement(AC_CLEARSEVERE);
            break;
        default:
            break;
    }
    LoadSceneWith(CUTSCENE_CASTROLL + OFFSET_FIRST_CUTSCENE, false);
}

// With no difficulty and no slot, SavePlayerInfo writes nothing, CheckUnlockables earns nothing
// and GoToCredits takes the plain credits.
void OverMaster::GoToCastRollFromTitle() {
    currentDifficulty = -1;
    currentSaveSlot = -1;
    LoadSceneWith(CUTSCENE_CASTROLL + OFFSET_FIRST_CUTSCENE, false);
}

void OverMaster::GoToCredits() {
    // With a slot in play, one missing gem or treasure is enough to choose the other cutscene.
    bool missed = currentSaveSlot >= 0 && !CheckCollection();
    LoadSceneWith((missed ? CUTSCENE_MISSEDTREASURES : CUTSCENE_CREDITS) + OFFSET_FIRST_CUTSCENE, false);
}

void OverMaster::StartBossRush(bool isBosses) { LoadSceneWith(isBosses ? SCENE_BOSSRUSH : SCENE_MINIBOSSRUSH, true); }
void OverMaster::GoToBossRush() { StartBossRush(true); }
void OverMaster::GoToMinibossRush() { StartBossRush(false); }

bool OverMaster::EndBossRush() { return false; }

void OverMaster::ExitBossRush(bool unlockedSomething) {
    if (unlockedSomething) {
        goToSceneAfterUnlocking = SCENE_TITLE;
        LoadSceneWith(SCENE_UNLOCKING, true);
    } else {
        GoToTitle();
    }
}

void OverMaster::GoToUnlockingScene() { LoadSceneWith(SCENE_UNLOCKING, true); }

// Reads the target that was set before the show. Levels are kept there as scene numbers, so the
// offset comes off again before LoadLevel adds it back.
void OverMaster::GoToSceneAfterUnlocking() {
    int v = goToSceneAfterUnlocking;
    if (v == SCENE_MAP) {
        GoToMap();
    } else if (v == SCENE_TITLE) {
        GoToTitle();
    } else if (IsLevelScene(v)) {
        LoadLevel(v - OFFSET_FIRST_LEVEL);
    } else {
        Log::Warning("no scene to go to after unlocking (" + std::to_string(v) + "); going to the title");
        GoToTitle();
    }
}

// Finds unlockables that were earned and saved but whose show has not been seen, for instance
// because the game was closed first, and shows them before the title.
void OverMaster::CheckUnlockablesOnStartup() {
    LoadUnlockableStates();
    bool waiting = std::find(unlockableStates.begin(), unlockableStates.end(), UL_TOUNLOCK) != unlockableStates.end();
    if (waiting) {
        goToSceneAfterUnlocking = SCENE_TITLE;
        LoadSceneWith(SCENE_UNLOCKING, true);
    } else {
        GoToTitle();
    }
}

void OverMaster::QuitToTitle() {
    uiDisabled = true;
    if (!mapm) {
        eng::GameObject* go = eng::GameObject::Find("MapMaster");
        mapm = go ? go->GetComponent<MapMaster>() : nullptr;
    }
    if (mapm)
        mapm->ShowConfirmQuit(true, inSpeedrun);
    else
        Log::Warning("QuitToTitle: there is no map to ask from");
}

// The order counts: the slot and inSpeedrun must be set before InitNewGame, which leaves out the
// boss cutscenes for a run and resets the slot it is given. The difficulty must have been chosen
// before the call, because LoadBestSplits picks the records by it.
void OverMaster::StartSpeedrun() {
    currentSaveSlot = SPEEDRUN_SLOT;
    DeleteSave(SPEEDRUN_SLOT);
    speedrunTime = 0;
    inSpeedrun = true;
    ClearSpeedrunSplits();
    LoadBestSplits();
    InitNewGame();
    GoToMap();
}

void OverMaster::SetDifficulty(int dif) {
    // -1 is accepted and means that no difficulty applies.
    if (dif < -1 || dif > DIF_SEVERE) {
        Log::Warning("SetDifficulty: no difficulty " + std::to_string(dif) + "; request refused");
        return;
    }
    currentDifficulty = dif;
    if (am) am->SetDifficulty(dif);
}

// Starts at a chosen scene with the first slot's save, or a new game if that slot is empty. Called
// before Start has read the stored data, it only notes the scene; Start calls it again.
void OverMaster::GoToStartScene(int scene) {
    if (!setUpDone) {
        startScene = scene;  // once the saved options are read
        return;
    }
    if (!IsScene(scene)) {
        Log::Warning("no scene number " + std::to_string(scene) + " to start at");
        return;
    }
    currentSaveSlot = 0;
    if (DataMaster::HasKey(SaveKeys::PlayerInfo(currentSaveSlot, "SaveExists")))
        LoadSavedData();
    else
        InitNewGame();
    if (IsLevelScene(scene)) {
        currentLevel = scene - OFFSET_FIRST_LEVEL;
        selectedLevel = currentLevel;
        // The saved world may belong to another level, so it is worked out from the level being
        // entered.
        currentWorld = WorldOfLevel(currentLevel);
    } else if (int k = scene - OFFSET_FIRST_CUTSCENE; IsAttachedCutscene(k)) {
        // A boss's cutscene goes on to its boss.
        cutsceneNext = BOSS_LEVELS[k - 1];
        currentWorld = WorldOfLevel(cutsceneNext);
    }
    LoadSceneWith(scene, true);
}

// ---------------------------------------------------------------- touch threshold

void OverMaster::UpdateDeviceRes() {
    if (!screenSettingsHolder) {
        eng::GameObject* go = eng::GameObject::Find("ScreenSettingsHolder");
        if (go) screenSettingsHolder = go->GetComponent<ScreenSettingsHolder>();
    }
    // A holder that has not taken the size yet knows nothing.
    if (screenSettingsHolder && screenSettingsHolder->resSet && screenSettingsHolder->deviceResX > 0 &&
        screenSettingsHolder->deviceResY > 0) {
        deviceResX = screenSettingsHolder->deviceResX;
        deviceResY = screenSettingsHolder->deviceResY;
    } else {
        deviceResX = static_cast<float>(eng::System::ScreenWidth());
        deviceResY = static_cast<float>(eng::System::ScreenHeight());
    }
}

eng::Vector2 OverMaster::GetDeviceRes() {
    UpdateDeviceRes();
    return {deviceResX, deviceResY};
}

float OverMaster::GetTouchThreshold() {
    UpdateDeviceRes();
    // The formula is made for hand-held screens; on a desktop the size in inches is a setting.
    float inches = eng::System::ScreenSizeInches();
    // Scales from device pixels to the pixels of the present screen. Without a device width the
    // ratio is 1, which also avoids a division by zero.
    float widthRatio = deviceResX > 0 ? static_cast<float>(eng::System::ScreenWidth()) / deviceResX : 1.0f;
    // Each inch of screen takes off 1.642 before scaling. A base of 5 on a 3 inch screen at ratio
    // 1 gives (5 + 5.915 - 4.926) * 0.85, about 5.09.
    float threshold = (baseTouchThreshold + 5.915f - 1.642f * inches) * widthRatio * 0.85f;
    // Large screens push the formula below zero, and odd sizes could make it NaN; both end at 1,
    // so the threshold is always at least one.
    if (!std::isfinite(threshold) || threshold < 1) threshold = 1;
    return threshold;
}

void OverMaster::IncTouchThreshold() {
    baseTouchThreshold += TOUCH_THRESHOLD_STEP;
    // Past the maximum the setting starts over at 0, so one button can step through the whole
    // range.
    if (baseTouchThreshold > TOUCH_THRESHOLD_MAX) baseTouchThreshold = 0;
}

// ---------------------------------------------------------------- mixer

float OverMaster::BGMDecibels(int level) { return static_cast<float>(8 * level - 80 + 50 * Sign(level)); }

// Levels 0 to 3 give -80, -20, -10 and 0 dB. Ducking takes 5 dB off the audible levels; level 0
// stays at -80 because its sign term is 0.
float OverMaster::SFXDecibels(int level, bool ducked) {
    return static_cast<float>(10 * level - 80 + (ducked ? 45 : 50) * Sign(level));
}

void OverMaster::ApplyMixer(const char* parameter, float decibels) {
    eng::AudioMixer::Main().SetFloat(parameter, decibels);
}

// Levels 0 to 3 reach the mixer as -80, -22, -14 and -6 dB. Numbers outside are clamped to the
// nearest level.
void OverMaster::SetBGMLevel(int setting) {
    bgmLevel = std::clamp(setting, 0, 3);
    ApplyMixer("BGMVolume", BGMDecibels(bgmLevel));
}

void OverMaster::SetSFXLevel(int setting) {
    sfxLevel = std::clamp(setting, 0, 3);
    // Choosing a level ends a running duck, since the full volume of the new level is applied.
    sfxDucked = false;
    ApplyMixer("SFXVolume", SFXDecibels(sfxLevel, false));
}

// Steps round through the four levels in both directions: 3 plus 1 gives 0, and 0 minus 1 gives 3.
// The sum is made in 64 bits so that no value overflows it.
void OverMaster::IncBGMLevel(int value) { SetBGMLevel(TrueMod(static_cast<int64_t>(bgmLevel) + value, 4)); }
void OverMaster::IncSFXLevel(int value) { SetSFXLevel(TrueMod(static_cast<int64_t>(sfxLevel) + value, 4)); }

// The volume is worked out from sfxLevel each time, so ducking twice lowers it once and releasing
// restores it exactly.
void OverMaster::DuckSFX(bool duck) {
    sfxDucked = duck;
    ApplyMixer("SFXVolume", SFXDecibels(sfxLevel, duck));
}

// The first rush ever gets 0; after that the stored number goes 0, 1, 2 and round again. It is
// stored at once, so the rotation goes on after a restart.
void OverMaster::CycleBossRushMusic() {
    int next = 0;
    if (DataMaster::HasKey(SaveKeys::BOSS_RUSH_TRACK))
        next = TrueMod(static_cast<int64_t>(DataMaster::GetInt(SaveKeys::BOSS_RUSH_TRACK, 0)) + 1, 3);
    bossRushMusic = next;
    DataMaster::SetInt(SaveKeys::BOSS_RUSH_TRACK, next);
}

// ---------------------------------------------------------------- saved data

void OverMaster::SaveOptions() {
    DataMaster::SetInt(SaveKeys::OPTIONS_SAVE_EXISTS, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_BGM_LEVEL, bgmLevel);
    DataMaster::SetInt(SaveKeys::OPTIONS_SFX_LEVEL, sfxLevel);
    DataMaster::SetInt(SaveKeys::OPTIONS_TIMER, timerOn ? 1 : 0);
    DataMaster::SetInt(SaveKeys::OPTIONS_GHOST, ghostOn ? 1 : 0);
    DataMaster::SetInt(SaveKeys::OPTIONS_MOUSE_FX, mouseFXOn ? 1 : 0);
    DataMaster::SetInt(SaveKeys::OPTIONS_RUMBLE, rumbleOn ? 1 : 0);
    DataMaster::SetInt(SaveKeys::OPTIONS_DISABLE_SHOULDER_STOP, disableShoulderStop ? 1 : 0);
}

// The two levels go through their setters so that the mixer follows at once. A switch without a
// stored value is read as off, whatever it was before.
void OverMaster::LoadOptions() {
    // A level of another kind keeps the current one; any number is brought into 0..3.
    if (DataMaster::HasKey(SaveKeys::OPTIONS_BGM_LEVEL))
        SetBGMLevel(DataMaster::GetIntInRange(SaveKeys::OPTIONS_BGM_LEVEL, INT_MIN, INT_MAX, bgmLevel));
    if (DataMaster::HasKey(SaveKeys::OPTIONS_SFX_LEVEL))
        SetSFXLevel(DataMaster::GetIntInRange(SaveKeys::OPTIONS_SFX_LEVEL, INT_MIN, INT_MAX, sfxLevel));
    timerOn = DataMaster::GetInt(SaveKeys::OPTIONS_TIMER, 0) != 0;
    ghostOn = DataMaster::GetInt(SaveKeys::OPTIONS_GHOST, 0) != 0;
    mouseFXOn = DataMaster::GetInt(SaveKeys::OPTIONS_MOUSE_FX, 0) != 0;
    rumbleOn = DataMaster::GetInt(SaveKeys::OPTIONS_RUMBLE, 0) != 0;
    disableShoulderStop = DataMaster::GetInt(SaveKeys::OPTIONS_DISABLE_SHOULDER_STOP, 0) != 0;
}

void OverMaster::LoadUnlockableStates() {
    for (int i = 0; i < NUM_UNLOCKABLES; ++i)
        unlockableStates[i] = DataMaster::GetIntClamped(SaveKeys::Unlockable(i), UL_LOCKED, UL_UNLOCKED);
}

void OverMaster::SaveUnlockableStates() {
    for (int i = 0; i < NUM_UNLOCKABLES; ++i) DataMaster::SetInt(SaveKeys::Unlockable(i), unlockableStates[i]);
}

// A number or state outside the tables is refused before anything changes. The whole table is then
// written, so it must have been loaded first.
void OverMaster::SetUnlockableState(int which, int what) {
    if (which < 0 || which >= NUM_UNLOCKABLES || what < UL_LOCKED || what > UL_UNLOCKED) {
        Log::Warning("SetUnlockableState: no unlockable " + std::to_string(which) + " in state " +
                     std::to_string(what) + "; request refused");
        return;
    }
    unlockableStates[which] = what;
    SaveUnlockableStates();
}

void OverMaster::LoadSpeedrunTimes() {
    for (int i = 0; i < NUM_SPEEDRUNMODES; ++i) savedSpeedrunTimes[i] = DataMaster::GetTime(SaveKeys::SpeedrunTime(i));
}

// Stores the time without comparing it to the old record; EndSpeedrun does that before calling.
void OverMaster::SaveSpeedrunTime(int which, float whattime) {
    if (which < 0 || which >= NUM_SPEEDRUNMODES || !IsTime(whattime)) {
        Log::Warning("SaveSpeedrunTime: no record " + std::to_string(which) + " of that time; request refused");
        return;
    }
    savedSpeedrunTimes[which] = whattime;
    DataMaster::SetFloat(SaveKeys::SpeedrunTime(which), whattime);
    if (!sm) sm = GetComponent<SocialMaster>();
    // The score is in whole seconds with the fraction cut off: 2699.9 is reported as 2699.
    if (sm) sm->ReportScore(static_cast<int64_t>(whattime), which);
}

// Loads the current slot. The achievement check comes last because it counts from the level states
// read above. A slot without its marker is left unread, and the values in memory stay.
void OverMaster::LoadSavedData() {
    if (!SlotInUse()) {
        Log::Warning("LoadSavedData: no save slot " + std::to_string(currentSaveSlot));
        return;
    }
    if (!DataMaster::HasKey(SaveKeys::PlayerInfo(currentSaveSlot, "SaveExists"))) return;
    LoadLevelStates();
    LoadOptions();
    LoadPlayerInfo();
    LoadTutorialStates();
    CheckForMissedAchievements();
}

// Reads the slot's levels, treasures and tutorial marks. Each number is brought into its range,
// since the files could hold anything.
void OverMaster::LoadLevelStates() {
    if (!SlotInUse()) return;
    const int s = currentSaveSlot;
    for (int n = 0; n < NUM_LEVELS; ++n) {
        LevelState& ls = levelStates[n];
        ls.state = DataMaster::GetIntClamped(SaveKeys::Level(s, n, "State"), 0, 2);
        ls.gotoState = DataMaster::GetIntClamped(SaveKeys::Level(s, n, "GoToState"), 0, 2);
        // A level holds at most one blue and three green gems. CheckCollection only adds the
        // counts up, so a larger stored number would make good for gems missing elsewhere.
        ls.bGemCount = DataMaster::GetIntClamped(SaveKeys::Level(s, n, "BlueGemCount"), 0, 1);
        ls.gGemCount = DataMaster::GetIntClamped(SaveKeys::Level(s, n, "GreenGemCount"), 0, 3);
        ls.anyTime = DataMaster::GetTime(SaveKeys::Level(s, n, "AnyTime"));
        ls.hundoTime = DataMaster::GetTime(SaveKeys::Level(s, n, "HundoTime"));
        // It picks a scene: anything but a boss cutscene means none.
        int cutscene = DataMaster::GetInt(SaveKeys::Level(s, n, "CutsceneAttached"), 0);
        ls.cutsceneAttached = IsAttachedCutscene(cutscene) ? cutscene : -1;
        ls.haveVisited = DataMaster::GetInt(SaveKeys::Level(s, n, "HaveVisited"), 0) == 1;
        ls.deathCount = DataMaster::GetIntClamped(SaveKeys::Level(s, n, "DeathCount"), 0, INT_MAX);
    }
    for (int i = 0; i < NUM_TREASURES; ++i)
        treasureCollection[i] = DataMaster::GetInt(SaveKeys::Treasure(s, i), 0) == 1;
    LoadTutorialStates();
}

// The stored CurrentLevel is not read here: GoToMap writes 0 there, while SelectedLevel still
// names the level the player was on. Both members are set from that one.
void OverMaster::LoadPlayerInfo() {
    if (!SlotInUse()) return;
    currentWorld =
        DataMaster::GetIntInRange(SaveKeys::PlayerInfo(currentSaveSlot, "CurrentWorld"), 0, NUM_WORLDS - 1, 0);
    // -1 stands for a new game that has not entered a level yet.
    selectedLevel =
        DataMaster::GetIntInRange(SaveKeys::PlayerInfo(currentSaveSlot, "SelectedLevel"), -1, NUM_LEVELS - 1, 0);
    currentLevel = selectedLevel;
}

void OverMaster::LoadTutorialStates() {
    if (!SlotInUse()) return;
    for (int i = 0; i < TUTORIAL_COUNT; ++i)
        showedTutorial[i] = DataMaster::GetInt(SaveKeys::Tutorial(currentSaveSlot, i), 0) == 1;
}

// Writes the player's position and the SaveExists marker by which the other methods recognise a
// used slot. It also names this slot as the latest, which MostRecentSelectedWorld reads.
void OverMaster::SavePlayerInfo() {
    if (!SlotInUse()) return;  // the credits from the title play no slot
    const int s = currentSaveSlot;
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "CurrentLevel"), currentLevel);
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "CurrentWorld"), currentWorld);
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "SelectedLevel"), selectedLevel);
    // The slot's window shows the difficulty it was last played on.
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "Difficulty"), currentDifficulty);
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "SaveExists"), 1);
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "VersionNum"), VERSION_NUM);
    DataMaster::SetInt(SaveKeys::MOST_RECENT_SAVE_SLOT, s);
}

// Writes all fields of one level to the current slot. Without a slot in use it returns quietly, so
// callers need not ask first.
void OverMaster::SaveLevelState(int which) {
    if (!IsLevel(which)) {
        Log::Warning("SaveLevelState: no level " + std::to_string(which) + "; request refused");
        return;
    }
    if (!SlotInUse()) return;
    const int s = currentSaveSlot;
    const LevelState& ls = levelStates[which];
    DataMaster::SetInt(SaveKeys::Level(s, which, "State"), ls.state);
    DataMaster::SetInt(SaveKeys::Level(s, which, "GoToState"), ls.gotoState);
    DataMaster::SetInt(SaveKeys::Level(s, which, "BlueGemCount"), ls.bGemCount);
    DataMaster::SetInt(SaveKeys::Level(s, which, "GreenGemCount"), ls.gGemCount);
    DataMaster::SetFloat(SaveKeys::Level(s, which, "AnyTime"), ls.anyTime);
    DataMaster::SetFloat(SaveKeys::Level(s, which, "HundoTime"), ls.hundoTime);
    DataMaster::SetInt(SaveKeys::Level(s, which, "CutsceneAttached"), ls.cutsceneAttached);
    DataMaster::SetInt(SaveKeys::Level(s, which, "HaveVisited"), ls.haveVisited ? 1 : 0);
    DataMaster::SetInt(SaveKeys::Level(s, which, "DeathCount"), ls.deathCount);
}

void OverMaster::SaveLevelStates() {
    for (int i = 0; i < NUM_LEVELS; ++i) SaveLevelState(i);
}

void OverMaster::SaveTreasureStates() {
    if (!SlotInUse()) return;
    for (int i = 0; i < NUM_TREASURES; ++i)
        DataMaster::SetInt(SaveKeys::Treasure(currentSaveSlot, i), treasureCollection[i] ? 1 : 0);
}

void OverMaster::SetTreasureState(int which, bool what) {
    if (which < 0 || which >= NUM_TREASURES) {
        Log::Warning("SetTreasureState: no treasure " + std::to_string(which) + "; request refused");
        return;
    }
    treasureCollection[which] = what;
    SaveTreasureStates();
}

void OverMaster::SaveTutorialState() {
    if (!SlotInUse()) return;
    for (int i = 0; i < TUTORIAL_COUNT; ++i)
        DataMaster::SetInt(SaveKeys::Tutorial(currentSaveSlot, i), showedTutorial[i] ? 1 : 0);
}

void OverMaster::RecordGameStart() {
    if (SlotInUse()) DataMaster::SetInt(SaveKeys::Slot(currentSaveSlot, "Game-Started"), 1);
}

void OverMaster::RecordGameCompletion() {
    if (SlotInUse()) DataMaster::SetInt(SaveKeys::Slot(currentSaveSlot, "CompletedGame"), 1);
}

void OverMaster::RecordLevelVisit() {
    if (!IsLevel(currentLevel)) {
        Log::Warning("RecordLevelVisit: no current level (" + std::to_string(currentLevel) + ")");
        return;
    }
    levelStates[currentLevel].haveVisited = true;
    SaveLevelState(currentLevel);
}

// Removes only the two markers. The slot then counts as empty, while its level records stay in the
// data until InitNewGame writes over them.
void OverMaster::DeleteSave(int which) {
    if (which < 0 || which > SPEEDRUN_SLOT) {
        Log::Warning("DeleteSave: no save slot " + std::to_string(which) + "; request refused");
        return;
    }
    DataMaster::DeleteKey(SaveKeys::PlayerInfo(which, "SaveExists"));
    DataMaster::DeleteKey(SaveKeys::Slot(which, "Game-Started"));
}

// Resets the current slot in memory and in the stored data. inSpeedrun must already have its
// value, because it decides about the cutscenes.
void OverMaster::InitNewGame() {
    if (!SlotInUse()) {
        Log::Warning("InitNewGame: no save slot " + std::to_string(currentSaveSlot) + "; request refused");
        return;
    }
    const int s = currentSaveSlot;
    levelStates.fill(LevelState(0, 0, 0, 0, 0, 0, -1, false, 0));
    // The first level is open from the start: state and gotoState are equal, so the map has
    // nothing left to open there.
    levelStates[0].state = 1;
    levelStates[0].gotoState = 1;
    // Each world's last level gets the cutscene of that world, and LoadLevel plays it before the
    // boss. A speedrun goes without them.
    if (!inSpeedrun)
        for (int w = 0; w < NUM_WORLDS; ++w) levelStates[BOSS_LEVELS[w]].cutsceneAttached = CUTSCENE_KS17 + w;
    treasureCollection.fill(false);
    currentWorld = 0;
    selectedLevel = 0;
    currentLevel = -1;
    showedTutorial.fill(false);

    // The records first and the slot's marker last, committed as one: a crash at any moment
    // leaves either the old slot or the whole new one.
    SaveLevelStates();
    SaveTreasureStates();
    // A missing key reads as "not shown", so deleting is enough to bring the tutorials back.
    for (int i = 0; i < TUTORIAL_COUNT; ++i) DataMaster::DeleteKey(SaveKeys::Tutorial(s, i));
    DataMaster::DeleteKey(SaveKeys::Slot(s, "CompletedGame"));
    DataMaster::SetInt(SaveKeys::Slot(s, "StartedNewGame"), 0);
    SavePlayerInfo();
    DataMaster::Save();
}

void OverMaster::ResetOptions() {
    SetBGMLevel(3);
    SetSFXLevel(3);
    timerOn = ghostOn = rumbleOn = mouseFXOn = disableShoulderStop = false;
}

// Works on memory only. ClearData calls it after the stored data is gone, so that a later save
// does not bring the old progress back.
void OverMaster::ResetProgress() {
    levelStates.fill(LevelState());
    treasureCollection.fill(false);
    showedTutorial.fill(false);
    unlockableStates.fill(UL_LOCKED);
    savedSpeedrunTimes.fill(0);
    srSplits.fill(0);
    anySplits.fill(0);
    hundoSplits.fill(0);
    inSpeedrun = false;
    speedrunTimeHundo = false;
    speedrunTime = 0;
    lastGhostSaveSlot = 0;
    bossRushMusic = 0;
    skipFinalBattleVignette = false;
    currentSaveSlot = 0;
    currentDifficulty = DIF_NORMAL;
    currentWorld = 0;
    currentLevel = -1;
    selectedLevel = 0;
    cutsceneNext = 0;
    goToSceneAfterUnlocking = SCENE_TITLE;
    goToSceneAfterTutorial = SCENE_MAP;
}

// Deletes all stored data and brings the object back to its defaults. It then loads its scene
// directly, without wipe or LoadSceneRoutine.
void OverMaster::ClearData() {
    DataMaster::DeleteAll();
    if (!mum) {
        if (eng::GameObject* go = eng::GameObject::Find("MusicMaster")) mum = go->GetComponent<MusicMaster>();
    }
    if (mum) mum->StopTrack();
    // Nothing held from before may be written back by a later save.
    StopAllRoutines();
    // A scene change may have been stopped halfway, and it can no longer release its flags. Left
    // set, loading would turn away all later requests.
    loading = false;
    levelLoaded = false;
    uiDisabled = false;
    ResetProgress();
    ResetOptions();
    DataMaster::Save();
    eng::World::Current().LoadScene(SCENE_CLEARDATA);
}

// Reads the world of the slot saved last without loading that slot. Missing or odd values lead to
// slot 0 and world 0.
int OverMaster::MostRecentSelectedWorld() {
    int slot = DataMaster::GetIntInRange(SaveKeys::MOST_RECENT_SAVE_SLOT, 0, SPEEDRUN_SLOT, 0);
    return DataMaster::GetIntInRange(SaveKeys::PlayerInfo(slot, "CurrentWorld"), 0, NUM_WORLDS - 1, 0);
}

// ---------------------------------------------------------------- progress rules

void OverMaster::SetLevelState(int whichLevel, const LevelState& ls) {
    if (!IsLevel(whichLevel)) {
        Log::Warning("SetLevelState: no level " + std::to_string(whichLevel) + "; request refused");
        return;
    }
    LevelState& s = levelStates[whichLevel];
    int newGoto = ls.gotoState;
    // The better count is kept, not the sum: two green gems in one call and one in the next leave
    // two.
    s.bGemCount = std::max(s.bGemCount, ls.bGemCount);
    s.gGemCount = std::max(s.gGemCount, ls.gGemCount);
    // Gems found over several clears complete the level too.
    if (s.bGemCount == 1 && s.gGemCount == 3 && s.state == 1) newGoto = 2;
    // Comes after the gem test, which has to see the level's old state. A level at state 1 that
    // now holds one blue and three green gems gets gotoState 2 even if the caller asked for 1.
    s.state = ls.state;
    // gotoState never goes down, so a weaker result later does not undo an opening the map has yet
    // to show.
    if (newGoto >= s.gotoState) s.gotoState = newGoto;
    // Records only improve, and "no time" never replaces one.
    if (IsTime(ls.anyTime) && (s.anyTime == 0 || ls.anyTime < s.anyTime)) s.anyTime = ls.anyTime;
    if (IsTime(ls.hundoTime) && (s.hundoTime == 0 || s.hundoTime > ls.hundoTime)) s.hundoTime = ls.hundoTime;
    SaveLevelState(whichLevel);
}

// Prepares the next level for the map to open: gotoState becomes 1 while state stays 0. A level
// already open is left alone, and after the last level there is nothing to do.
void OverMaster::UnlockNextLevel() {
    if (!IsLevel(currentLevel)) {
        Log::Warning("UnlockNextLevel: no current level (" + std::to_string(currentLevel) + ")");
        return;
    }
    int n = nextLevel[currentLevel];
    if (!IsLevel(n) || levelStates[n].state != 0) return;
    const LevelState& t = levelStates[n];
    // The level's own gems and times are handed back in, so the merge leaves them unchanged.
    SetLevelState(n, LevelState(0, 1, t.bGemCount, t.gGemCount, t.anyTime, t.hundoTime, 0, false, 0));
}

// True when each treasure is found and the gems reach the full total of both colours; "more than
// total minus one" means at least the total. Without a slot it is false.
bool OverMaster::CheckCollection() const {
    if (currentSaveSlot < 0) return false;
    for (bool found : treasureCollection)
        if (!found) return false;
    int gems = 0;
    for (const LevelState& ls : levelStates) gems += ls.bGemCount + ls.gGemCount;
    return gems > GREEN_GEM_TOTAL + BLUE_GEM_TOTAL - 1;
}

// Marks what the current difficulty, completion and collection have earned, stores it and starts
// the unlocking scene if something is new. Callers must set goToSceneAfterUnlocking when it
// returns true, or before calling.
bool OverMaster::CheckUnlockables() {
    const bool completed = CompletedGame();
    const bool collection = CheckCollection();
    const int d = currentDifficulty;
    bool something = false;
    // True only on the step from locked to waiting, so an unlockable is announced once. Standing
    // last in the conditions below, it runs only when the rest holds, and the achievement goes
    // with that one step.
    auto earn = [&](int which) {
        if (unlockableStates[which] != UL_LOCKED) return false;
        unlockableStates[which] = UL_TOUNLOCK;
        something = true;
        return true;
    };
    const bool normal = d == DIF_NORMAL, hard = d == DIF_HARD, severe = d == DIF_SEVERE;
    if (normal && completed && collection && earn(UNLOCKABLE_CREDITS)) RegisterAchievement(AC_FINDEVERYTHING);
    if (normal && completed) earn(UNLOCKABLE_SOUNDTEST);
    // Asks for nothing but normal difficulty, so it leans on the callers: LoadLevel and GoToMap
    // check for a completed game first, and the other call comes after the credits.
    if (normal) earn(UNLOCKABLE_HARDMODE);
    if (hard && collection && earn(UNLOCKABLE_SEVEREMODE)) RegisterAchievement(AC_FINDEVERYTHINGHARD);
    if (normal && completed && collection) {
        earn(UNLOCKABLE_BOSSRUSH_NORMAL);
        earn(UNLOCKABLE_MINIBOSSRUSH_NORMAL);
    }
    if (hard && completed && collection) {
        earn(UNLOCKABLE_BOSSRUSH_HARD);
        earn(UNLOCKABLE_MINIBOSSRUSH_HARD);
    }
    if (severe && completed) {
        earn(UNLOCKABLE_BOSSRUSH_SEVERE);
        earn(UNLOCKABLE_MINIBOSSRUSH_SEVERE);
    }
    if (normal && completed) earn(UNLOCKABLE_SPEEDRUN_NORMAL);
    if (hard && completed) earn(UNLOCKABLE_SPEEDRUN_HARD);
    if (severe && completed) earn(UNLOCKABLE_SPEEDRUN_SEVERE);
    // Saved before the show begins. If the game is closed in between, CheckUnlockablesOnStartup
    // still finds the waiting state.
    SaveUnlockableStates();
    if (!something) return false;
    LoadSceneWith(SCENE_UNLOCKING, true);
    return true;
}

void OverMaster::CheckUnlockablesAfterCredits() {
    // Set before the check, because the check may start the unlocking scene, which reads the
    // target when it ends.
    goToSceneAfterUnlocking = SCENE_TITLE;
    if (!CheckUnlockables()) GoToTitle();
}

void OverMaster::RegisterAchievement(int which) {
    Log::Info("Registering achievement #" + std::to_string(which));
    if (!sm) sm = GetComponent<SocialMaster>();
    if (sm) sm->RegisterAchievement(which);
}

// Registers achievements again that the loaded progress has already earned, in case an earlier
// report did not get through.
void OverMaster::CheckForMissedAchievements() {
    int beaten = 0;
    // A world counts as beaten when the level after its boss has been opened, so the final boss,
    // which has none, is left out. Three beaten worlds register AC_W1 + 2.
    for (int i = 0; i < NUM_LEVELS - 1; ++i)
        if (isBoss[i] && IsLevel(nextLevel[i]) && levelStates[nextLevel[i]].state != 0) ++beaten;
    if (beaten >= 1 && beaten <= 5) RegisterAchievement(AC_W1 + beaten - 1);
    float severe = savedSpeedrunTimes[SRMODE_SR_SEVERE_ANY];
    if (severe > 0 && severe < SPEEDRUN_SEVERE_GOAL) RegisterAchievement(AC_SRSEVEREHUNDO);
}

// The sum is made in 64 bits and capped, because 53 counts near the int limit would overflow an
// int.
int OverMaster::TotalDeathCount() const {
    int64_t total = 0;
    for (const LevelState& ls : levelStates) total += std::max(0, ls.deathCount);
    return static_cast<int>(std::min<int64_t>(total, INT_MAX));
}

// Deaths count on severe only, and no longer once the level has reached state 2. The count stops
// at the largest int instead of wrapping to a negative number.
void OverMaster::IncDeathTotal() {
    if (currentDifficulty != DIF_SEVERE) return;
    if (!IsLevel(currentLevel)) {
        Log::Warning("IncDeathTotal: no current level (" + std::to_string(currentLevel) + ")");
        return;
    }
    LevelState& ls = levelStates[currentLevel];
    if (ls.state == 2) return;
    if (ls.deathCount < INT_MAX) ++ls.deathCount;
    SaveLevelState(currentLevel);
}

void OverMaster::ClearSpeedrunSplits() { srSplits.fill(0); }

void OverMaster::RecordSpeedrunSplit() {
    if (!IsLevel(currentLevel)) {
        Log::Warning("RecordSpeedrunSplit: no current level (" + std::to_string(currentLevel) + ")");
        return;
    }
    // The split is the run's clock, not the level's own time. Only the first one is kept, since 0
    // means "not reached"; playing a level again does not move it.
    if (srSplits[currentLevel] == 0) srSplits[currentLevel] = speedrunTime;
}

// Records 0 to 2 are the plain runs by difficulty, and the same number plus 3 is the run with
// everything: difficulty 1 uses records 1 and 4. Without a difficulty all splits become 0.
void OverMaster::LoadBestSplits() {
    const int d = currentDifficulty;
    const bool known = d >= DIF_NORMAL && d <= DIF_SEVERE;
    for (int n = 0; n < NUM_LEVELS; ++n) {
        anySplits[n] = known ? DataMaster::GetTime(SaveKeys::SpeedrunSplit(d, n)) : 0;
        hundoSplits[n] = known ? DataMaster::GetTime(SaveKeys::SpeedrunSplit(d + 3, n)) : 0;
    }
}

// Closes a run: records, splits, the death count and achievements. It needs the difficulty the run
// was played on and a clock that holds a time.
void OverMaster::EndSpeedrun() {
    // Given before the collection is checked, because the full collection includes this last
    // treasure.
    SetTreasureState(NUM_TREASURES - 1, true);
    const bool collection = CheckCollection();
    const int m = currentDifficulty;
    if (m < DIF_NORMAL || m > DIF_SEVERE) {
        Log::Warning("EndSpeedrun: no difficulty " + std::to_string(m) + " to keep a record for");
        return;
    }
    const float t = speedrunTime;
    if (!IsTime(t)) {
        Log::Warning("EndSpeedrun: the run's clock holds no time; nothing recorded");
        return;
    }
    // A stored 0 means no record yet, so the first time is taken. An equal time keeps the old
    // record. The splits are written only along with a better time, so they belong to the same run
    // as the record.
    auto offer = [&](int mode) {
        if (savedSpeedrunTimes[mode] != 0 && !(t < savedSpeedrunTimes[mode])) return;
        SaveSpeedrunTime(mode, t);
        for (int n = 0; n < NUM_LEVELS; ++n) DataMaster::SetFloat(SaveKeys::SpeedrunSplit(mode, n), srSplits[n]);
    };
    offer(m);
    // A run with everything found can improve both records, since it counts as a plain run too.
    if (collection) offer(m + 3);
    if (m == DIF_SEVERE) {
        int deaths = TotalDeathCount();
        // The fallback -1 marks "nothing stored", so a first run is written even with 0 deaths.
        // Later only a lower number replaces it.
        int stored = DataMaster::GetIntInRange(SaveKeys::SPEEDRUN_SEVERE_DEATHS, 0, INT_MAX, -1);
        if (stored < 0 || stored > deaths) DataMaster::SetInt(SaveKeys::SPEEDRUN_SEVERE_DEATHS, deaths);
    }
    // Goals do not depend on the records: a run slower than the best one still earns its
    // achievement. Severe has a single goal that does not ask for the collection.
    if (m == DIF_NORMAL) {
        if (t < SPEEDRUN_NORMAL_ANY_GOAL) RegisterAchievement(AC_SRNORMALANY);
        if (collection && t < SPEEDRUN_NORMAL_HUNDO_GOAL) RegisterAchievement(AC_SRNORMALHUNDO);
    } else if (m == DIF_HARD) {
        if (t < SPEEDRUN_HARD_ANY_GOAL) RegisterAchievement(AC_SRHARDANY);
        if (collection && t < SPEEDRUN_HARD_HUNDO_GOAL) RegisterAchievement(AC_SRHARDHUNDO);
    } else if (t < SPEEDRUN_SEVERE_GOAL) {
        RegisterAchievement(AC_SRSEVEREHUNDO);
    }
}

// Opens all levels for the map and, with hundo, fills in gems and treasures as well. It writes to
// the current slot and then goes to the map, where the openings take effect.
void OverMaster::UnlockAllLevels(bool hundo) {
    for (int i = 0; i < NUM_LEVELS; ++i) {
        LevelState& ls = levelStates[i];
        // The map's cascade opens each level again up to gotoState; a level completed with
        // everything keeps its state, so a developer unlock never takes progress away. Gems and
        // times are only ever raised.
        if (ls.state < 2) ls.state = 0;
        // A closed level ends with state 0 and gotoState 1, or 2 with hundo. A higher gotoState
        // from real play is kept.
        ls.gotoState = std::max(ls.gotoState, hundo ? 2 : 1);
        // Boss levels are given no gems here.
        if (hundo && !isBoss[i]) {
            ls.bGemCount = std::max(ls.bGemCount, 1);
            ls.gGemCount = std::max(ls.gGemCount, 3);
        }
        SaveLevelState(i);
    }
    if (hundo) {
        // The last treasure is left as it is, so unless it was already found, CheckCollection
        // still answers false afterwards.
        for (int i = 0; i < NUM_TREASURES - 1; ++i) treasureCollection[i] = true;
        SaveTreasureStates();
    }
    GoToMap();
}
