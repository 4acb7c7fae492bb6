/*
 * Gives each test a live localization service through lm and undoes afterwards what the test
 * changed outside its world. A test that writes its own files calls UseScratchAssets first, then
 * WriteDictionary, and only then SetLanguage, which reads them. A non-empty scratch path tells the
 * destructor that the asset and sprite roots were redirected and must be put back.
 */
#pragma once
// A world holding an "OverMaster" object with only the localization service on it, plus a
// scratch folder for dictionaries and sprite sheets that tests write themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/SpriteLibrary.h"
#include "game/state/LocalizationMaster.h"
#include "support/WorldFixture.h"

class LocalizationTest : public WorldTest {
protected:
    LocalizationTest() {
        eng::GameObject* go = eng::GameObject::Create("OverMaster");
        lm = go->AddComponent<LocalizationMaster>();
    }
    ~LocalizationTest() override {
        if (!scratch.empty()) {
            eng::SceneLoader::SetAssetsDir(previousAssets);
            eng::SpriteLibrary::Instance().SetRoot(previousSprites);
            std::filesystem::remove_all(scratch);
        }
        // The dictionary is static and outlives the service, so it is emptied for the next test.
        LocalizationMaster::localizedDict.clear();
    }

    // Points the dictionaries and sprites at a fresh scratch folder.
    void UseScratchAssets() {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and test name keep tests running in parallel out of each other's folders.
        scratch = std::filesystem::path(::testing::TempDir()) / ("loc-" + std::to_string(getpid()) + "-" + test);
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "Translations");
        std::filesystem::create_directories(scratch / "sprites");
        // Saved before the redirect below, or the destructor would restore the scratch paths.
        previousAssets = eng::SceneLoader::AssetsDir();
        previousSprites = eng::SpriteLibrary::Instance().Root();
        eng::SceneLoader::SetAssetsDir(scratch.string());
        eng::SpriteLibrary::Instance().SetRoot((scratch / "sprites").string());
    }
    void WriteDictionary(const std::string& code, const std::string& json) {
        std::ofstream(scratch / "Translations" / ("dictionary" + code + ".json"), std::ios::binary) << json;
    }

    LocalizationMaster* lm = nullptr;
    std::filesystem::path scratch;
    std::string previousAssets, previousSprites;
    eng::LogCapture log;
};
