/*
 * Runs the prologue as one timed main routine with helper routines beside it. PlayCutscene
 * switches panels, fades the picture and starts one caption routine per segment; the captions
 * share one set of text rows and work them through Row, Out and OutRows. Only the wait times keep
 * the two sides in step, so a caption has to be over before its panel fades out. The full run asks
 * for the intro by itself, while OnOverrideLoadNext asks for the title.
 */
#include "game/cutscenes/CutscenePreIntro.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cutscenes/prologue/PreIntroText.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(CutscenePreIntro, Cutscene) {
    r.Field("panels", &CutscenePreIntro::panels)
        .Field("textLine", &CutscenePreIntro::textLine)
        .Field("witchRend", &CutscenePreIntro::witchRend)
        .Field("handAnim", &CutscenePreIntro::handAnim)
        .Field("faceAnim", &CutscenePreIntro::faceAnim)
        .Field("wizAnim", &CutscenePreIntro::wizAnim)
        .RoutineMethod("FadeInWitch", &CutscenePreIntro::FadeInWitch)
        .RoutineMethod("FadeInWindSound", &CutscenePreIntro::FadeInWindSound)
        .RoutineMethod("FadeOutWindSound", &CutscenePreIntro::FadeOutWindSound);
}

namespace {
// Declares the animator states that the third and fourth captions play by name; a state renamed
// there has to be renamed here too. The second Declare runs only if the first returns true.
const bool prologueAnims = eng::AnimatorRequirements::Declare("PrologueWizardHead", {{"WizardHead-Wait"}}) &&
                           eng::AnimatorRequirements::Declare("PrologueChamberWizard", {{"ChamberWizard-Stop"}});

// The wizard's speech opens and closes with a quotation mark, which is part of the key.
const std::string QUOTE = "\"";
}  // namespace

void CutscenePreIntro::Start() {
    for (auto& p : panels)
        if (p) p->SetActive(false);
    // The first segment of the timeline only waits, so the base set-up can start it now.
    Cutscene::Start();
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    skipCutsceneButtonRend = nullptr;
    if (eng::GameObject* b = eng::GameObject::Find("SkipCutsceneButton"))
        skipCutsceneButtonRend = b->GetComponent<eng::SpriteRenderer>();
    SpreadTextLines();
}

// Moves row i down by 8 * i units, so row 0 stays and row 4 drops 32. The shift adds to the
// current position, so a second call would spread the rows again; Start calls it once.
void CutscenePreIntro::SpreadTextLines() {
    if (!om || !om->lm || !om->lm->LargeGothic()) return;
    for (size_t i = 0; i < textLine.size(); ++i) {
        if (!textLine[i]) continue;
        eng::Transform* t = textLine[i]->transform();
        t->SetPosition(t->position() + eng::Vector3{0, -ROW_SPREAD * static_cast<float>(i), 0});
    }
}

void CutscenePreIntro::OnOverrideLoadNext() {
    if (om) om->GoToTitle();
}

void CutscenePreIntro::ShowPanel(int i, bool show) {
    if (i >= 0 && i < static_cast<int>(panels.size()) && panels[static_cast<size_t>(i)])
        panels[static_cast<size_t>(i)]->SetActive(show);
}

// A missing row is skipped without a sound or a wait, so the caption's timing stays the same with
// fewer rows. Row doesn't itself stop a fade-out still running on the row, so callers leave time
// before they reuse one.
void CutscenePreIntro::Row(int n, const std::string& key) {
    if (n < 0 || n >= static_cast<int>(textLine.size()) || !textLine[static_cast<size_t>(n)]) return;
    PreIntroText* row = textLine[static_cast<size_t>(n)].Get();
    row->SetText(key);
    // The row owns its fade, so a row hidden with its panel takes its fade with it.
    row->StartRoutine(row->FadeIn());
}

void CutscenePreIntro::Out(int n) {
    if (n < 0 || n >= static_cast<int>(textLine.size()) || !textLine[static_cast<size_t>(n)]) return;
    PreIntroText* row = textLine[static_cast<size_t>(n)].Get();
    row->StartRoutine(row->FadeOut());
}

void CutscenePreIntro::PlaySound(int i) {
    if (eng::AudioSource* s = Sound(i)) s->Play();
}

void CutscenePreIntro::SetSkipButtonOrder(int order) {
    if (skipCutsceneButtonRend) skipCutsceneButtonRend->sortingOrder = order;
}

eng::Routine CutscenePreIntro::PlayCutscene() {
    using eng::WaitSeconds;
    // Gives Start the rest of the frame to collect the sounds, find the skip button and spread the
    // rows before the first of them is used.
    co_await eng::WaitEndOfFrame{};
    if (mm) mm->PlayTrack(MusicMaster::TRACK_INTRO);
    PlaySound(SOUND_WIND);
    ShowPanel(0, true);
    StartRoutine(FadeInWindSound());
    StartRoutine(FadeIn(0.5f));
    StartRoutine(PlayTextOne());
    co_await WaitSeconds{3};
    // From here on the button is drawn over the fader, so it stays in view through the dark
    // between panels.
    SetSkipButtonOrder(SKIP_BUTTON_OVER_FADER);
    co_await WaitSeconds{5};
    StartRoutine(FadeOutWindSound());
    StartRoutine(FadeOut(0.5f));
    co_await WaitSeconds{1.5f};
    // The panel goes 1.5 s after the fade-out began, and the next one comes half a second later,
    // so the swap is hidden by the dark. The other segments end the same way.
    ShowPanel(0, false);
    co_await WaitSeconds{0.5f};

    ShowPanel(1, true);
    StartRoutine(FadeIn(0.5f));
    StartRoutine(PlayTextTwo());
    co_await WaitSeconds{8};
    StartRoutine(FadeOut(0.5f));
    co_await WaitSeconds{1.5f};
    ShowPanel(1, false);
    co_await WaitSeconds{0.5f};

    ShowPanel(2, true);
    StartRoutine(FadeIn(1));
    StartRoutine(PlayTextThree());
    co_await WaitSeconds{5};
    // The hand moves from 5 s into this panel until PlayTextThree switches it off at about 12 s.
    // If the waits change, the switch-on must still come first.
    if (handAnim) handAnim->SetEnabled(true);
    co_await WaitSeconds{13};
    StartRoutine(FadeOut(0.5f));
    co_await WaitSeconds{1.5f};
    ShowPanel(2, false);
    co_await WaitSeconds{0.5f};

    // The second panel is used again for the wizard's offer, with its own caption.
    ShowPanel(1, true);
    StartRoutine(FadeIn(1));
    StartRoutine(PlayTextFour());
    co_await WaitSeconds{12};
    StartRoutine(FadeOut(0.5f));
    co_await WaitSeconds{1.5f};
    ShowPanel(1, false);
    co_await WaitSeconds{0.5f};

    ShowPanel(3, true);
    StartRoutine(FadeIn(1));
    StartRoutine(PlayTextFive());
    co_await WaitSeconds{9.5f};
    // Back under the fader, so the button darkens along with the last picture.
    SetSkipButtonOrder(SKIP_BUTTON_UNDER_FADER);
    StartRoutine(FadeOut(0.5f));
    if (mm) mm->FadeTrack(0.5f);
    co_await WaitSeconds{3};
    if (om) om->GoToIntro();
    co_await eng::WaitNextFrame{};
}

// Rows 0 to count - 1 fade out 0.2 s apart; then the wait after the last one.
eng::Routine CutscenePreIntro::OutRows(int count, float after) {
    for (int n = 0; n < count; ++n) {
        Out(n);
        // Out only starts a fade, so the gap runs from start to start. Three rows with 0.2 s after
        // take 0.2 + 0.2 + 0.2 = 0.6 s; a count of 0 returns at once, without the last wait.
        co_await eng::WaitSeconds{n + 1 < count ? ROW_OUT_GAP : after};
    }
}

// Takes 6.5 s of rows plus 0.6 s of going out, 7.1 s in all, inside the 8 s before the panel's
// fade-out.
eng::Routine CutscenePreIntro::PlayTextOne() {
    using eng::WaitSeconds;
    co_await WaitSeconds{3};
    Row(0, "In the tower of");
    co_await WaitSeconds{1};
    Row(1, "the wise wizard");
    co_await WaitSeconds{1};
    Row(2, "Senexis...");
    co_await WaitSeconds{1.5f};
    co_await OutRows(3, 0.2f);
}

eng::Routine CutscenePreIntro::PlayTextTwo() {
    using eng::WaitSeconds;
    co_await WaitSeconds{1.5f};
    Row(0, "A brave adventurer");
    co_await WaitSeconds{0.75f};
    Row(1, "seeks his destiny...");
    co_await WaitSeconds{0.75f};
    Row(2, "INTRO-EXTRA-1");
    co_await WaitSeconds{1.5f};
    co_await OutRows(3, 0.2f);
}

eng::Routine CutscenePreIntro::PlayTextThree() {
    using eng::WaitSeconds;
    co_await WaitSeconds{1.5f};
    Row(0, QUOTE + "Across fields of fire,");
    co_await WaitSeconds{0.75f};
    Row(1, "through the ruins");
    co_await WaitSeconds{0.75f};
    Row(2, "of the sky city...");
    co_await WaitSeconds{0.75f};
    Row(3, "INTRO-EXTRA-2");
    co_await WaitSeconds{0.5f};
    // The rows are used again right after this, so the 2.2 s lets their fade-outs finish first.
    co_await OutRows(4, 2.2f);
    Row(0, "Over deepest ocean,");
    co_await WaitSeconds{0.75f};
    Row(1, "within a dark forest");
    co_await WaitSeconds{0.75f};
    Row(2, "lies the cave of");
    co_await WaitSeconds{0.75f};
    Row(3, "the witch Vuvez." + QUOTE);
    co_await WaitSeconds{0.75f};
    Row(4, "INTRO-EXTRA-3");
    co_await WaitSeconds{1};
    co_await OutRows(5, 0.2f);
    // The witch comes up once the speech has gone, about 12 s into the panel. Her fade takes one
    // second, so her sound below falls as she reaches full strength.
    StartRoutine(FadeInWitch());
    if (faceAnim) faceAnim->Play("WizardHead-Wait");
    if (handAnim) handAnim->SetEnabled(false);
    co_await WaitSeconds{1};
    PlaySound(SOUND_WITCH);
}

eng::Routine CutscenePreIntro::PlayTextFour() {
    using eng::WaitSeconds;
    co_await WaitSeconds{1.3f};
    Row(0, QUOTE + "Bring me the");
    co_await WaitSeconds{0.75f};
    Row(1, "treasures of");
    co_await WaitSeconds{0.75f};
    Row(2, "the crone...");
    co_await WaitSeconds{0.75f};
    Row(3, "INTRO-EXTRA-4");
    co_await WaitSeconds{1.5f};
    co_await OutRows(4, 1.5f);
    Row(0, "and I will grant you");
    co_await WaitSeconds{0.75f};
    Row(1, "great power!" + QUOTE);
    co_await WaitSeconds{0.75f};
    Row(2, "INTRO-EXTRA-5");
    co_await WaitSeconds{1.35f};
    // Falls 10 s into the segment, just as the last words start to go and 2 s before the picture
    // fades.
    if (wizAnim) wizAnim->Play("ChamberWizard-Stop");
    co_await OutRows(3, 0.2f);
}

// Both halves and their fade-outs take about 8.2 s, inside the 9.5 s the main timeline allows.
eng::Routine CutscenePreIntro::PlayTextFive() {
    using eng::WaitSeconds;
    co_await WaitSeconds{1};
    Row(0, "And so");
    co_await WaitSeconds{0.2f};
    Row(1, "the knight");
    co_await WaitSeconds{0.2f};
    Row(2, "sets out");
    co_await WaitSeconds{2.2f};
    co_await OutRows(3, 0.95f);
    Row(0, "on his");
    co_await WaitSeconds{0.2f};
    Row(1, "dangerous");
    co_await WaitSeconds{0.2f};
    Row(2, "quest...");
    co_await WaitSeconds{2.2f};
    PlaySound(SOUND_QUEST);
    co_await OutRows(3, 0.2f);
}

// Raises the alpha from 0 to 1 in one second of scaled time. The clamp makes the last step land on
// exactly 1, which ends the loop; the renderer is checked again each frame in case it goes away
// meanwhile.
eng::Routine CutscenePreIntro::FadeInWitch() {
    if (!witchRend) co_return;
    witchRend->color = eng::Color{1, 1, 1, 0};
    while (witchRend && witchRend->color.a < 1) {
        eng::Color c = witchRend->color;
        c.a += eng::Time::deltaTime;
        if (c.a > 1) c.a = 1;
        witchRend->color = c;
        co_await eng::WaitNextFrame{};
    }
}

// From silence, 0.3 at 0.1 per second takes 3 s, well before FadeOutWindSound starts at 8 s. The
// two must not overlap, as each would undo the other's steps.
eng::Routine CutscenePreIntro::FadeInWindSound() {
    while (eng::AudioSource* s = Sound(SOUND_WIND)) {
        if (s->volume() >= WIND_VOLUME) break;
        s->SetVolume(s->volume() + WIND_RATE * eng::Time::deltaTime);
        co_await eng::WaitNextFrame{};
    }
}

// Needs about 3 s from full volume, so the wind dies away under the start of the second panel.
eng::Routine CutscenePreIntro::FadeOutWindSound() {
    while (eng::AudioSource* s = Sound(SOUND_WIND)) {
        if (s->volume() <= 0) break;
        s->SetVolume(s->volume() - WIND_RATE * eng::Time::deltaTime);
        co_await eng::WaitNextFrame{};
    }
}
