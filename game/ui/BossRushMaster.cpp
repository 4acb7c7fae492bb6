/*
 * Runs a rush from the first fight to the closing music, driven by boss deaths. Awake finds the
 * masters and layers, Start gathers locks and enemies through a routine, and StartBossRush
 * releases the clock. ReportDeath goes to the handler for the kind of rush, which starts routines
 * that open the way and prepare the next room. These run side by side over many frames and meet in
 * shared state: the camera's scroll mode, the pause flag and rushEnded, which shuts out later
 * deaths.
 */
#include "game/ui/BossRushMaster.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/level/BackgroundScroll.h"
#include "game/level/GameMaster.h"
#include "game/level/StaticBGObject.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Lock.h"

GLANCE_COMPONENT(BossRushMaster, eng::Behaviour) {
    r.Field("mini", &BossRushMaster::mini)
        .Field("timerBump", &BossRushMaster::timerBump)
        .Field("windbagInsert", &BossRushMaster::windbagInsert)
        .Field("windbagInsertWalls", &BossRushMaster::windbagInsertWalls)
        .Field("windbagInsert0", &BossRushMaster::windbagInsert0)
        .Field("windbagInsert1", &BossRushMaster::windbagInsert1)
        .Field("lightningMaker", &BossRushMaster::lightningMaker)
        .Method("StartBossRush", &BossRushMaster::StartBossRush);
}

namespace {

eng::RendererComponent* FirstRendererUnder(const char* name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    return go ? go->GetComponentInChildren<eng::RendererComponent>(true) : nullptr;
}

OverMaster* Om() { return OverMaster::Instance(); }

// Without an OverMaster the rush plays as normal: no added severe time, no hard-mode wind or
// lightning.
int Difficulty() {
    const OverMaster* om = Om();
    return om ? om->currentDifficulty : OverMaster::DIF_NORMAL;
}

}  // namespace

// The position in each table is the bossID, so entries must keep their order. Where an entry has
// several names, one of them in the scene is enough for SlotPresent. A slot outside the table gets
// the static empty list, which keeps the returned reference valid.
const std::vector<std::string>& BossRushMaster::SlotClasses(bool mini, int slot) {
    static const std::vector<std::vector<std::string>> bosses = {
        {"KingShielderXVII"}, {"Mechareptilian", "Columbo"}, {"Cycloptopus"}, {"Colossus"},
        {"IfritBaby"},        {"Senexis"},                   {"KnightHorse"}};
    static const std::vector<std::vector<std::string>> minis = {
        {"RockMonster"},     {"Megaraknoid"}, {"VelveteenAndValentine"}, {"Thorndike", "Chameleon"},
        {"Divebomber"},      {"Eelsie"},      {"Squalker"},              {"MaskWarrior"},
        {"WindbagII"},       {"Windbag", "MasterJupiter"},               {"MasterVulcan"},
        {"VeryAdamant", "SnakeChase"},        {"SAWaddler"},             {"PapaFrask"},
        {"MasterNeptune", "SnakeRise"},       {"CursedCauldron"}};
    static const std::vector<std::string> none;
    const auto& table = mini ? minis : bosses;
    if (slot < 0 || slot >= static_cast<int>(table.size())) return none;
    return table[static_cast<size_t>(slot)];
}

// Counts inactive enemies as well, and does not ask whether the boss is still alive. That is
// enough because the callers ask about slots after the one just beaten, or about slots at set-up.
bool BossRushMaster::SlotPresent(int slot) const {
    const auto& classes = SlotClasses(mini, slot);
    // A boss that has set itself up says its slot; one still switched off (the knight) is known
    // by its class.
    for (Enemy* e : eng::GameObject::FindObjectsOfType<Enemy>(true)) {
        if (e->isBoss && e->bossID == slot) return true;
        if (std::find(classes.begin(), classes.end(), e->ClassName()) != classes.end()) return true;
    }
    return false;
}

int BossRushMaster::NextPresentSlot(int slot) {
    for (int s = slot + 1; s <= LastSlot(); ++s) {
        if (SlotPresent(s)) return s;
        if (missingLogged.insert(s).second) {
            std::string names;
            for (const std::string& c : SlotClasses(mini, s)) names += (names.empty() ? "" : ", ") + c;
            eng::Log::Warning("BossRushMaster: no fight for slot " + std::to_string(s) + " (" + names +
                              ") in this rush yet; passing it over");
        }
    }
    return -1;
}

// ---------------------------------------------------------------- set-up

void BossRushMaster::Awake() {
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (eng::GameObject* go = eng::GameObject::Find("MusicMaster")) mm = go->GetComponent<MusicMaster>();
    if (!mm) mm = MusicMaster::Instance();
    bgDisable = FirstRendererUnder("BackgroundDisable");
    fgDisable = FirstRendererUnder("ForegroundDisable");
    aboveFGDisable = FirstRendererUnder("AboveForeground");

    if (gm) {
        gm->InitBossRush();
        // The level frame set itself up first (it runs earlier in every phase), before it knew
        // this was a rush: the rush clock waits for the first fight (StartBossRush).
        gm->pauseTimer = true;
    }

    if (mm) mm->PlayTrack(MusicMaster::TRACK_PREBOSS);
    // The OverMaster's choice is forced into 0 to 2, the valid indexes of musicTracks, since it is
    // used unchecked here and in StartBossRush.
    curMusic = Om() ? std::clamp(Om()->bossRushMusic, 0, static_cast<int>(musicTracks.size()) - 1) : 0;
    if (mm) mm->PreloadTrack(musicTracks[static_cast<size_t>(curMusic)]);

    LaunchLayerWait();
}

void BossRushMaster::Start() {
    StartRoutine(SetupBossRushLocks());
    if (!gm) return;
    gm->windVel = 0;
    if (mini) {
        gm->severeTime = SEVERE_TIME_MINIBOSS;
        return;
    }
    if (eng::GameObject* go = eng::GameObject::Find("BGScroll-Cloudfield-Sunset")) bgScroll = go->GetComponent<BackgroundScroll>();
    if (eng::GameObject* go = eng::GameObject::Find("KnightHorseParent")) {
        const auto& children = go->transform()->Children();
        // The knight is taken by position, as the second child of its parent, so the child order
        // in the scene matters.
        if (children.size() > 1) knight = children[1]->gameObject();
    }
    gm->severeTime = SEVERE_TIME_BOSS;
}

void BossRushMaster::StartBossRush() {
    eng::Log::Info(std::string(mini ? "mini-boss" : "boss") + " rush: the first fight begins");
    if (gm) gm->pauseTimer = false;
    if (mm) mm->PlayTrack(musicTracks[static_cast<size_t>(curMusic)]);
}

// ---------------------------------------------------------------- deaths

void BossRushMaster::ReportDeath(int bossID) {
    if (rushEnded) return;
    if (mini)
        MiniRushDeath(bossID);
    else
        BossRushDeath(bossID);
}

// For the last slot this answers false and leaves EndRush to the caller's switch. For an earlier
// slot with no fight after it, it starts EndRush itself, and true tells the caller to skip the
// room changes.
bool BossRushMaster::EndIfNoFightLeft(int bossID) {
    if (bossID >= LastSlot() || NextPresentSlot(bossID) >= 0) return false;
    StartRoutine(EndRush());
    return true;
}

void BossRushMaster::BossRushDeath(int bossID) {
    if (bossID < LAST_BOSS_SLOT) AddToSevereTime();
    LaunchLayerWait();
    if (gm) gm->SpawnHeart();
    if (EndIfNoFightLeft(bossID)) return;
    // A case names the slot just beaten and readies the room for what follows: the death in slot 1
    // floods it for slot 2, and the death in slot 2 drains it again.
    switch (bossID) {
        case 1: StartRoutine(FloodRoom()); break;
        case 2: StartRoutine(DrainRoom()); break;
        case 5: StartRoutine(ActivateKnight()); break;
        case LAST_BOSS_SLOT: StartRoutine(EndRush()); break;
        default: break;
    }
}

void BossRushMaster::MiniRushDeath(int bossID) {
    // The counter holds the deaths that must pass before one counts. When slot 1 falls with slot 2
    // present it becomes 1: the first death in slot 2 lowers it to 0 and changes nothing else, the
    // second takes the branch below. After slot 4 it becomes 2, so the third death in slot 5
    // counts.
    if (multiEnemyCounter > 0) {
        // One of a pair or trio that is not beaten yet.
        --multiEnemyCounter;
    } else {
        if (bossID <= MINI_TIME_SLOTS_LAST) AddToSevereTime();
        LaunchLayerWait();
        if (gm) gm->SpawnHeart();
        if (EndIfNoFightLeft(bossID)) return;
        const int dif = Difficulty();
        switch (bossID) {
            case 1:
                if (dif >= OverMaster::DIF_HARD && gm) gm->windVel = MINI_WIND;
                break;
            case 2:
                if (gm) gm->windVel = 0;
                break;
            case 3: StartRoutine(FloodRoom()); break;
            case 5: StartRoutine(DrainRoom()); break;
            case 7:
                StartRoutine(SetEnemies(0));
                if (windbagInsert) windbagInsert->SetActive(true);
                break;
            case 8:
                StartRoutine(SetEnemies(1));
                if (gm) gm->windVel = 0;
                if (dif >= OverMaster::DIF_HARD && lightningMaker) lightningMaker->SetActive(true);
                break;
            case 9:
                if (lightningMaker) lightningMaker->SetActive(false);
                break;
            case 13: StartRoutine(FloodRoomTide()); break;
            case 14: StartRoutine(DrainRoomTide()); break;
            case LAST_MINIBOSS_SLOT: StartRoutine(EndRush()); break;
            default: break;
        }
    }
    // The boss after slot 1 is a pair and the one after slot 4 a trio, when the scene holds them.
    if (bossID == MINI_PAIR_AFTER && SlotPresent(MINI_PAIR_AFTER + 1)) multiEnemyCounter = 1;
    if (bossID == MINI_TRIO_AFTER && SlotPresent(MINI_TRIO_AFTER + 1)) multiEnemyCounter = 2;
}

// Adds 45 for a boss or 20 for a mini-boss, and only at the severe setting; otherwise this class
// leaves severeTime as Start set it.
void BossRushMaster::AddToSevereTime() {
    if (Difficulty() != OverMaster::DIF_SEVERE) return;
    if (gm) gm->severeTime += mini ? SEVERE_TIME_MINIBOSS : SEVERE_TIME_BOSS;
    if (timerBump) timerBump->SetActive(true);
}

// ---------------------------------------------------------------- layers and locks

void BossRushMaster::SetLayers(bool setting) {
    for (eng::RendererComponent* r : {bgDisable.Get(), fgDisable.Get(), aboveFGDisable.Get()})
        if (r) r->SetEnabled(setting);
    for (auto& r : lockRend)
        if (r) r->SetEnabled(setting);
}

// The window is open at both ends. With the camera at x 1000, a lock at 1200 opens, while one at
// 1000 or 1256 stays shut.
void BossRushMaster::OpenBossRushLock() {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const float camX = cam->transform()->position().x;
    for (auto& lock : bossRushLocks) {
        if (!lock) continue;
        const float x = lock->transform()->position().x;
        if (x > camX && x < camX + LOCK_WINDOW) {
            // Only the lock ahead opens, not the one it is paired with behind.
            lock->partner = nullptr;
            lock->Unlock();
        }
    }
}

bool BossRushMaster::Paused() const { return GameMaster::gamePaused; }

// Both must hold: the camera is tracking into an arena and the game is paused for it. The flood
// and knight routines wait for this before changing the room.
bool BossRushMaster::CameraTrackingBegun() const {
    return GameMaster::gamePaused && gm && gm->scrollMode == GameMaster::SCROLL_TRACK;
}

void BossRushMaster::LaunchLayerWait() {
    // A newer wait replaces one still waiting for a camera track that never came.
    if (layerWait) StopRoutine(layerWait);
    layerWait = StartRoutine(WaitToDisableLayers());
}

// The mini-boss rush leaves the layers alone but still needs the lock opened here. The first loop
// ends when the camera arrives, the scroll mode changes or the rush ends; the second sits out the
// track, and only then are the layers hidden again.
eng::Routine BossRushMaster::WaitToDisableLayers() {
    if (!mini) SetLayers(true);
    co_await eng::WaitEndOfFrame{};
    OpenBossRushLock();
    if (!gm) co_return;
    // The camera follows the ball to the next arena, then tracks into it. An arrival seen while
    // waiting also ends the first wait, so a track too short to be seen cannot hold it forever.
    bool sawUntracked = !gm->cameraTracked;
    while (gm && (gm->scrollMode == GameMaster::SCROLL_FREE || gm->scrollMode == GameMaster::SCROLL_SHAKE) &&
           !rushEnded) {
        if (!gm->cameraTracked) sawUntracked = true;
        // A cameraTracked that is already set does not count as an arrival: the flag has to be
        // seen false first, then true.
        if (sawUntracked && gm->cameraTracked) break;
        co_await eng::WaitNextFrame{};
    }
    while (gm && gm->scrollMode == GameMaster::SCROLL_TRACK) co_await eng::WaitNextFrame{};
    if (!mini) SetLayers(false);
}

// Gathers at the end of the frame, not at once in Start. Inactive objects are skipped, so the
// lists hold what was active at that moment.
eng::Routine BossRushMaster::SetupBossRushLocks() {
    co_await eng::WaitEndOfFrame{};
    for (eng::GameObject* go : eng::World::Current().Objects()) {
        if (!go->activeInHierarchy()) continue;
        if (Lock* lock = go->GetComponent<Lock>(); lock && (go->name == "Lock" || go->name == "Lock(Clone)")) {
            bossRushLocks.emplace_back(lock);
            lockRend.emplace_back(go->GetComponent<eng::SpriteRenderer>());
        }
        if (Enemy* e = go->GetComponent<Enemy>()) {
            const std::string c = e->ClassName();
            // SetEnemies works on this list, so these two are kept out of it: slot 8 is
            // WindbagII's fight and must go on while the gathered enemies are switched off.
            if (c != "WindbagII" && c != "MaskWarrior") enemies.emplace_back(e);
        }
    }
    // A rush whose scene holds none of its fights has nothing to run: each is named once in the
    // log and the player goes back rather than stand in an empty arena.
    if (!SlotPresent(0) && NextPresentSlot(-1) < 0) {
        eng::Log::Warning(std::string("BossRushMaster: no fight of the ") + (mini ? "mini-boss" : "boss") +
                          " rush exists yet; back to the title");
        if (Om()) Om()->ExitBossRush(false);
    }
    co_await eng::WaitNextFrame{};
}

// ---------------------------------------------------------------- room events

eng::Routine BossRushMaster::FloodRoom() {
    while (!CameraTrackingBegun()) co_await eng::WaitNextFrame{};
    // At 60 frames per second each step is 300 / 60 = 5: the level runs 0, 5, up to 150, and the
    // next step, 155, leaves the loop. The set after it puts the water at exactly 154.
    float level = 0;
    while (level < FLOOD_TOP) {
        if (gm) gm->SetWaterLevel(level);
        level += FLOOD_SPEED * TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
    if (gm) gm->SetWaterLevel(FLOOD_TOP);
    co_await eng::WaitNextFrame{};
}

// Starts from the fixed 152 rather than the current level and takes 152 / 200 = 0.76 s of unpaused
// time. During a pause the level is still written each frame but does not fall.
eng::Routine BossRushMaster::DrainRoom() {
    float level = DRAIN_START;
    while (level > 0) {
        if (gm) gm->SetWaterLevel(level);
        if (!Paused()) level -= DRAIN_SPEED * TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
    co_await eng::WaitEndOfFrame{};
    if (gm) gm->SetWaterLevel(GameMaster::WATER_LEVEL_NONE);
    co_await eng::WaitNextFrame{};
}

// The timer and the starting level are set before the tide begins. The tide routine is started on
// gm, not on this object.
eng::Routine BossRushMaster::FloodRoomTide() {
    while (!CameraTrackingBegun()) co_await eng::WaitNextFrame{};
    if (gm) {
        gm->waterTideTimer = TIDE_LOW_POINT;
        gm->SetWaterLevel(1);
        gm->StartRoutine(gm->SetWaterTide(TIDE_HIGH));
    }
    co_await eng::WaitNextFrame{};
}

// The tide can stand at various heights when the boss dies, so the fall starts from the present
// waterLevel. Without gm the level is 0 and the loop is skipped.
eng::Routine BossRushMaster::DrainRoomTide() {
    float level = gm ? gm->waterLevel : 0;
    while (level > 0) {
        if (gm) {
            gm->SetWaterLevel(level);
            // Each start flattens the tide onto the falling level.
            gm->StartRoutine(gm->SetWaterTide(level));
        }
        if (!Paused()) level -= DRAIN_SPEED * TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
    co_await eng::WaitEndOfFrame{};
    if (gm) gm->SetWaterLevel(GameMaster::WATER_LEVEL_NONE);
    co_await eng::WaitNextFrame{};
}

eng::Routine BossRushMaster::SetEnemies(int setting) {
    co_await eng::WaitEndOfFrame{};
    for (auto& e : enemies)
        if (e) e->SetEnabled(setting == 1);
    co_await eng::WaitNextFrame{};
}

eng::Routine BossRushMaster::ActivateKnight() {
    pyramid = eng::GameObject::Find("w4-cloudfield-sunset-pyramid");
    if (pyramid)
        if (StaticBGObject* s = pyramid->GetComponent<StaticBGObject>()) s->SetEnabled(false);
    while (!CameraTrackingBegun()) co_await eng::WaitNextFrame{};
    while (GameMaster::gamePaused) co_await eng::WaitNextFrame{};
    if (knight) knight->SetActive(true);
    // Moves the pyramid left in step with the backdrop: at a modifier of 8 that is 8 * 3 = 24
    // units per second. Both loops below call it once a frame.
    auto drift = [this] {
        if (!pyramid || !bgScroll) return;
        eng::Vector3 p = pyramid->transform()->localPosition();
        p.x -= bgScroll->xScrollModifier * PYRAMID_DRIFT * TimeKeeper::capDeltaTime;
        pyramid->transform()->SetLocalPosition(p);
    };
    // At 5 per second the climb from 1 to 8 takes 1.4 s; the assignment after the loop removes the
    // overshoot of the last step.
    while (bgScroll && bgScroll->xScrollModifier < KNIGHT_SCROLL_TOP) {
        bgScroll->xScrollModifier += KNIGHT_SCROLL_RATE * TimeKeeper::capDeltaTime;
        drift();
        co_await eng::WaitNextFrame{};
    }
    if (bgScroll) bgScroll->xScrollModifier = KNIGHT_SCROLL_TOP;
    while (pyramid && bgScroll && pyramid->transform()->localPosition().x > PYRAMID_GONE_X) {
        drift();
        co_await eng::WaitNextFrame{};
    }
}

eng::Routine BossRushMaster::EndRush() {
    // The flag is set before the first wait, so a second EndRush returns here. It also makes
    // ReportDeath ignore late deaths and frees WaitToDisableLayers from its first loop.
    if (rushEnded) co_return;
    rushEnded = true;
    if (gm) {
        gm->pauseTimer = true;
        gm->SetPauseButtonClickable(false);
        gm->SaveLevelDataAndShowSplitTime();
    }
    unlockedSomething = Om() ? Om()->EndBossRush() : false;
    if (gm) gm->rushUnlockedSomething = unlockedSomething;
    if (mm) mm->StartRecordScratch(END_SCRATCH);
    if (Om()) Om()->RegisterAchievement(mini ? OverMaster::AC_MINIBOSSRUSH : OverMaster::AC_BOSSRUSH);
    // The slowing of the backdrop counts toward the scratch. From 8 to 1 it takes 7 / 5 = 1.4 s,
    // and only what is left of the scratch after that is waited for. The mini-boss rush never
    // looks up bgScroll, so there elapsed stays 0 and the whole scratch is waited out.
    float elapsed = 0;
    while (bgScroll && bgScroll->xScrollModifier > 1) {
        bgScroll->xScrollModifier -= KNIGHT_SCROLL_RATE * TimeKeeper::capDeltaTime;
        elapsed += TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
    if (bgScroll) bgScroll->xScrollModifier = 1;
    // The scratch holds the player at pitch 0 until it is over: a track started before then
    // would be silent, so the treasure waits for it.
    const float rest = MusicMaster::ScratchLength(END_SCRATCH) - elapsed;
    if (rest > 0) co_await eng::WaitSeconds{rest};
    if (mm) mm->PlayTrack(MusicMaster::TRACK_TREASURE);
    co_await eng::WaitNextFrame{};
}
