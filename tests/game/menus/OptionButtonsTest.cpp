// The option buttons: each press steps its option, shows the value's face and saves every
// option at once; the language buttons switch the language and bring the sound options back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/menus/CyclerButton.h"
#include "game/ui/menus/LanguageCyclerButton.h"
#include "game/ui/menus/LanguageSetterButton.h"

namespace {

// The cases run on what MenuTest sets up: the option state behind om(), the menu master mm and the
// helpers that make, find and click objects.
class OptionButtons : public MenuTest {};

// One row of the table test: how to find the button, how to read and set its option, and what each
// press must leave behind. Options of either kind go through get and set as an int, so one loop
// can drive levels and on/off flags alike.
struct Cycler {
    const char* button;  // object in its prefab
    const char* prefab;
    std::string key;
    std::function<int(OverMaster&)> get;
    std::function<void(OverMaster&, int)> set;
    int baseFace;
    int start;
    std::vector<int> presses;  // the value after each press
    bool toggle;               // face 0 while on, 1 while off; else the face is the value
    const char* mixer;         // the mixer parameter that follows, or null
};

TEST_F(OptionButtons, EachPressStepsTheOptionShowsItAndSavesIt) {
    const char* sound = "prefabs/menus/SoundOptionsRow.json";
    const char* other = "prefabs/menus/OtherOptionsRow.json";
    // Builds the getter and setter for an on/off option from a pointer to its bool member. The
    // getter gives 1 or 0, so a flag compares with the values in presses just as a level does.
    // Both lambdas capture the member pointer by value, because they are kept in the table after
    // this call has returned.
    auto flag = [](bool OverMaster::*f) {
        return std::pair{std::function<int(OverMaster&)>([f](OverMaster& o) { return (o.*f) ? 1 : 0; }),
                         std::function<void(OverMaster&, int)>([f](OverMaster& o, int v) { o.*f = v != 0; })};
    };
    auto [getTimer, setTimer] = flag(&OverMaster::timerOn);
    auto [getGhost, setGhost] = flag(&OverMaster::ghostOn);
    auto [getRumble, setRumble] = flag(&OverMaster::rumbleOn);
    auto [getMouse, setMouse] = flag(&OverMaster::mouseFXOn);
    // The presses of each row lead back to its start value, so each table covers the wrap. Music
    // starts at 3 and wraps on its first press; sound starts at 1 and wraps from 3 to 0 on its
    // third. The base faces leave room for the values: music takes 5 to 8, sound 9 to 12, and each
    // toggle two faces from 13 on.
    const std::vector<Cycler> cases = {
        {"MusicButton",
         sound,
         SaveKeys::OPTIONS_BGM_LEVEL,
         [](OverMaster& o) { return o.bgmLevel; },
         [](OverMaster& o, int v) { o.SetBGMLevel(v); },
         5,
         3,
         {0, 1, 2, 3},
         false,
         "BGMVolume"},
        {"SoundButton",
         sound,
         SaveKeys::OPTIONS_SFX_LEVEL,
         [](OverMaster& o) { return o.sfxLevel; },
         [](OverMaster& o, int v) { o.SetSFXLevel(v); },
         9,
         1,
         {2, 3, 0, 1},
         false,
         "SFXVolume"},
        {"TimerButton", other, SaveKeys::OPTIONS_TIMER, getTimer, setTimer, 13, 0, {1, 0}, true, nullptr},
        {"GhostButton", other, SaveKeys::OPTIONS_GHOST, getGhost, setGhost, 15, 1, {0, 1}, true, nullptr},
        {"RumbleButton", other, SaveKeys::OPTIONS_RUMBLE, getRumble, setRumble, 17, 0, {1, 0}, true, nullptr},
        {"MouseFXButton", other, SaveKeys::OPTIONS_MOUSE_FX, getMouse, setMouse, 19, 1, {0, 1}, true, nullptr},
    };
    // A level adds its value to the base face, so music at 3 shows 5 + 3 = 8. A toggle runs the
    // other way: the timer shows 13 while on and 14 while off.
    auto face = [](const Cycler& c, int v) { return c.baseFace + (c.toggle ? (v ? 0 : 1) : v); };
    for (const Cycler& c : cases) {
        SCOPED_TRACE(c.button);
        // The option is set before the row exists, so the first face checked below has to come
        // from the stored state and not from a press.
        c.set(om(), c.start);
        eng::GameObject* row = Make(c.prefab, Menu::SoundOptions);
        CyclerButton* b = Part<CyclerButton>(row, c.button);
        ASSERT_NE(b, nullptr);
        Step(2);
        // The base face must stay what the prefab gave, since the shown face is counted from it;
        // only faceSpriteID moves with the value.
        EXPECT_EQ(b->baseFaceSpriteID, c.baseFace);
        EXPECT_EQ(b->faceSpriteID, face(c, c.start)) << "the stored value shows from the start";
        for (int v : c.presses) {
            // With the key gone before each press, finding it afterwards proves that this press
            // wrote it and not an earlier one.
            DataMaster::DeleteKey(c.key);
            Click(b);
            EXPECT_EQ(c.get(om()), v);
            EXPECT_EQ(b->faceSpriteID, face(c, v));
            EXPECT_TRUE(DataMaster::HasKey(c.key)) << "saved on the press";
            EXPECT_EQ(DataMaster::GetInt(c.key), v);
            EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_SAVE_EXISTS), 1);
            if (c.mixer) {
                float db = 0;
                ASSERT_TRUE(eng::AudioMixer::Main().GetFloat(c.mixer, db));
                // Only two mixer parameters appear in the table, so the first letter is enough to
                // choose the conversion: B for BGMVolume, otherwise the sound effects one.
                EXPECT_FLOAT_EQ(db, c.mixer[0] == 'B' ? OverMaster::BGMDecibels(v) : OverMaster::SFXDecibels(v, false));
            }
        }
        // Several cases use the same prefab, so the old row goes before the next case makes its
        // own.
        eng::GameObject::Destroy(row);
        Step();
    }
}

// The press is left out on purpose: only the language changes, and the visible face has to follow
// by itself. The button is built inline with base face 0, so the timer being off gives face 0 + 1
// = 1, the sprite looked up throughout.
TEST_F(OptionButtons, ALanguageChangeRereadsAVisibleButtonsFace) {
    // Faces 0 and 1 exist in every language's sheet.
    eng::GameObject* go =
        MakeInline({{"name", "Timer"},
                    {"components",
                     {{{"type", "SpriteRenderer"}},
                      {{"type", "BoxCollider2D"}, {"fields", {{"size", {28, 24}}}}},
                      {{"type", "TimerButton"}, {"fields", {{"faceSprite", "./Face"}, {"faceSpriteID", 0}}}}}},
                    {"children", {{{"name", "Face"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}},
                   Menu::OtherOptions);
    om().timerOn = false;
    Step(2);
    auto* face = go->transform()->Find("Face")->gameObject()->GetComponent<eng::SpriteRenderer>();
    LocalizationMaster* lm = om().lm.Get();
    ASSERT_NE(lm->GetButtonSprite(1), nullptr);
    EXPECT_EQ(face->sprite, lm->GetButtonSprite(1)->name);
    // Kept as a copy, because the renderer's sprite name is replaced by the language change.
    // Without the comparison at the end, a lookup that gave the same sheet for both languages
    // would still pass.
    const std::string english = face->sprite;

    om().SetLanguage(LocalizationMaster::LAN_JA);
    Step();
    ASSERT_NE(lm->GetButtonSprite(1), nullptr);
    EXPECT_EQ(face->sprite, lm->GetButtonSprite(1)->name) << "still the off face, in the new language";
    EXPECT_NE(face->sprite, english);
}

TEST_F(OptionButtons, TheLanguageCyclerWrapsSavesAndReturnsToTheSoundOptions) {
    eng::GameObject* go = MakeInline(
        {{"name", "Language"},
         {"components",
          {{{"type", "SpriteRenderer"}},
           {{"type", "BoxCollider2D"}, {"fields", {{"size", {28, 24}}}}},
           {{"type", "LanguageCyclerButton"},
            {"fields",
             {{"faceSprite", "./Face"}, {"faceSpriteID", 21}, {"backdrop", "./Backdrop"}, {"mm", "MenuMaster"}}}}}},
         {"children",
          {{{"name", "Face"}, {"components", {{{"type", "SpriteRenderer"}}}}},
           {{"name", "Backdrop"}, {"active", false}, {"components", {{{"type", "SpriteRenderer"}}}}}}}},
        Menu::SoundOptions);
    auto* b = go->GetComponent<LanguageCyclerButton>();
    eng::GameObject* backdrop = go->transform()->Find("Backdrop")->gameObject();
    mm->GoToMenu(Menu::SoundOptions);
    // Korean is the last language, number 14, so a single press already has to wrap. It also gives
    // the highest face, 21 + 14 = 35.
    om().SetLanguage(LocalizationMaster::LAN_KO);
    Step(2);
    EXPECT_EQ(b->faceSpriteID, 21 + LocalizationMaster::LAN_KO);

    Click(b);
    EXPECT_EQ(om().lm->curLang, LocalizationMaster::LAN_EN) << "14 steps on to 0";
    // English is language 0, so the default of -1 keeps a missing key from passing as a saved
    // English.
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE, -1), LocalizationMaster::LAN_EN);
    EXPECT_EQ(b->faceSpriteID, 21);
    // The backdrop starts inactive under the button; the press switches it on and hangs it on the
    // main camera.
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_EQ(backdrop->transform()->parent(), eng::Camera::main()->transform());
    // The other windows are switched on and off over the following steps, so the menu state is
    // checked only after they have had time to finish.
    Step(4);
    EXPECT_EQ(mm->currentMenu, Menu::SoundOptions);
    EXPECT_TRUE(Window(Menu::SoundOptions)->activeSelf());
    EXPECT_FALSE(Window(Menu::Language)->activeSelf()) << "every other window was cycled off again";

    // Called directly, since a click only goes forward.
    b->CycleLanguage(-1);
    EXPECT_EQ(om().lm->curLang, LocalizationMaster::LAN_KO) << "and back from 0 to 14";
    // From 14, a step of -31 gives -17. Adding the 15 languages once would leave -2, still out of
    // range; the full wrap gives 13, which is Japanese.
    b->CycleLanguage(-31);
    EXPECT_EQ(om().lm->curLang, LocalizationMaster::LAN_JA) << "a long step still lands on a language";
}

TEST_F(OptionButtons, ALanguageButtonPicksItsLanguage) {
    eng::GameObject* grid = Make("prefabs/menus/LanguageGrid.json", Menu::Language);
    mm->GoToMenu(Menu::Language);
    Step(2);
    struct Case {
        const char* button;
        int lang;
    };
    // Each case picks a language other than the one the case before it left, so a press that did
    // nothing would be noticed. English comes last, which makes choosing language 0 a real change.
    for (Case c : {Case{"LangJA", LocalizationMaster::LAN_JA}, Case{"LangFRCA", LocalizationMaster::LAN_FRCA},
                   Case{"LangEN", LocalizationMaster::LAN_EN}}) {
        SCOPED_TRACE(c.button);
        // A pick leads away to the sound options, so the grid's menu has to be opened again before
        // the next button can be pressed.
        mm->GoToMenu(Menu::Language);
        Step();
        auto* b = Part<LanguageSetterButton>(grid, c.button);
        EXPECT_EQ(b->whichLan, c.lang);
        Click(b);
        EXPECT_EQ(om().lm->curLang, c.lang);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE, -1), c.lang);
        EXPECT_EQ(mm->currentMenu, Menu::SoundOptions);
    }
}

}  // namespace
