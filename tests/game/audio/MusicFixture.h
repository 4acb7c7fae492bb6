#pragma once
// The game started past the logos with the sound running: the loopback device mixes each frame
// as the app's loop does, the music player starts every test stopped and at pitch 1, and keys
// and focus changes can be queued for the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../state/GameStateFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputSystem.h"
#include "game/state/MusicMaster.h"

class MusicFlowTest : public FlowTest {
protected:
    MusicFlowTest() {
        ResetPlayer();
        eng::InputSystem::Reset();
        eng::ActionMap::EnsureLoaded();
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : pending) eng::InputSystem::Deliver(e);
            pending.clear();
        };
        world.onFrameEnd = [] { eng::AudioDevice::Update(); };
    }
    void SetUp() override {
        ASSERT_TRUE(eng::AudioDevice::EnsureOpen());
        eng::AudioDevice::ClearHistory();
    }
    ~MusicFlowTest() override {
        ResetPlayer();
        eng::InputSystem::Reset();
    }
    static void ResetPlayer() {
        eng::MusicPlayer& p = eng::MusicPlayer::Instance();
        p.Stop();
        p.SetPitch(1);
        p.SetVolume(1);
    }

    eng::MusicPlayer& player() { return eng::MusicPlayer::Instance(); }
    MusicMaster& mm() { return *MusicMaster::Instance(); }

    // What the player was asked to play, oldest first, as "intro|loop".
    static std::vector<std::string> MusicPlays() {
        std::vector<std::string> out;
        for (const eng::AudioDevice::PlayEvent& e : eng::AudioDevice::History())
            if (e.music) out.push_back(e.clip);
        return out;
    }
    static std::string TrackClip(int track) {
        std::string name = MusicMaster::TrackName(track);
        return MusicMaster::IntroOf(name) + "|" + MusicMaster::LoopOf(name);
    }

    // Key presses and releases, and focus changes, delivered at the start of the next frame.
    void Key(SDL_Keycode key, bool down) {
        eng::InputEvent e;
        e.kind = down ? eng::InputEventKind::KeyDown : eng::InputEventKind::KeyUp;
        e.keycode = key;
        pending.push_back(e);
    }
    // Down in one frame, up in the next.
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    }
    void Focus(bool gained) {
        eng::InputEvent e;
        e.kind = gained ? eng::InputEventKind::FocusGained : eng::InputEventKind::FocusLost;
        pending.push_back(e);
    }

    std::vector<eng::InputEvent> pending;
};
