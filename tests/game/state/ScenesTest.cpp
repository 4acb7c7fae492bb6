// Every scene number has a file that builds, holding what the scene flow looks up.
#include <gtest/gtest.h>

#include <string>

#include "GameStateFixture.h"
#include "engine/data/SceneLoader.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/ScreenWipe.h"
#include "game/state/SocialMaster.h"

namespace {

using Scenes = GameStateTest;

TEST_F(Scenes, EveryNumberBuildsWithAScreenWipe) {
    Boot();
    for (int n = 0; n < OverMaster::SCENE_COUNT; ++n) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneImmediate(n, &error)) << "scene " << n << ": " << error;
        eng::GameObject* wipe = eng::GameObject::Find("ScreenWipe");
        ASSERT_NE(wipe, nullptr) << "scene " << n;
        EXPECT_NE(wipe->GetComponent<ScreenWipe>(), nullptr) << "scene " << n;
        // The movement tutorial and the two rushes are played as levels of their own.
        bool level = OverMaster::IsLevelScene(n) || n == OverMaster::SCENE_TUTORIAL ||
                     n == OverMaster::SCENE_BOSSRUSH || n == OverMaster::SCENE_MINIBOSSRUSH;
        EXPECT_EQ(eng::GameObject::Find("GameMaster") != nullptr, level) << "scene " << n;
        // The persistent objects stay single however many scenes brought copies.
        EXPECT_EQ(eng::GameObject::FindObjectsOfType<OverMaster>().size(), 1u) << "scene " << n;
    }
    EXPECT_FALSE(log.Contains("finds no object")) << "a scene reference names a missing object";
    std::string error;
    EXPECT_FALSE(world.LoadSceneImmediate(OverMaster::SCENE_COUNT, &error));
}

TEST_F(Scenes, FirstSceneHoldsThePersistentObjects) {
    Boot();
    EXPECT_NE(TimeKeeper::Instance(), nullptr);
    EXPECT_NE(MusicMaster::Instance(), nullptr);
    ASSERT_TRUE(om().lm);
    ASSERT_TRUE(om().sm);
    ASSERT_TRUE(om().am);
    ASSERT_TRUE(om().mum);
    // The music table names a track for every level.
    EXPECT_EQ(om().mum->levelMusicIndex.size(), static_cast<size_t>(OverMaster::NUM_LEVELS + 1));
    world.LoadSceneImmediate(OverMaster::SCENE_TITLE);
    EXPECT_EQ(OverMaster::Instance()->gameObject()->name, "OverMaster");
    EXPECT_NE(eng::GameObject::Find("MusicMaster"), nullptr);
    EXPECT_NE(eng::GameObject::Find("TimeKeeper"), nullptr);
    EXPECT_NE(eng::GameObject::Find("ScreenSettingsHolder"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("LogoFader"), nullptr);
}

TEST_F(Scenes, ControllersAreFoundAfterTheirScenesLoad) {
    BootAndSetUp();
    om().GoToTitle();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    EXPECT_TRUE(om().menum);
    om().GoToMap();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    EXPECT_TRUE(om().mapm);
    EXPECT_FALSE(om().menum);  // gone with its scene
}

}  // namespace
