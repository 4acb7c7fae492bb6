#pragma once
// The real prologue and intro scenes, booted the way a launch reaches them (the game's own loader,
// a fresh save), with keys that a test queues for the next frame. Times count from the frame in
// which the scene's cutscene ran its set-up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../state/GameStateFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/cutscenes/Cutscene.h"
#include "game/state/LocalizationMaster.h"
#include "support/QueuedInput.h"

class StorySceneTest : public GameStateTest {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr float FRAME_SLACK = 1.5f * DT;

    StorySceneTest() {
        eng::AudioDevice::EnsureOpen();
        eng::AudioDevice::ClearHistory();
    }
    ~StorySceneTest() override { eng::Time::timeScale = 1; }

    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History())
            if (e.clip == clip) ++n;
        return n;
    }

    // Boots into scene, in language lang, and runs until its cutscene object has run its set-up.
    template <class T>
    T* Open(int scene, const char* objectName, int lang = LocalizationMaster::LAN_EN) {
        input.AttachTo(world);
        Boot(scene);
        Step();
        if (lang != LocalizationMaster::LAN_EN) om().lm->SetLanguage(lang);
        T* cs = nullptr;
        StepUntil([&] {
            eng::GameObject* go = world.ActiveScene() == scene ? eng::GameObject::Find(objectName) : nullptr;
            cs = go ? go->GetComponent<T>() : nullptr;
            return cs != nullptr;
        });
        EXPECT_NE(cs, nullptr) << objectName;
        onLoad();
        Step();  // the set-up runs in this frame
        t0 = eng::Time::time;
        return cs;
    }
    float Now() const { return eng::Time::time - t0; }
    // Runs until the scene's own clock has reached t.
    void RunTo(float t) {
        while (Now() < t - 1e-4f) Step();
    }
    void Tap(const std::string& key) {
        input.Queue("key down " + key);
        Step();
        input.Queue("key up " + key);
        Step();
    }
    // The pause key opens the dialog; Return confirms on the focused tick.
    void ConfirmSkip(Cutscene* cs) {
        Tap("Escape");
        Step(2);
        ASSERT_TRUE(cs->SkipDialogShown());
        Tap("Return");
        StepUntil([&] { return cs->skippedCutscene; }, 30);
        ASSERT_TRUE(cs->skippedCutscene);
    }

    // Called in the frame the scene's objects exist, before their set-up.
    std::function<void()> onLoad = [] {};
    QueuedInput input;
    float t0 = 0;
};
