#pragma once
// A bare story-scene world: the game installed, an empty store, a main camera at (0, 0, -10), the
// "OverMaster" object with the game state, dictionary and interface sounds, a "ScreenFader" and
// the real skip dialog prefab. A test adds its Cutscene with AddCutscene, which sets it up in the
// next frame. Input lines go in at the start of the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cutscenes/Cutscene.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/state/DevMode.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/ButtonFixture.h"
#include "game/ui/ButtonMaster.h"
#include "support/QueuedInput.h"
#include "support/WorldFixture.h"

// Frames of dt whose steps add up to at least seconds.
inline int CutsceneFrames(float seconds, float dt) { return static_cast<int>(std::ceil(seconds / dt - 1e-3f)); }

class CutsceneWorldTest : public ButtonWorldTest {
protected:
    void Build(float dt = 1.0f / 60.0f) {
        BuildWorld(dt);
        std::string error;
        eng::GameObject* faderObj = eng::GameObject::Create("ScreenFader");
        fader = faderObj->AddComponent<eng::SpriteRenderer>();
        fader->sprite = "UI/Solid";
        fader->color = {0, 0, 0, 1};
        dialog = eng::SceneLoader::InstantiatePrefab("prefabs/SkipCutsceneDialog.json", nullptr, &error);
        ASSERT_NE(dialog.Get(), nullptr) << error;
        ASSERT_FALSE(dialog->activeSelf()) << "the dialog waits hidden";
        Step();
    }

    // A cutscene of class T on its own object, with the dialog; configure runs before its set-up.
    template <class T, class F>
    T* AddCutscene(F configure) {
        eng::GameObject* go = eng::GameObject::Create("Cutscene");
        T* cs = go->AddComponent<T>();
        cs->skipCutsceneDialog = dialog;
        configure(*cs);
        return cs;
    }

    void Click(float x, float y) {
        Queue("pointer move " + ScreenAt(x, y));
        Queue("pointer down " + ScreenAt(x, y));
    }
    void Release(float x, float y) { Queue("pointer up " + ScreenAt(x, y)); }
    eng::Vector3 DialogButton(const char* name) const { return dialog->transform()->Find(name)->position(); }
    eng::Vector3 CameraPos() const { return cam->transform()->position(); }

    eng::Ref<eng::SpriteRenderer> fader;
    eng::Ref<eng::GameObject> dialog;
};
