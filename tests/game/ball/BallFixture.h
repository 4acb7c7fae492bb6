#pragma once
// A bare world holding the ball, a controller whose fields the ball reads (its own step stays
// off), and whatever walls and hittables a test builds by hand. The game step is a fixed 1/60 s
// unless a test picks another; the ball's first frame has run when the fixture is built, and
// Place() then puts it where a case needs it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/Hittable.h"
#include "support/WorldFixture.h"

// A hittable that counts its contacts.
class CountingTarget : public Hittable {
public:
    int hits = 0;
    int afterHits = 0;
    bool collOffOnHit = false;  // like a pickup, which the ball passes once it is taken
    void OnHit() override {
        ++hits;
        if (collOffOnHit && coll) coll->SetEnabled(false);
    }
    void DoAfterHit() override { ++afterHits; }
};

class BallWorldTest : public WorldTest {
protected:
    static constexpr int LAYER_WALL = 8;
    static constexpr int LAYER_OBJECTS = 10;
    static constexpr eng::Vector3 PARKED{5000, 5000, 0};
    static inline const std::string CLIPS[Ball::SOUND_COUNT] = {
        "SFX/BallHit",      "SFX/BallWhoosh",    "SFX/BallDamage",     "SFX/BallDie",   "SFX/Heart",
        "SFX/BallSploosh",  "SFX/BallWeb",       "SFX/LeafCrunch",     "SFX/BallSand",  "SFX/BallWarning",
        "SFX/LeafRustle",   "SFX/WaterfallLoop", "SFX/BallWebBreak",   "SFX/BallPoof",  "SFX/BallWink",
        "SFX/BallDrown",    "SFX/BallCoyote",    "SFX/BallElec"};

    explicit BallWorldTest(float dt = 1.0f / 60.0f) {
        eng::Time::fixedStep = dt;
        TimeKeeper::capDeltaTime = dt;
        GameMaster::gamePaused = false;
        eng::AudioDevice::EnsureOpen();
        {
            eng::LogCapture quiet;  // the controller finds none of a level's objects here
            eng::GameObject* gmObject = eng::GameObject::Create("GameMaster");
            master = gmObject->AddComponent<GameMaster>();
            master->SetEnabled(false);
        }
        master->levelBoundR = 100000;  // no right edge unless a case moves it
        eng::GameObject* go = eng::GameObject::Create("Ball");
        for (const std::string& clip : CLIPS) {
            eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
            s->SetClip(clip);
            s->SetPlayOnAwake(false);
        }
        ball = go->AddComponent<Ball>();
        go->transform()->SetPosition({100, 100, 0});
        Step();
        GameMaster::gamePaused = false;
        // Parked out of the way until a case places it.
        Place(PARKED, {});
        eng::AudioDevice::ClearHistory();
    }
    ~BallWorldTest() override {
        GameMaster::gamePaused = false;
        eng::Time::timeScale = 1;
    }

    void Place(eng::Vector3 pos, eng::Vector3 vel) {
        ball->transform()->SetPosition(pos);
        ball->vel = vel;
        ball->lastValidPos = pos;
    }
    eng::Vector3 BallPos() const { return ball->transform()->position(); }

    // An upright box from (x0, y0) to (x1, y1).
    eng::GameObject* Box(const std::string& name, float x0, float y0, float x1, float y1, int layer = LAYER_WALL) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
        go->AddComponent<eng::BoxCollider2D>()->SetSize({x1 - x0, y1 - y0});
        return go;
    }
    template <class T = CountingTarget>
    T* Target(const std::string& name, float x0, float y0, float x1, float y1, int layer = LAYER_OBJECTS) {
        T* t = Box(name, x0, y0, x1, y1, layer)->template AddComponent<T>();
        {
            eng::LogCapture quiet;
            Step();  // its set-up
        }
        return t;
    }

    // Frames run until done() holds, at most limit; -1 when it never did.
    template <class F>
    int StepUntil(F done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }

    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History())
            if (e.clip == clip) ++n;
        return n;
    }

    GameMaster* master = nullptr;
    Ball* ball = nullptr;
};
