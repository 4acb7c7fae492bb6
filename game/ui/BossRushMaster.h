#pragma once
// The one controller of a rush scene (the boss rush, scene 5, or the mini-boss rush, scene 6),
// on the object "BossRushMaster". The scene holds every arena in a row; the controller only knows
// the bosses by their bossID. It plays the rush music, opens the lock ahead after each death,
// shows the transit layers between fights, changes the room for the next fight (water, wind,
// frozen enemies, the lightning, the knight's ride), gives back severe time, drops a heart and
// ends the rush after the last boss.
//
// A rush scene may hold only some of the fights: after a death the controller looks for the next
// slot that has its boss in the scene, logs once for each slot it passes over, and ends the rush
// when no later fight is there. A scene with none of its fights goes back to the title.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class RendererComponent;
class SpriteRenderer;
}  // namespace eng

class BackgroundScroll;
class Enemy;
class GameMaster;
class Lock;
class MusicMaster;

class BossRushMaster : public eng::Behaviour {
public:
    static constexpr float SEVERE_TIME_BOSS = 45;
    static constexpr float SEVERE_TIME_MINIBOSS = 20;
    static constexpr float LOCK_WINDOW = 256;  // only the lock ahead, within a screen, opens
    static constexpr float FLOOD_SPEED = 300;
    static constexpr float FLOOD_TOP = 154;
    static constexpr float DRAIN_SPEED = 200;
    static constexpr float DRAIN_START = 152;
    static constexpr float TIDE_LOW_POINT = 9.424778f;  // 3 pi: the tide's sine at its lowest
    static constexpr float TIDE_HIGH = 144;
    static constexpr float MINI_WIND = -64;
    static constexpr float KNIGHT_SCROLL_TOP = 8;
    static constexpr float KNIGHT_SCROLL_RATE = 5;
    static constexpr float PYRAMID_DRIFT = 3;
    static constexpr float PYRAMID_GONE_X = -256;
    static constexpr float END_SCRATCH = 1.25f;
    // The last slot of each rush; its death ends the rush and gives no time.
    static constexpr int LAST_BOSS_SLOT = 6;
    static constexpr int LAST_MINIBOSS_SLOT = 15;
    static constexpr int MINI_TIME_SLOTS_LAST = 14;
    // Deaths still to come after these slots before the next boss counts: a pair and a trio.
    static constexpr int MINI_PAIR_AFTER = 1;
    static constexpr int MINI_TRIO_AFTER = 4;

    bool mini = false;  // scene data
    eng::Ref<GameMaster> gm;
    eng::Ref<MusicMaster> mm;
    int multiEnemyCounter = 0;
    eng::Ref<eng::GameObject> timerBump;  // scene data
    eng::Ref<eng::GameObject> knight;
    eng::Ref<BackgroundScroll> bgScroll;
    eng::Ref<eng::RendererComponent> bgDisable, fgDisable, aboveFGDisable;
    std::vector<eng::Ref<Lock>> bossRushLocks;
    std::vector<eng::Ref<eng::SpriteRenderer>> lockRend;
    std::vector<eng::Ref<Enemy>> enemies;
    eng::Ref<eng::GameObject> windbagInsert, windbagInsertWalls, windbagInsert0, windbagInsert1;  // scene data
    eng::Ref<eng::GameObject> lightningMaker;                                                     // scene data
    eng::Ref<eng::GameObject> pyramid;
    bool unlockedSomething = false;
    int curMusic = 0;
    std::array<int, 3> musicTracks{25, 33, 23};
    // The slots passed over because the scene has no fight for them, each logged once.
    std::set<int> missingLogged;
    bool rushEnded = false;

    void Awake() override;
    void Start() override;

    // The first boss's fight has begun: the clock runs and the fight track plays.
    void StartBossRush();
    // A boss of this rush has died.
    void ReportDeath(int bossID);

    void AddToSevereTime();
    void SetLayers(bool setting);
    void OpenBossRushLock();

    eng::Routine WaitToDisableLayers();
    eng::Routine SetupBossRushLocks();
    eng::Routine FloodRoom();
    eng::Routine FloodRoomTide();
    eng::Routine DrainRoom();
    eng::Routine DrainRoomTide();
    eng::Routine SetEnemies(int setting);
    eng::Routine ActivateKnight();
    eng::Routine EndRush();

    // The boss classes that stand in a slot of a rush, in the rush's order.
    static const std::vector<std::string>& SlotClasses(bool mini, int slot);
    int LastSlot() const { return mini ? LAST_MINIBOSS_SLOT : LAST_BOSS_SLOT; }
    // The scene holds a boss of that slot (active or waiting to be switched on).
    bool SlotPresent(int slot) const;
    // The next slot after this one with its fight in the scene, logging the ones passed over;
    // -1 when none is left.
    int NextPresentSlot(int slot);

private:
    void BossRushDeath(int bossID);
    void MiniRushDeath(int bossID);
    // After a counted death: the rush ends early when the scene holds no later fight.
    bool EndIfNoFightLeft(int bossID);
    bool Paused() const;
    bool CameraTrackingBegun() const;
    void LaunchLayerWait();
    eng::RoutineHandle layerWait;
};
