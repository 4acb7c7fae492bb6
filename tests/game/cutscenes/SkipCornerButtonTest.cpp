// The skip key in the corner of the prologue and the intro: a pointer press opens the skip dialog
// (it never skips by itself), it can do so again after the dialog was answered no, and in the
// prologue it comes up over the panels once the first caption has begun.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StorySceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cutscenes/Cutscene.h"

namespace {

struct Corner {
    const char* name;
    int scene;
    const char* cutscene;  // the object holding the scene's cutscene
    int orderAtStart;      // the key's sorting order before and after its moment
    int orderAfter;
};
const Corner CORNERS[] = {
    {"Prologue", 67, "CutscenePreIntro", 1, 11},
    {"Intro", 68, "CutsceneIntro", 20, 20},
};

class SkipCornerTest : public StorySceneTest, public ::testing::WithParamInterface<Corner> {
protected:
    std::string ScreenAt(eng::Vector3 p) const {
        eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(p);
        float flipped = static_cast<float>(eng::System::ScreenHeight()) - s.y;
        return std::to_string(std::lround(s.x)) + " " + std::to_string(std::lround(flipped));
    }
    void Press(eng::GameObject& key) {
        const std::string at = ScreenAt(key.transform()->position());
        input.Queue("pointer move " + at);
        input.Queue("pointer down " + at);
        Step();
        input.Queue("pointer up " + at);
        Step();
    }
};

TEST_P(SkipCornerTest, APointerPressOpensTheDialog) {
    const Corner& c = GetParam();
    Cutscene* cs = Open<Cutscene>(c.scene, c.cutscene);
    ASSERT_NE(cs, nullptr);
    eng::GameObject* key = eng::GameObject::Find("SkipCutsceneButton");
    ASSERT_NE(key, nullptr);
    auto* rend = key->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(rend, nullptr);
    RunTo(1);
    EXPECT_EQ(rend->sortingOrder, c.orderAtStart);
    RunTo(4);
    EXPECT_EQ(rend->sortingOrder, c.orderAfter);

    Press(*key);
    // The pressed look holds for a tenth of a second of real time before the action.
    StepUntil([&] { return cs->SkipDialogShown(); }, 30);
    ASSERT_TRUE(cs->SkipDialogShown()) << "the corner key opens the dialog";
    EXPECT_EQ(eng::Time::timeScale, 0.0f);
    EXPECT_FALSE(cs->skippedCutscene) << "it asks before skipping";

    Tap("Backspace");
    StepUntil([&] { return !cs->SkipDialogShown(); }, 30);
    ASSERT_FALSE(cs->SkipDialogShown());
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    EXPECT_FALSE(cs->skippedCutscene);
    EXPECT_FALSE(om().loading);

    Step(3);
    Press(*key);
    StepUntil([&] { return cs->SkipDialogShown(); }, 30);
    EXPECT_TRUE(cs->SkipDialogShown()) << "answered no, the key asks again";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SkipCornerTest, ::testing::ValuesIn(CORNERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
