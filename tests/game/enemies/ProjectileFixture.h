#pragma once
// Shots in the bare enemy world: each built like a pool object (a small round collider on the
// objects layer, one sound slot, switched off before its set-up ran) and fired the way an owner
// fires it. The screen is the fixture's scroll window, x 0..256, and the camera's height, y 0..144.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/Projectile.h"

// An owner that stands still, so only the shots move.
class IdleOwner : public Enemy {
public:
    void Update() override {}
};

class ProjectileWorldTest : public EnemyWorldTest {
protected:
    static constexpr float SHOT_RADIUS = 3;
    static inline const std::string CLIP_SHOT = "SFX/Shot";

    explicit ProjectileWorldTest(float dt = 1.0f / 60.0f) : EnemyWorldTest(dt) {
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({128, 72, -10});
        cam->AddComponent<eng::Camera>();
    }

    // A pool object of class P, switched off before it ever ran.
    template <class P>
    P* MakeShot(const std::string& name = "Shot") {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetLayer(LAYER_OBJECTS);
        go->AddComponent<eng::CircleCollider2D>()->SetRadius(SHOT_RADIUS);
        eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
        s->SetClip(CLIP_SHOT);
        s->SetPlayOnAwake(false);
        P* p = go->AddComponent<P>();
        go->SetActive(false);
        return p;
    }
    // Fires a shot the way Enemy::FireProjectile does: placed, given vel, switched on, Reset.
    template <class P>
    P* Fire(P* shot, eng::Vector3 pos, eng::Vector3 vel) {
        shot->transform()->SetPosition(pos);
        shot->vel = vel;
        shot->gameObject()->SetActive(true);
        shot->Reset();
        return shot;
    }
    // A shot whose set-up has run and which waits, switched off, for its first firing.
    template <class P>
    P* IdleShot(const std::string& name = "Shot") {
        P* p = MakeShot<P>(name);
        p->gameObject()->SetActive(true);
        Step();  // its set-up puts it back in the pool
        return p;
    }

    bool Active(const Projectile* p) const { return p->gameObject()->activeSelf(); }
    eng::Vector3 Pos(const Projectile* p) const { return p->transform()->position(); }

    // Steps until the shot has switched itself off; the number of steps, or -1.
    int StepsUntilOff(const Projectile* p, int limit = 1000) {
        return StepUntil([&] { return !Active(p); }, limit);
    }
    template <class F>
    int StepUntil(F done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }
};
