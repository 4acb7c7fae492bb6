/*
 * Declares the one object that menus, map and levels share, along with the numbers that name
 * scenes, levels, cutscenes, unlockables and records. Many of those numbers double as array
 * indices and as parts of saved keys, so their values matter as much as their names. Position
 * fields such as the slot, difficulty and level say which part of the data is meant. State is held
 * in public fields, and the inline setters only store a value, so writing it to the save is a
 * separate call. The static range tests near the end tell valid level and scene numbers from
 * markers such as -1.
 */
#pragma once
// The run's game state: level tables, the player's place in the game (slot, difficulty, world,
// level), options, saved progress, records and the speedrun clock; and the road between scenes.
// One instance, made in the first scene, lives for the whole run. Every scene change goes
// through LoadSceneRoutine: wipe in, music fade, background load, level music, wipe out.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/MenuMaster.h"

// These classes appear here only as Ref or pointer targets, so their names are enough. MenuMaster
// is included in full because its nested Menu enum is used below, and a forward declaration cannot
// supply a nested type.
class AnalyticsMaster;
class LocalizationMaster;
class MapMaster;
class MusicMaster;
class RumbleMaster;
class ScreenSettingsHolder;
class ScreenWipe;
class SocialMaster;

// Three kinds of number look alike here and must not be mixed: level indices run from 0 to 52,
// scenes from 0 to 73 and cutscenes from 1 to 12. Going by the offsets below, level 5 is scene 13,
// while cutscene 5 is scene 65.
class OverMaster : public eng::Behaviour {
public:
    // The saved record of one level.
    struct LevelState {
        int state = 0;              // 0 locked, 1 open, 2 complete
        int gotoState = 0;          // what the map turns state into on its next visit
        int bGemCount = 0;          // 0 or 1
        int gGemCount = 0;          // 0 to 3
        // Because 0 means no time yet, a search for a faster clear has to test for 0 first: a
        // first clear of 42.5 seconds is not less than 0 and would never be taken as a record. The
        // same holds for hundoTime.
        float anyTime = 0;          // best clear, seconds; 0 none
        float hundoTime = 0;        // best clear with every gem (and every boss clear); 0 none
        int cutsceneAttached = -1;  // -1 none, else the cutscene to play first (1 to 6)
        bool haveVisited = false;
        int deathCount = 0;  // deaths on severe

        // Needed because the constructor below suppresses the implicit default one, and the
        // levelStates array must create its 53 records without arguments.
        LevelState() = default;
        // The arguments follow the order of the fields, which is also the order of
        // SaveKeys::LEVEL_FIELDS. Numbers and bools convert silently, so two swapped arguments
        // would still compile. In the initialisers the name outside the brackets is the field and
        // the one inside is the parameter.
        LevelState(int state, int gotoState, int bGemCount, int gGemCount, float anyTime, float hundoTime,
                   int cutsceneAttached, bool haveVisited, int deathCount)
            : state(state),
              gotoState(gotoState),
              bGemCount(bGemCount),
              gGemCount(gGemCount),
              anyTime(anyTime),
              hundoTime(hundoTime),
              cutsceneAttached(cutsceneAttached),
              haveVisited(haveVisited),
              deathCount(deathCount) {}
        // Compares all the fields, with the times matched exactly, so records that differ only in
        // haveVisited or by a fraction of a second are unequal. A field added later joins the
        // comparison by itself.
        bool operator==(const LevelState&) const = default;
    };

    // Sizes every per-level array, so valid indices are 0 to 52. Raising it also pushes the level
    // scenes further up, into the numbers used by cutscenes.
    static constexpr int NUM_LEVELS = 53;
    static constexpr int NUM_WORLDS = 6;
    // A level's scene is its index plus 8, which leaves scenes 0 to 7 for the fixed screens: level
    // 0 is scene 8 and level 52 is scene 60.
    static constexpr int OFFSET_FIRST_LEVEL = 8;
    // The order normal, hard, severe is repeated within the unlockable and speedrun mode groups
    // below, so changing these values would break the match with them.
    static constexpr int DIF_NORMAL = 0;
    static constexpr int DIF_HARD = 1;
    static constexpr int DIF_SEVERE = 2;
    static constexpr int VERSION_NUM = 1;
    static constexpr float WIPE_SPEED = 1200;
    // The totals agree with the limits in LevelState: 47 levels with 3 green gems and 1 blue gem
    // each give 141 and 47. That is six levels fewer than NUM_LEVELS, so not every level counts
    // towards them.
    static constexpr int GREEN_GEM_TOTAL = 141;
    static constexpr int BLUE_GEM_TOTAL = 47;
    static constexpr int NUM_TREASURES = 12;
    // Size of showedTutorial; the five numbers below are its indices, 0 to 4.
    static constexpr int TUTORIAL_COUNT = 5;
    static constexpr int TUTORIAL_PANEL_SWIPE = 0;
    static constexpr int TUTORIAL_PANEL_SHAKE = 1;
    static constexpr int TUTORIAL_MAP = 2;
    static constexpr int TUTORIAL_MAP_BUTTON = 3;
    static constexpr int TUTORIAL_SEVERE = 4;

    static constexpr int SCENE_LOGO = 0;
    static constexpr int SCENE_TITLE = 1;
    static constexpr int SCENE_MAP = 2;
    static constexpr int SCENE_TUTORIAL = 3;
    static constexpr int SCENE_UNLOCKING = 4;
    static constexpr int SCENE_BOSSRUSH = 5;
    static constexpr int SCENE_MINIBOSSRUSH = 6;
    static constexpr int SCENE_SOUNDTEST = 7;
    static constexpr int SCENE_CLEARDATA = 73;
    // One more than the highest scene number, as IsScene treats it as an exclusive limit.
    static constexpr int SCENE_COUNT = 74;
    // Cutscene numbers start at 1, so this offset is one below the first cutscene's scene: 60 + 1
    // is scene 61 and 60 + 12 is scene 72, just before SCENE_CLEARDATA. Scene 60 itself belongs to
    // level 52.
    static constexpr int OFFSET_FIRST_CUTSCENE = 60;

    // Numbers 1 to 6 are the ones a level record may hold in cutsceneAttached; the later ones lie
    // outside that range.
    static constexpr int CUTSCENE_KS17 = 1;
    static constexpr int CUTSCENE_MECHAREPTILIAN = 2;
    static constexpr int CUTSCENE_CYCLOPTOPUS = 3;
    static constexpr int CUTSCENE_COLOSSUS = 4;
    static constexpr int CUTSCENE_IFRIT = 5;
    static constexpr int CUTSCENE_SENEXIS = 6;
    static constexpr int CUTSCENE_PREINTRO = 7;
    static constexpr int CUTSCENE_INTRO = 8;
    static constexpr int CUTSCENE_ENDING = 9;
    static constexpr int CUTSCENE_CASTROLL = 10;
    static constexpr int CUTSCENE_MISSEDTREASURES = 11;
    static constexpr int CUTSCENE_CREDITS = 12;

    static constexpr int NUM_UNLOCKABLES = 13;
    // Locked has to stay 0, since unlockableStates starts out zero-filled. The middle value keeps
    // an item still waiting to be unlocked distinct from one that already is.
    static constexpr int UL_LOCKED = 0;
    static constexpr int UL_TOUNLOCK = 1;
    static constexpr int UL_UNLOCKED = 2;
    // These index unlockableStates and supply the number in the keys of SaveKeys::Unlockable,
    // where 3 becomes "PlayerInfo-UnlockableStates-03". Renumbering would attach stored states to
    // the wrong items.
    static constexpr int UNLOCKABLE_HARDMODE = 0;
    static constexpr int UNLOCKABLE_SEVEREMODE = 1;
    static constexpr int UNLOCKABLE_SOUNDTEST = 2;
    // From here on, each group of three runs normal, hard, severe, so the first number plus the
    // difficulty gives the entry: mini-boss rush on severe is 3 + 2 = 5.
    static constexpr int UNLOCKABLE_MINIBOSSRUSH_NORMAL = 3;
    static constexpr int UNLOCKABLE_MINIBOSSRUSH_HARD = 4;
    static constexpr int UNLOCKABLE_MINIBOSSRUSH_SEVERE = 5;
    static constexpr int UNLOCKABLE_BOSSRUSH_NORMAL = 6;
    static constexpr int UNLOCKABLE_BOSSRUSH_HARD = 7;
    static constexpr int UNLOCKABLE_BOSSRUSH_SEVERE = 8;
    static constexpr int UNLOCKABLE_SPEEDRUN_NORMAL = 9;
    static constexpr int UNLOCKABLE_SPEEDRUN_HARD = 10;
    static constexpr int UNLOCKABLE_SPEEDRUN_SEVERE = 11;
    static constexpr int UNLOCKABLE_CREDITS = 12;

    static constexpr int NUM_AC = 25;
    // Only five worlds have an entry of this kind; one step past AC_W5 lands on AC_CLEARGAME, so a
    // sixth world cannot be reached by counting on from here.
    static constexpr int AC_W1 = 0;
    static constexpr int AC_W2 = 1;
    static constexpr int AC_W3 = 2;
    static constexpr int AC_W4 = 3;
    static constexpr int AC_W5 = 4;
    static constexpr int AC_CLEARGAME = 5;
    static constexpr int AC_FINDTREASURE = 6;
    static constexpr int AC_FINDEVERYTHING = 7;
    static constexpr int AC_NOHITFINALBOSS = 8;
    static constexpr int AC_CLEARHARD = 9;
    static constexpr int AC_FINDEVERYTHINGHARD = 10;
    static constexpr int AC_CLEARSEVERE = 11;
    static constexpr int AC_MINIBOSSRUSH = 12;
    static constexpr int AC_BOSSRUSH = 13;
    // These alternate any and hundo within a difficulty, and severe has only a hundo entry. The
    // offsets that work for the SRMODE numbers therefore do not work here.
    static constexpr int AC_SRNORMALANY = 14;
    static constexpr int AC_SRNORMALHUNDO = 15;
    static constexpr int AC_SRHARDANY = 16;
    static constexpr int AC_SRHARDHUNDO = 17;
    static constexpr int AC_SRSEVEREHUNDO = 18;
    static constexpr int AC_SPAREFISHERMAN = 19;
    static constexpr int AC_GETSWORD = 20;
    static constexpr int AC_BOMBJUGGLE = 21;
    static constexpr int AC_VERYADAMANT = 22;
    static constexpr int AC_PAPAFLASK = 23;
    static constexpr int AC_VIDAVAZEZAZUD = 24;

    static constexpr int NUM_SPEEDRUNMODES = 18;
    // Six groups of three, each in difficulty order, so a mode is the group's first number plus
    // the difficulty: a no-hit boss rush on hard is 9 + 1 = 10.
    static constexpr int SRMODE_SR_NORMAL_ANY = 0;
    static constexpr int SRMODE_SR_HARD_ANY = 1;
    static constexpr int SRMODE_SR_SEVERE_ANY = 2;
    static constexpr int SRMODE_SR_NORMAL_HUNDO = 3;
    static constexpr int SRMODE_SR_HARD_HUNDO = 4;
    static constexpr int SRMODE_SR_SEVERE_HUNDO = 5;
    static constexpr int SRMODE_BR_NORMAL = 6;
    static constexpr int SRMODE_BR_HARD = 7;
    static constexpr int SRMODE_BR_SEVERE = 8;
    static constexpr int SRMODE_BR_NORMAL_NOHIT = 9;
    static constexpr int SRMODE_BR_HARD_NOHIT = 10;
    static constexpr int SRMODE_BR_SEVERE_NOHIT = 11;
    static constexpr int SRMODE_MR_NORMAL = 12;
    static constexpr int SRMODE_MR_HARD = 13;
    static constexpr int SRMODE_MR_SEVERE = 14;
    static constexpr int SRMODE_MR_NORMAL_NOHIT = 15;
    static constexpr int SRMODE_MR_HARD_NOHIT = 16;
    static constexpr int SRMODE_MR_SEVERE_NOHIT = 17;

    // Comes right after the player's slots 0 to 2 and is the highest slot SlotInUse accepts. Its
    // keys begin with "Save-3-", which keeps speedrun progress apart from the player's own saves.
    static constexpr int SPEEDRUN_SLOT = 3;
    // From the starting baseTouchThreshold of 25, five steps of 5 reach the maximum of 50.
    static constexpr float TOUCH_THRESHOLD_STEP = 5;
    static constexpr float TOUCH_THRESHOLD_MAX = 50;

    // Being inline, this static member has a single definition shared by all the sources that
    // include the header.
    static inline eng::Ref<OverMaster> instance;
    static OverMaster* Instance() { return instance.Get(); }

    // Level tables, built at creation.
    std::array<std::string, NUM_LEVELS> levelNames;
    // Zero is a real level index, so until the tables are built every entry appears to lead to
    // level 0.
    std::array<int, NUM_LEVELS> nextLevel{};
    std::array<bool, NUM_LEVELS> isBoss{};
    // Seconds allowed per level on severe.
    std::array<float, NUM_LEVELS> severeTimes{};

    // Where the player is.
    int currentSaveSlot = 0;  // 0-2 the player's slots, 3 the speedrun, -1 credits from the title
    int currentDifficulty = 0;
    int currentWorld = 0;
    // IsLevel rejects -1 but accepts 0, so that test alone cannot tell the map from the first
    // level.
    int currentLevel = -1;  // -1 before any level of a new game, 0 while the map shows
    int selectedLevel = 0;
    // Zero names no cutscene, as their numbers begin at 1.
    int cutsceneNext = 0;
    int lastScene = 0;
    MenuMaster::Menu lastMenu = MenuMaster::Menu::Title;
    int goToSceneAfterUnlocking = SCENE_TITLE;
    int goToSceneAfterTutorial = SCENE_MAP;

    // Scene changes.
    bool loading = false;
    bool levelLoaded = false;
    bool uiDisabled = false;
    bool screenWiped = false;
    eng::Ref<ScreenWipe> screenWipe;

    // Options.
    int bgmLevel = 0;
    int sfxLevel = 0;
    bool timerOn = false;
    bool ghostOn = false;
    bool rumbleOn = false;
    bool mouseFXOn = false;
    bool disableShoulderStop = false;

    // Progress.
    std::array<LevelState, NUM_LEVELS> levelStates;
    // Treasure and tutorial keys include the slot, so this array and showedTutorial describe one
    // slot at a time. Changing currentSaveSlot without loading again would leave the previous
    // slot's values here.
    std::array<bool, NUM_TREASURES> treasureCollection{};
    std::array<bool, TUTORIAL_COUNT> showedTutorial{};
    // Unlike treasures, these are stored under keys without a slot, so what is unlocked applies to
    // all the slots.
    std::array<int, NUM_UNLOCKABLES> unlockableStates{};
    // Indexed by the SRMODE numbers and, like the unlockables, stored without a slot.
    std::array<float, NUM_SPEEDRUNMODES> savedSpeedrunTimes{};
    std::array<float, NUM_LEVELS> srSplits{};
    std::array<float, NUM_LEVELS> anySplits{};
    std::array<float, NUM_LEVELS> hundoSplits{};
    bool inSpeedrun = false;
    bool speedrunTimeHundo = false;
    float speedrunTime = 0;
    int lastGhostSaveSlot = 0;
    int bossRushMusic = 0;
    bool skipFinalBattleVignette = false;

    // Touch calibration.
    float baseTouchThreshold = 25;
    float deviceResX = 0;
    float deviceResY = 0;
    eng::Ref<ScreenSettingsHolder> screenSettingsHolder;

    // Developer switches.
    bool debugMode = false;
    bool debugInvinc = false;
    bool debugHideUI = false;

    // Neighbours.
    eng::Ref<LocalizationMaster> lm;
    eng::Ref<SocialMaster> sm;
    eng::Ref<AnalyticsMaster> am;
    eng::Ref<MusicMaster> mum;
    eng::Ref<RumbleMaster> rm;
    eng::Ref<MapMaster> mapm;
    eng::Ref<MenuMaster> menum;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The game draws its own pointer.
    void LateUpdate() override;

    // --- Scene flow ---
    void LoadLevel(int level);
    void RestartLevel();
    void GoToNextLevel();
    void GoToMap();
    void GoToTitle();
    void GoToTutorial(int nextScene);
    void EndTutorial();
    void GoToSoundTest();
    void GoToPreIntro();
    void GoToIntro();
    void GoToCastRoll();
    void GoToCastRollFromTitle();
    void GoToCredits();
    void StartBossRush(bool isBosses);
    void GoToBossRush();
    void GoToMinibossRush();
    bool EndBossRush();
    void ExitBossRush(bool unlockedSomething);
    void GoToUnlockingScene();
    void GoToSceneAfterUnlocking();
    void CheckUnlockablesOnStartup();
    void QuitToTitle();
    void StartSpeedrun();
    void SetDifficulty(int dif);
    // A plain flag and not a counter: after two locks, a single SetUILock(false) frees the
    // interface again.
    void SetUILock(bool setting) { uiDisabled = setting; }
    bool UIDisabled() const { return uiDisabled; }
    // This setter and the three after it change only the field in memory; SaveOptions is the
    // separate step for storing options.
    void SetTimer(bool value) { timerOn = value; }
    void SetGhost(bool value) { ghostOn = value; }
    void SetMouseFX(bool value) { mouseFXOn = value; }
    void SetRumble(bool value) { rumbleOn = value; }
    void SetLanguage(int which);
    eng::Vector2 GetDeviceRes();
    float GetTouchThreshold();
    void IncTouchThreshold();
    eng::Routine ScreenWipeIn();
    eng::Routine ScreenWipeOut();
    eng::Routine LoadSceneRoutine(int scene, bool wipeScreen);
    // At the end of the frame, saves the screen as "screen<seconds since launch>.png" in the
    // data folder (a developers' aid).
    eng::Routine TakeScreenShotCo();
    // Starts LoadSceneRoutine on this object.
    void LoadSceneWith(int scene, bool wipeScreen);
    // Starts the game at a scene, skipping the logos: slot 0 (a new game there when it holds
    // none) and, for a level, that level as the current one.
    void GoToStartScene(int scene);

    // --- Mixer ---
    void SetBGMLevel(int setting);
    void SetSFXLevel(int setting);
    void IncBGMLevel(int value);
    void IncSFXLevel(int value);
    void DuckSFX(bool duck);
    void CycleBossRushMusic();
    static float BGMDecibels(int level);
    // Ducking is passed in beside the level, so the player's chosen sfxLevel need not change while
    // effects are lowered.
    static float SFXDecibels(int level, bool ducked);

    // --- Saved data ---
    void SaveOptions();
    void LoadOptions();
    void LoadUnlockableStates();
    void SaveUnlockableStates();
    void SetUnlockableState(int which, int what);
    void LoadSpeedrunTimes();
    void SaveSpeedrunTime(int which, float whattime);
    void LoadSavedData();
    void LoadLevelStates();
    void LoadPlayerInfo();
    void LoadTutorialStates();
    void SavePlayerInfo();
    void SaveLevelState(int which);
    void SaveLevelStates();
    void SaveTreasureStates();
    void SetTreasureState(int which, bool what);
    void SaveTutorialState();
    void RecordGameStart();
    void RecordGameCompletion();
    void RecordLevelVisit();
    void DeleteSave(int which);
    void InitNewGame();
    void ClearData();
    int MostRecentSelectedWorld();

    // --- Progress rules ---
    void SetLevelState(int whichLevel, const LevelState& ls);
    void UnlockNextLevel();
    // Being const, this check leaves the object's own fields alone. CheckUnlockables gives no such
    // promise, so it should not be treated as a mere query.
    bool CheckCollection() const;
    bool CheckUnlockables();
    void CheckUnlockablesAfterCredits();
    void RegisterAchievement(int which);
    void CheckForMissedAchievements();
    int TotalDeathCount() const;
    void IncDeathTotal();
    void ClearSpeedrunSplits();
    void RecordSpeedrunSplit();
    void LoadBestSplits();
    void EndSpeedrun();
    void UnlockAllLevels(bool hundo);

    // Guards the per-level arrays: -1, the value before any level of a new game, and 53 are both
    // rejected.
    static bool IsLevel(int level) { return level >= 0 && level < NUM_LEVELS; }
    static bool IsScene(int scene) { return scene >= 0 && scene < SCENE_COUNT; }
    // True for scenes 8 to 60. Subtracting OFFSET_FIRST_LEVEL then gives a valid level index, so
    // scene 60 gives 52, while scene 61 is already a cutscene.
    static bool IsLevelScene(int scene) {
        return scene >= OFFSET_FIRST_LEVEL && scene < OFFSET_FIRST_LEVEL + NUM_LEVELS;
    }
    static int WorldOfLevel(int level);

private:
    void Init();
    void DetectLanguage();
    void LoadStartupData();
    void ResetOptions();
    void ResetProgress();
    void UpdateDeviceRes();
    void ApplyMixer(const char* parameter, float decibels);
    // Language, interface, screenshot and time-scale keys; only with the developer aids on.
    void DevelopmentKeys();
    void OnSceneLoaded(int scene);
    bool CompletedGame() const;
    // Accepts the speedrun slot as well as the player's three, and rejects the -1 used for credits
    // opened from the title.
    bool SlotInUse() const { return currentSaveSlot >= 0 && currentSaveSlot <= SPEEDRUN_SLOT; }
    LocalizationMaster* Localization();

    // -1 fails IsScene, so it can stand for no request; 0 could not, being the logo scene.
    int startScene = -1;  // asked for before set-up ran
    bool setUpDone = false;
    bool sfxDucked = false;
};
