// The prologue's pieces on their own: a caption row's fades and its hidden text, and the layers of
// a panel sliding into place together, only while the panel shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/render/TextMesh.h"
#include "game/cutscenes/prologue/PreIntroParallaxController.h"
#include "game/cutscenes/prologue/PreIntroParallaxObject.h"
#include "game/cutscenes/prologue/PreIntroText.h"

namespace {

// Build and CutsceneFrames must get the same step, or the frame counts below no longer stand for
// the seconds they name. At 1/60 s, a quarter second is 15 frames.
constexpr float DT = 1.0f / 60.0f;

class CaptionRowTest : public CutsceneWorldTest {
protected:
    void SetUp() override {
        Build(DT);
        eng::GameObject* rowObj = eng::GameObject::Create("Row");
        eng::GameObject* textObj = eng::GameObject::Create("Text");
        textObj->transform()->SetParent(rowObj->transform(), false);
        text = textObj->AddComponent<eng::TextMesh>();
        text->font = "Fonts/Alagard-extended";
        row = rowObj->AddComponent<PreIntroText>();
        // The row gets its text mesh before the first Step, so the mesh is in place when the row's
        // first frame runs.
        row->txt = text;
        Step();
    }
    eng::TextMesh* text = nullptr;
    PreIntroText* row = nullptr;
};

TEST_F(CaptionRowTest, ARowBrightensFromBlackInHalfASecondAndHidesWhenFadedOut) {
    EXPECT_FALSE(row->Showing()) << "hidden from the start";
    row->SetText("Track");
    EXPECT_EQ(text->text, lm->GetLocalizedText("Track"));
    EXPECT_FALSE(row->Showing()) << "a new text does not show a hidden row";
    row->StartRoutine(row->FadeIn());
    EXPECT_TRUE(row->Showing());
    // No Step lies between StartRoutine and this check, so the row has to be showing as soon as
    // the routine starts. Red may already hold one frame's worth of fade, hence the bound of
    // FADERATE * DT instead of zero.
    EXPECT_LE(text->color.r, PreIntroText::FADERATE * DT + 1e-4f) << "from black";
    Step(CutsceneFrames(0.25f, DT));
    // Half of the half-second fade gives 0.5. One frame adds about 0.033, so a tolerance of 0.04
    // forgives being one frame off.
    EXPECT_NEAR(text->color.r, 0.5f, 0.04f);
    EXPECT_FLOAT_EQ(text->color.a, 1) << "the row fades by its colour, not its alpha";
    Step(CutsceneFrames(0.25f, DT) + 1);
    EXPECT_GE(text->color.r, 1.0f);
    row->StartRoutine(row->FadeOut());
    Step(CutsceneFrames(0.25f, DT));
    EXPECT_TRUE(row->Showing());
    Step(CutsceneFrames(0.25f, DT) + 1);
    EXPECT_FALSE(row->Showing());
    // Ten more frames would expose a routine that is still running and brings the row back after
    // its text changed.
    row->SetText("Best");
    Step(10);
    EXPECT_FALSE(row->Showing());
}

class ParallaxTest : public CutsceneWorldTest {};

TEST_F(ParallaxTest, LayersOfOnePanelArriveTogetherAndOnlyMoveWhileItShows) {
    Build(DT);
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    auto* ctrl = panel->AddComponent<PreIntroParallaxController>();
    // At 0.5 per second, pos goes from 0 to 1 in two seconds, which puts the layers half way after
    // one.
    ctrl->rate = 0.5f;
    struct Layer {
        eng::Vector3 dest, start;
        PreIntroParallaxObject* obj = nullptr;
    };
    Layer layers[] = {{{0, -40, 0}, {20, -52, 0}}, {{60, 10, 0}, {60, -30, 0}}};
    for (Layer& l : layers) {
        eng::GameObject* go = eng::GameObject::Create("Layer");
        go->transform()->SetParent(panel->transform(), false);
        // The test never sets destPos: a layer takes it from its own local position, so this must
        // be set before the first Step.
        go->transform()->SetLocalPosition(l.dest);
        l.obj = go->AddComponent<PreIntroParallaxObject>();
        l.obj->startPos = l.start;
    }
    Step();
    for (Layer& l : layers) {
        EXPECT_EQ(l.obj->destPos, l.dest);
        // After one frame pos is about 0.008. The longer vertical path, 40 units, has then moved
        // by 0.33, inside the 0.5 allowed.
        EXPECT_NEAR(l.obj->transform()->localPosition().y, l.start.y, 0.5f);
    }
    // One frame has already run, so one less makes a full second. The layers should then be near
    // (10, -46) and (60, -10).
    Step(CutsceneFrames(1, DT) - 1);
    for (Layer& l : layers) {
        const eng::Vector3 half = (l.start + l.dest) * 0.5f;
        EXPECT_NEAR(l.obj->transform()->localPosition().x, half.x, 0.6f);
        EXPECT_NEAR(l.obj->transform()->localPosition().y, half.y, 0.6f);
    }
    panel->SetActive(false);
    const float held = ctrl->pos;
    Step(60);
    EXPECT_FLOAT_EQ(ctrl->pos, held) << "a hidden panel stops counting";
    panel->SetActive(true);
    // Only about 0.5 is left to go and 1.5 s would add 0.75, so this runs past the end and shows
    // that pos is held at 1.
    Step(CutsceneFrames(1.5f, DT));
    EXPECT_FLOAT_EQ(ctrl->pos, 1) << "it stops at exactly 1";
    for (Layer& l : layers) EXPECT_EQ(l.obj->transform()->localPosition(), l.dest);
}

}  // namespace

namespace {

TEST(PrologueAnimationData, HoldsEveryStateThePrologueTimelinePlays) {
    int checked = 0;
    for (const auto& c : eng::AnimatorRequirements::All()) {
        // rfind limited to position 0 can match only at the start, which makes this a prefix test.
        if (c.name.rfind("Prologue", 0) != 0) continue;
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // strings that Check returned.
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << c.name;
        ++checked;
    }
    // Without the count, the loop would pass without checking anything if no name began with the
    // prefix.
    EXPECT_EQ(checked, 2) << "the wizard's head and the wizard in his chamber";
}

}  // namespace
