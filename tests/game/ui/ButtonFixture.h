#pragma once
// A bare world for buttons: the game installed, an empty store, a main camera at the origin and an
// "OverMaster" object with the game state, the dictionary and the interface sounds. Buttons are
// boxes 20 x 10 made in code; the pointer is moved and pressed at world positions through
// device events delivered at the start of the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/state/DevMode.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonMaster.h"
#include "support/QueuedInput.h"
#include "support/WorldFixture.h"

// A button that counts its actions and the frames they ran in.
class CountingButton : public Button {
public:
    std::vector<long> actedFrames;
    void DoFunction() override { actedFrames.push_back(eng::Time::frameCount); }
};

// Frames of dt whose steps add up to at least seconds.
inline int FramesToCover(float seconds, float dt) { return static_cast<int>(std::ceil(seconds / dt - 1e-3f)); }

class ButtonWorldTest : public WorldTest {
protected:
    static constexpr const char* UP_LOOK = "UI/Solid";
    static constexpr const char* DOWN_LOOK = "UI/Solid/pressed";

    ButtonWorldTest() {
        eng::Prefs::DeleteAll();
        eng::Prefs::Commit();
        eng::System::Reset();
        eng::System::SetLocaleOverride("en_US");
        eng::InputSystem::Reset();
        QInput::ResetState();
        eng::AudioDevice::EnsureOpen();
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
        DevMode::Set(false);
        game::InstallGame(world);
        input.AttachTo(world);
    }
    ~ButtonWorldTest() override {
        eng::Time::timeScale = 1;
        DevMode::Set(false);
        eng::InputSystem::Reset();
        QInput::ResetState();
        eng::System::Reset();
        eng::Prefs::DeleteAll();
    }

    // The world, at a fixed step for both clocks.
    void Build(float dt = 1.0f / 60.0f) {
        BuildWorld(dt);
        Step();
    }
    // The same without its first frame, for fixtures that add objects of their own first.
    void BuildWorld(float dt) {
        eng::Time::fixedStep = dt;
        eng::GameObject* camObj = eng::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<eng::Camera>();
        cam->orthographicSize = 72;
        camObj->transform()->SetPosition({0, 0, -10});
        std::string error;
        ASSERT_NE(eng::SceneLoader::InstantiatePrefab("prefabs/QInput.json", nullptr, &error), nullptr) << error;
        eng::GameObject* omObj = eng::GameObject::Create("OverMaster");
        lm = omObj->AddComponent<LocalizationMaster>();
        om = omObj->AddComponent<OverMaster>();
        buttm = omObj->AddComponent<ButtonMaster>();
        for (const char* clip : {"SFX/ButtonClick", "SFX/ButtonLock", "SFX/ButtonTick"}) {
            eng::GameObject* s = eng::GameObject::Create(clip);
            s->transform()->SetParent(omObj->transform());
            eng::AudioSource* src = s->AddComponent<eng::AudioSource>();
            src->SetClip(clip);
            buttm->sounds.emplace_back(src);
        }
    }

    // A 20 x 10 button at (x, y) with an up and a pressed look; configure sets its data before
    // its set-up step runs.
    template <class B = CountingButton, class F>
    B* Make(const std::string& name, float x, float y, F configure) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition({x, y, 0});
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->SetSize({20, 10});
        go->AddComponent<eng::SpriteRenderer>()->sprite = UP_LOOK;
        B* b = go->AddComponent<B>();
        b->sprites = {UP_LOOK, DOWN_LOOK};
        configure(*b);
        return b;
    }
    template <class B = CountingButton>
    B* Make(const std::string& name, float x = 0, float y = 0) {
        return Make<B>(name, x, y, [](B&) {});
    }

    // Device events at the start of the next frame.
    void Queue(const std::string& line) { input.Queue(line); }
    std::string ScreenAt(float x, float y) const {
        eng::Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        float flipped = static_cast<float>(eng::System::ScreenHeight()) - s.y;
        return std::to_string(std::lround(s.x)) + " " + std::to_string(std::lround(flipped));
    }
    void PointerDown(float x, float y) {
        Queue("pointer move " + ScreenAt(x, y));
        Queue("pointer down " + ScreenAt(x, y));
    }
    void PointerMove(float x, float y) { Queue("pointer move " + ScreenAt(x, y)); }
    void PointerUp(float x, float y) {
        Queue("pointer move " + ScreenAt(x, y));
        Queue("pointer up " + ScreenAt(x, y));
    }
    // Runs frames until done() holds, at most limit; -1 when it never did.
    template <class F>
    int StepUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }

    QueuedInput input;
    eng::Camera* cam = nullptr;
    eng::Ref<LocalizationMaster> lm;
    eng::Ref<OverMaster> om;
    eng::Ref<ButtonMaster> buttm;
    eng::LogCapture log;
};
