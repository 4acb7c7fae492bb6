// The knight and the witch outside the story: the knight's drops on the map, both actors waiting
// for the screen wipe on the title, and the witch's chase from the run to the rising eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "TutorialFixture.h"
#include "game/cutscenes/TitleKnight.h"
#include "game/cutscenes/TitleVuvez.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/KnightDroppedObject.h"

namespace {

using eng::Vector3;

// Frame lengths for the parameterised tests: each of them runs once per value, so speeds and
// distances must hold at both.
constexpr float STEPS[] = {PickupTest::STEP_60, PickupTest::STEP_50};

// One fixture for both kinds of test: a TEST_P reads its frame length with GetParam, while a
// TEST_F has no parameter and must name its step itself.
class TitleActorTest : public TutorialTest, public ::testing::WithParamInterface<float> {
protected:
    // Builds an actor from its prefab at a position. With dropCount left at -1 the prefab's own
    // list of drops stands; 0 or more replaces it with ./Drop0 and on. A failure is reported here
    // but null is still returned, so callers assert before using the result.
    template <class T>
    T* SpawnActor(const std::string& prefab, Vector3 pos, int dropCount = -1) {
        nlohmann::json object = {{"prefab", "prefabs/actors/" + prefab + ".json"},
                                 {"active", true},
                                 {"transform", {{"position", {pos.x, pos.y, pos.z}}}}};
        if (dropCount >= 0) {
            nlohmann::json drops = nlohmann::json::array();
            for (int i = 0; i < dropCount; ++i) drops.push_back("./Drop" + std::to_string(i));
            object["components"] = {{{"type", "TitleKnight"}, {"fields", {{"droppedObjects", drops}}}}};
        }
        eng::GameObject* go = Make(object);
        T* t = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr) << prefab;
        return t;
    }
    // Both signs are needed: the object is shown, and it is cut loose from the knight. One still
    // parented to him would travel along.
    static int Released(TitleKnight* k) {
        int n = 0;
        for (auto& d : k->droppedObjects) n += d->activeSelf() && d->transform()->parent() == nullptr;
        return n;
    }
};

// Releases after 64 units of travel, then every 23: the count for a distance run.
int ExpectedDrops(float travelled, int available) {
    // Without this guard a distance of 60 would count as one release, since the cast cuts -4 / 23
    // to 0 and the 1 is added to it.
    if (travelled <= TitleKnight::FIRST_RELEASE) return 0;
    // After 114 units: 1 + int(50 / 23) = 3 released.
    const int n = 1 + static_cast<int>((travelled - TitleKnight::FIRST_RELEASE) / TitleKnight::RELEASE_STEP);
    return std::min(n, available);
}

TEST_P(TitleActorTest, MapKnightDropsHisObjectsAtFixedDistancesWhereHeStood) {
    OpenHeld(GetParam());
    TitleKnight* k = SpawnActor<TitleKnight>("MapKnight", {100, 40, 0});
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->droppedObjects.size(), 10u);
    float travelled = 0;
    float lastX = 100;
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        Step();
        const float x = k->transform()->position().x;
        EXPECT_NEAR(x - lastX, TitleKnight::MAP_SPEED * TimeKeeper::capDeltaTime, 1e-3f);
        // Summed from the positions he really took, so the expected count follows his actual path
        // and not an assumed speed.
        travelled += x - lastX;
        lastX = x;
        // Away from the release points, where rounding could fall either way.
        const float past = travelled - TitleKnight::FIRST_RELEASE;
        // How far he is into the current stretch of 23. At 46.3 past the first release this is
        // 0.3, too close to a release point to judge, so the frame is passed over below.
        const float rem = past - TitleKnight::RELEASE_STEP * std::floor(past / TitleKnight::RELEASE_STEP);
        if (past > -2 && past < 0.5f) continue;
        if (past > 0 && (rem < 0.5f || rem > TitleKnight::RELEASE_STEP - 0.5f)) continue;
        ASSERT_EQ(Released(k), ExpectedDrops(travelled, 10)) << "after " << travelled;
        ++checked;
    }
    // The tenth and last object falls at 64 + 9 * 23 = 271 units; a shorter run would leave the
    // later releases untested.
    EXPECT_GT(travelled, TitleKnight::FIRST_RELEASE + 9 * TitleKnight::RELEASE_STEP);
    // Frames near the release points are skipped, so this makes sure enough were left to compare.
    EXPECT_GT(checked, 100);
    EXPECT_GT(k->objectTreasure, 10) << "the count goes on past the last object";
    // The first fell 64 units along, at his height.
    EXPECT_NEAR(k->droppedObjects[0]->transform()->position().x, 100 + 64 - 6, 2.5f);
}

TEST_F(TitleActorTest, FewerObjectsStopTheReleasesNotTheKnight) {
    OpenHeld(STEP_60);
    // Only Drop0 to Drop2 are listed. The prefab's other drops stay in his tree, which is why
    // Drop3 can be looked up below.
    TitleKnight* k = SpawnActor<TitleKnight>("MapKnight", {100, 40, 0}, 3);
    ASSERT_NE(k, nullptr);
    Run(3);
    EXPECT_EQ(Released(k), 3);
    // The count runs past the end of the list, so it can't be used as an index without a bounds
    // check.
    EXPECT_GT(k->objectTreasure, 3);
    EXPECT_FALSE(k->gameObject()->transform()->Find("Drop3")->gameObject()->activeSelf());
}


TEST_P(TitleActorTest, TitleActorsWaitForTheWipe) {
    OpenHeld(GetParam());
    // Cleared before the actors exist, so they get no frame in which they could already move.
    om().screenWiped = false;
    TitleKnight* k = SpawnActor<TitleKnight>("TitleKnight", {20, 40, 0});
    TitleVuvez* v = SpawnActor<TitleVuvez>("TitleVuvez", {-40, 40, 0});
    ASSERT_TRUE(k && v);
    Run(1);
    EXPECT_FLOAT_EQ(k->transform()->position().x, 20);
    EXPECT_FLOAT_EQ(v->transform()->position().x, -40);
    om().screenWiped = true;
    // One frame for the actors to notice the flag before the measured second begins; the tolerance
    // of 3 below takes up its travel.
    Step();
    Run(1);
    EXPECT_NEAR(k->transform()->position().x, 20 + TitleKnight::TITLE_SPEED * 1, 3);
    EXPECT_GT(v->transform()->position().x, -40 + 40);
}

// Follows her phases in order: 2 duck and skid, 3 quiver, 4 leap, 5 burst, 6 the rising eye. Each
// wait has a frame limit and gives a negative result when it runs out. Later checks measure from
// where the phase before left her.
TEST_P(TitleActorTest, TheWitchDucksLeapsToTheCentreBurstsAndRisesAsAnEye) {
    OpenHeld(GetParam());
    const float cx = camX();
    // Clears the sound history, so that the single jump and the single poof counted below are
    // hers.
    Quiet();
    TitleVuvez* v = SpawnActor<TitleVuvez>("TitleVuvez", {cx - 120, 30, 0});
    ASSERT_NE(v, nullptr);
    eng::GameObject* puff = v->explosion.Get();
    ASSERT_NE(puff, nullptr);
    EXPECT_GE(StepUntil([&] { return v->phase == 2; }, 300), 0);
    EXPECT_NEAR(v->transform()->position().x, cx - TitleVuvez::DUCK_OFFSET, 0.01f);
    EXPECT_TRUE(v->anim->GetCurrentAnimatorStateInfo(0).IsName("Vuvez_Duck"));
    EXPECT_GE(StepUntil([&] { return v->phase == 3; }, 100), 0);
    EXPECT_GT(v->transform()->position().x, cx - TitleVuvez::DUCK_OFFSET) << "she skids on";
    // Taken from her position rather than worked out: both the quiver check and the leap's
    // expected height depend on where the skid really ended.
    const float skidX = v->transform()->position().x;
    Run(0.3f);
    EXPECT_FLOAT_EQ(v->transform()->position().x, skidX) << "she quivers on the spot";
    ASSERT_GE(StepUntil([&] { return v->phase == 4; }, 100), 0);
    EXPECT_EQ(Played("SFX/VuvezJump"), 1);
    // She leaps from where the skid ended, at the height she ran at.
    const float startX = skidX, startY = 30;
    float top = startY;
    // The peak lies somewhere inside the leap, so the highest point is gathered in the condition,
    // which runs as the frames go by.
    ASSERT_GE(StepUntil(
                  [&] {
                      top = std::max(top, v->transform()->position().y);
                      return v->phase == 5;
                  },
                  300),
              0);
    // A skid ending 40 before the centre would mean a peak at 30 + 40 = 70. The margin allows for
    // a peak that falls between two frames.
    EXPECT_NEAR(top, startY + (cx - startX), 1.5f) << "a leap as high as it is long";
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_EQ(Played("SFX/VuvezPoof"), 1);
    ASSERT_GE(StepUntil([&] { return v->phase == 6; }, 100), 0);
    const float eyeStart = v->transform()->position().y;
    EXPECT_TRUE(v->anim->GetCurrentAnimatorStateInfo(0).IsName("Vuvez_EyeChase"));
    Run(2);
    const float y = v->transform()->position().y;
    EXPECT_NEAR(y - eyeStart, TitleVuvez::RISE_SPEED * 2, 3);
    // The zigzag may widen as she climbs: 40 up, she may be at most 0.5 * 40 + 1 = 21 from the
    // centre line.
    const float h = y - eyeStart;
    EXPECT_LE(std::fabs(v->transform()->position().x - cx), 0.5f * h + 1) << "zigzag about the centre line";
    EXPECT_NEAR(puff->transform()->position().y, startY, 4) << "the puff stays where she burst, on the landing line";
}

// The map scene's own knight (its drops as the scene data sets them up), made in the fixture level.
nlohmann::json MapSceneKnight() {
    // Reads the knight out of the real scene file, so a change to his drops there reaches this
    // test.
    std::ifstream in(std::string(GLANCE_ASSETS_DIR) + "/scenes/Map.json");
    // With exceptions turned off, a missing or broken file gives a value that is no object. The
    // result is then empty and the caller's assertion reports it.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_object())
        for (const auto& o : scene["objects"])
            if (o.value("name", "") == "Knight") return o;
    return {};
}

// Each treasure he drops shows the world that opens (2n + 2 and 2n + 3 for the map's world n; a
// new game's map shows n = -1), stays where it fell from, hops up 150 under a pull of 300 and is
// put away once it has fallen 96 below the camera.
TEST_P(TitleActorTest, TheMapKnightsTreasuresShowTheOpeningWorldThenHopAndFallAway) {
    OpenHeld(GetParam());
    const nlohmann::json base = MapSceneKnight();
    ASSERT_TRUE(base.is_object()) << "the map scene has its knight";
    const struct {
        int world;
        int first, second;
    } cases[] = {{-1, 0, 1}, {0, 2, 3}, {2, 6, 7}, {4, 10, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE("world " + std::to_string(c.world));
        // A fresh copy for each world; adding to the base itself would pile up one component entry
        // per case.
        nlohmann::json object = base;
        object["active"] = true;
        object["transform"] = {{"position", {camX() - 120, cam().position().y - 16, 0}}};
        // Sets just the world. The scene's own list of drops has to survive this entry, which the
        // count of ten below confirms.
        object["components"].push_back({{"type", "TitleKnight"}, {"fields", {{"world", c.world}}}});
        eng::GameObject* go = Make(object);
        ASSERT_NE(go, nullptr);
        TitleKnight* k = go->GetComponent<TitleKnight>();
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->droppedObjects.size(), 10u);
        // What is recorded of one treasure: where it first showed, its highest point, its last
        // height while shown and its height once hidden.
        struct Flight {
            eng::GameObject* drop = nullptr;
            int treasure = -1;
            std::string sprite;
            bool seen = false, done = false, xKept = true;
            Vector3 from;
            float top = 0, last = 0, end = 0;
        } flights[2];
        flights[0].drop = k->droppedObjects[TitleKnight::TREASURE_A].Get();
        flights[0].treasure = c.first;
        flights[1].drop = k->droppedObjects[TitleKnight::TREASURE_B].Get();
        flights[1].treasure = c.second;
        // Both fly at once: the second is released before the first is out of view.
        const int frames = StepUntil(
            [&] {
                for (Flight& f : flights) {
                    const Vector3 p = f.drop->transform()->position();
                    // A treasure is inactive both before its release and after its fall; the seen
                    // flag tells the two apart. The first active frame only records the start.
                    if (!f.seen && f.drop->activeSelf()) {
                        f.seen = true;
                        f.from = p;
                        f.top = f.last = p.y;
                    } else if (f.seen && !f.done) {
                        if (f.drop->activeSelf()) {
                            f.top = std::max(f.top, p.y);
                            f.last = p.y;
                            // Once false it stays false, so a sideways move in a single frame is
                            // enough to fail.
                            f.xKept = f.xKept && std::fabs(p.x - f.from.x) < 1e-3f;
                        } else {
                            // The first hidden frame: its height goes to end, while last keeps the
                            // height of the frame before. The sprite is read now, after the
                            // treasure has had its whole flight to set it.
                            f.done = true;
                            f.end = p.y;
                            if (auto* rend = f.drop->GetComponent<eng::SpriteRenderer>()) f.sprite = rend->sprite;
                        }
                    }
                }
                return flights[0].done && flights[1].done;
            },
            1200);
        ASSERT_GE(frames, 0) << "both are released and leave the view";
        const float gone = cam().position().y - KnightDroppedObject::GONE_BELOW;
        // Height of a throw, speed squared over twice the pull: 300 * 300 / (2 * 300) = 150.
        const float rise = KnightDroppedObject::HOP_SPEED * KnightDroppedObject::HOP_SPEED / (2 * KnightDroppedObject::GRAVITY);
        for (const Flight& f : flights) {
            EXPECT_EQ(f.sprite, "Map/Treasure_" + std::to_string(f.treasure));
            EXPECT_TRUE(f.xKept) << "it stays where it fell from, not with the knight";
            // The first frame seen may already be one step into the hop.
            EXPECT_NEAR(f.top - f.from.y, rise, KnightDroppedObject::HOP_SPEED * GetParam() + 0.5f) << "the hop's height";
            // The two checks close in on the line from both sides: the last shown frame is not
            // below it and the first hidden one is, so it is put away without delay.
            EXPECT_GE(f.last, gone) << "shown while above the line";
            EXPECT_LT(f.end, gone) << "put away once below it";
        }
        // Removed, with a frame to take effect, before the next world's knight is made.
        eng::GameObject::Destroy(go);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TitleActorTest, ::testing::ValuesIn(STEPS));

}  // namespace
