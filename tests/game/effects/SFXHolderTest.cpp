// The level's shared clips: ten of them, by number, ready to copy into a source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/SceneLoader.h"
#include "game/level/SFXHolder.h"
#include "support/WorldFixture.h"

// Loads the SFXHolder prefab and checks its clip table index by index, then plays each clip
// through an AudioSource on a separate object. What was played is read back from the audio
// device's history, so the device has to be open before the loop starts.
class SFXHolderTest : public WorldTest {};

TEST_F(SFXHolderTest, TheLevelsTenClipsByNumber) {
    ASSERT_TRUE(eng::AudioDevice::EnsureOpen());
    std::string error;
    eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/SFXHolder.json", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    EXPECT_EQ(go->name, "SFXHolder");
    auto* sfx = go->GetComponent<SFXHolder>();
    // A wrong table size ends the test here, before the loop looks clips up by index.
    ASSERT_EQ(sfx->SFXlib.size(), static_cast<size_t>(SFXHolder::SFX_COUNT));
    const std::vector<std::pair<int, std::string>> clips = {
        {SFXHolder::SFX_ENEMYHIT, "SFX/EnemyHit"},
        {SFXHolder::SFX_ENEMYDIE, "SFX/EnemyDie"},
        {SFXHolder::SFX_ENEMYREBOUND, "SFX/EnemyRebound"},
        {SFXHolder::SFX_BOSSHIT, "SFX/BossHit"},
        {SFXHolder::SFX_HEARTPICKUP, "SFX/HeartPickup"},
        {SFXHolder::SFX_CRAVEN, "SFX/Craven"},
        {SFXHolder::SFX_UNLOCKDOOR, "SFX/UnlockDoor"},
        {SFXHolder::SFX_PROJECTILEBIG, "SFX/ProjectileBig"},
        {SFXHolder::SFX_PROJECTILENICHE, "SFX/ProjectileNiche"},
        {SFXHolder::SFX_PROJECTILESIMPLE, "SFX/ProjectileSimple"},
    };
    eng::GameObject* enemy = eng::GameObject::Create("Enemy");
    auto* source = enemy->AddComponent<eng::AudioSource>();
    for (const auto& [index, clip] : clips) {
        EXPECT_EQ(sfx->Clip(index), clip) << index;
        // A user copies the clip into its own source and plays it from there.
        eng::AudioDevice::ClearHistory();
        source->SetClip(sfx->Clip(index));
        source->Play();
        // The history is cleared in each round, so an entry here comes from this Play() and not
        // from the clip before it. Stopping when it is empty keeps back() from being called on
        // nothing.
        ASSERT_FALSE(eng::AudioDevice::History().empty()) << index;
        EXPECT_EQ(eng::AudioDevice::History().back().clip, clip);
    }
    // These are the nearest indices outside the table: SFX_COUNT is one past the last entry, as
    // the size check above shows, and -1 is one before the first.
    EXPECT_EQ(sfx->Clip(SFXHolder::SFX_COUNT), "");
    EXPECT_EQ(sfx->Clip(-1), "");
}
