#pragma once
// A bare world for enemies: a camera over x 0..256, a controller whose scroll window and screen
// size the enemies read (its own step off), a tile grid written by hand (a floor row by default), a stand-in ball that
// records what it is told, and enemies built with a 16 x 16 box and the three default sound
// slots. The game step is a fixed 1/60 s unless a case picks another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/BallTarget.h"
#include "game/world/MapContainer.h"
#include "support/WorldFixture.h"

// The difficulty the enemies read, without booting the game: a game-state object that never
// runs, standing in as the instance.
class DifficultyStandIn {
public:
    explicit DifficultyStandIn(int difficulty) {
        eng::GameObject* go = eng::GameObject::Create("OverMaster");
        go->SetActive(false);
        om = go->AddComponent<OverMaster>();
        OverMaster::instance = om;
        om->currentDifficulty = difficulty;
    }
    ~DifficultyStandIn() { OverMaster::instance = nullptr; }
    OverMaster* om;
};

// Stands in for the ball: hittables find it by name and talk to its BallTarget.
class FakeBall : public eng::Behaviour, public BallTarget {
public:
    struct Damage {
        eng::Vector3 normal;
        int code;
    };
    std::vector<Damage> damage;
    void TakeDamage(eng::Vector3 normal, eng::Vector3, int code) override { damage.push_back({normal, code}); }
    void LeaveCollider() override {}
};

class EnemyWorldTest : public WorldTest {
protected:
    static constexpr int LAYER_OBJECTS = 10;
    static constexpr int GRID_W = 40, GRID_H = 11;
    static constexpr int FLOOR_ROW = 10;  // y 0..16: enemies stand at y 24
    static constexpr float ON_FLOOR_Y = 24;
    static constexpr eng::Vector3 BALL_AWAY{20, 150, 0};
    static inline const std::string CLIP_DIE = "SFX/EnemyDie";
    static inline const std::string CLIP_DAMAGE = "SFX/EnemyHit";
    static inline const std::string CLIP_REBOUND = "SFX/EnemyRebound";

    explicit EnemyWorldTest(float dt = 1.0f / 60.0f) {
        SetStep(dt);
        GameMaster::gamePaused = false;
        eng::AudioDevice::EnsureOpen();
        eng::LogCapture quiet;  // no level around: the controller and grid find none of their objects
        eng::GameObject* gmObject = eng::GameObject::Create("GameMaster");
        master = gmObject->AddComponent<GameMaster>();
        master->SetEnabled(false);
        eng::GameObject* mc = eng::GameObject::Create("MapContainer");
        grid = mc->AddComponent<MapContainer>();
        Step();
        GameMaster::gamePaused = false;  // a level opens paused
        master->scrollPosL = 0;
        master->scrollPosR = 256;
        master->screenWidthHalf = 128;
        master->levelTimer = 10;
        grid->mapWidth = GRID_W;
        grid->mapHeight = GRID_H;
        grid->map.assign(GRID_W, std::vector<int>(GRID_H, MapContainer::EMPTY));
        for (int c = 0; c < GRID_W; ++c) grid->map[c][FLOOR_ROW] = MapContainer::SOLID;
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({128, 72, -10});
        cam->AddComponent<eng::Camera>()->orthographicSize = 72;
        eng::GameObject* b = eng::GameObject::Create("Ball");
        b->transform()->SetPosition(BALL_AWAY);
        ball = b->AddComponent<FakeBall>();
        eng::AudioDevice::ClearHistory();
    }
    ~EnemyWorldTest() override {
        GameMaster::gamePaused = false;
        eng::Time::timeScale = 1;
    }

    void SetStep(float dt) {
        eng::Time::fixedStep = dt;
        TimeKeeper::capDeltaTime = dt;
    }
    // Columns c0..c1 of a row set to code.
    void Tiles(int c0, int c1, int row, int code) {
        for (int c = c0; c <= c1; ++c) grid->map[c][row] = code;
    }

    // An enemy of class T at pos; its set-up has run when this returns, unless setUp is off.
    template <class T>
    T* Spawn(eng::Vector3 pos, bool setUp = true, const std::string& name = "TestEnemy") {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetLayer(LAYER_OBJECTS);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
        for (const std::string& clip : {CLIP_DIE, CLIP_DAMAGE, CLIP_REBOUND}) {
            eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
            s->SetClip(clip);
            s->SetPlayOnAwake(false);
        }
        T* e = go->AddComponent<T>();
        if (setUp) Step();
        return e;
    }
    // An inactive shot object for an enemy's pool, of projectile class P.
    template <class P>
    eng::GameObject* Shot(Enemy* owner, const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetLayer(LAYER_OBJECTS);
        go->AddComponent<P>();
        go->SetActive(false);
        owner->projectile.emplace_back(go);
        return go;
    }

    void PlaceBall(eng::Vector3 p) { ball->transform()->SetPosition(p); }

    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History())
            if (e.clip == clip) ++n;
        return n;
    }
    bool Standing(const Enemy* e) const {
        for (const auto& l : master->enemyList)
            if (l.enemy.Get() == e) return l.standing();
        return false;
    }

    // The shots an enemy may fire, and how many of them are flying.
    std::vector<eng::GameObject*> pool;
    int ActiveShots() const {
        int n = 0;
        for (auto* s : pool) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    // Frames stepped until done() holds, at most limit; -1 when it never did.
    template <class F>
    int StepUntil(F done, int limit) {
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (done()) return f;
        }
        return -1;
    }
    // The frames (counted from the set-up's) on which a shot of the pool left, up to frames.
    std::vector<int> ShotFrames(int frames) {
        std::vector<int> at;
        int active = ActiveShots();
        for (int f = 2; f <= frames; ++f) {
            Step();
            if (ActiveShots() > active) at.push_back(f);
            active = ActiveShots();
        }
        return at;
    }

    GameMaster* master = nullptr;
    MapContainer* grid = nullptr;
    FakeBall* ball = nullptr;
};
