#pragma once
// The game booted as a launch does (the persistent objects of scene 0), with the logos held so
// they never leave, and a bare title controller beside them: one empty window per menu, none of
// the title's own steps. Menu prefabs are made inside their windows.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../state/GameStateFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "game/state/SaveKeys.h"
#include "game/ui/Button.h"
#include "game/ui/LogoFader.h"
#include "game/ui/MenuMaster.h"

class MenuTest : public GameStateTest {
protected:
    using Menu = MenuMaster::Menu;

    void SetUp() override {
        eng::AudioDevice::EnsureOpen();
        eng::AudioDevice::ClearHistory();
        Boot();
        if (LogoFader* logo = eng::GameObject::FindObjectOfType<LogoFader>()) logo->gameObject()->SetActive(false);
        nlohmann::json windows = nlohmann::json::array();
        nlohmann::json refs = nlohmann::json::array();
        for (int i = 0; i < MenuMaster::MENU_COUNT; ++i) {
            windows.push_back({{"name", "W" + std::to_string(i)}});
            refs.push_back("MenuMaster/W" + std::to_string(i));
        }
        nlohmann::json objects = nlohmann::json::array(
            {{{"name", "MenuMaster"},
              {"components", {{{"type", "MenuMaster"}, {"enabled", false}, {"fields", {{"menuObjects", refs}}}}}},
              {"children", windows}}});
        std::string error;
        ASSERT_TRUE(eng::SceneLoader::Prepare(objects, "menu test", error)) << error;
        eng::SceneLoader::Instantiate(objects, nullptr);
        mm = eng::GameObject::Find("MenuMaster")->GetComponent<MenuMaster>();
        ASSERT_NE(mm, nullptr);
        Step();
    }

    eng::GameObject* Window(Menu m) {
        return eng::GameObject::Find("MenuMaster")
            ->transform()
            ->Find("W" + std::to_string(static_cast<int>(m)))
            ->gameObject();
    }

    // A prefab made inside a window; its set-up runs on the next frame.
    eng::GameObject* Make(const std::string& prefab, Menu window) {
        std::string error;
        eng::GameObject* go = eng::SceneLoader::InstantiatePrefab(prefab, Window(window)->transform(), &error);
        EXPECT_NE(go, nullptr) << error;
        return go;
    }
    // Objects given inline, made inside a window.
    eng::GameObject* MakeInline(nlohmann::json object, Menu window) {
        nlohmann::json objects = nlohmann::json::array({std::move(object)});
        std::string error;
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "menu test", error)) << error;
        auto made = eng::SceneLoader::Instantiate(objects, Window(window)->transform());
        return made.empty() ? nullptr : made[0];
    }

    template <class T>
    T* Part(eng::GameObject* root, const std::string& path) {
        eng::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    // A touch on the button, then time for its pressed look and its action.
    void Click(Button* b) {
        ASSERT_NE(b, nullptr);
        b->OnPointerPressed();
        Step(12);
    }

    // What a slot looks like in the store once its map has opened.
    static void SeedStartedSlot(int slot, int difficulty) {
        DataMaster::SetInt(SaveKeys::PlayerInfo(slot, "SaveExists"), 1);
        DataMaster::SetInt(SaveKeys::PlayerInfo(slot, "Difficulty"), difficulty);
        DataMaster::SetInt(SaveKeys::Slot(slot, "Game-Started"), 1);
    }

    MenuMaster* mm = nullptr;
};
