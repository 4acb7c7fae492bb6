/*
 * Puts a translated string on a text mesh and its shadow in the language's story font, and fades
 * the text by stepping its colour between black and white once a frame. Awake records the scene's
 * font and character sizes before SetText can overwrite them, and ApplyFont scales from those
 * records, so repeated calls do not compound. Start looks up the localization component and hides
 * the text's object, whose active flag is what Showing reports. FadeIn switches that object on and
 * FadeOut switches it off at the end.
 */
#include "game/cutscenes/prologue/PreIntroText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Rect.h"
#include "engine/render/TextMesh.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/FontReplacer.h"

GLANCE_COMPONENT(PreIntroText, eng::Behaviour) {
    r.Field("txt", &PreIntroText::txt)
        .Field("txtShadow", &PreIntroText::txtShadow)
        .RoutineMethod("FadeIn", &PreIntroText::FadeIn)
        .RoutineMethod("FadeOut", &PreIntroText::FadeOut);
}

void PreIntroText::Awake() {
    if (!txt) txt = gameObject()->GetComponentInChildren<eng::TextMesh>(true);
    if (txt) {
        baseCharacterSize = txt->characterSize;
        baseFont = txt->font;
    }
    if (txtShadow) baseShadowCharacterSize = txtShadow->characterSize;
}

void PreIntroText::Start() {
    // If this finds nothing, lm stays unset: SetText then shows the key itself and ApplyFont
    // chooses the font for English.
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) lm = go->GetComponent<LocalizationMaster>();
    if (txt) txt->gameObject()->SetActive(false);
}

bool PreIntroText::Showing() const { return txt && txt->gameObject()->activeSelf(); }

void PreIntroText::ApplyFont(eng::TextMesh* tm) {
    if (!tm) return;
    const int lang = lm ? lm->GetLanguage() : LocalizationMaster::LAN_EN;
    const std::string sceneFont = tm->font;
    tm->font = FontReplacer::ChoiceFor(lang, FontReplacer::FONT_GOTH).font;
    const float base = tm == txt.Get() ? baseCharacterSize : baseShadowCharacterSize;
    // A base still at its initial -1, because Awake had no mesh to measure, leaves the character
    // size alone; the font has changed by then.
    if (base <= 0) return;
    // The rows keep the scene's font size 0 (the font's own), so the glyph height follows the
    // character size: the language's story font at its own scale, over the base font's pixels.
    eng::FontLibrary& fonts = eng::FontLibrary::Instance();
    const float basePixels = static_cast<float>(fonts.Face(baseFont.empty() ? sceneFont : baseFont).pixelSize);
    const float pixels = static_cast<float>(fonts.Face(tm->font).pixelSize);
    // With base 10, scale 1, a 32-pixel base font and a 16-pixel new one this gives 10 * 32 / 16 =
    // 20, so the glyphs keep their height.
    tm->characterSize =
        base * FontReplacer::GlyphScale(lang, FontReplacer::FONT_GOTH) * (pixels > 0 ? basePixels / pixels : 1.0f);
}

void PreIntroText::SetText(const std::string& key) {
    const std::string s = lm ? lm->GetLocalizedText(key) : key;
    if (txt) {
        txt->text = s;
        ApplyFont(txt.Get());
    }
    if (txtShadow) {
        txtShadow->text = s;
        ApplyFont(txtShadow.Get());
    }
}

eng::Routine PreIntroText::FadeIn() {
    if (!txt) co_return;
    txt->color = eng::Color{0, 0, 0, 1};
    txt->gameObject()->SetActive(true);
    // Red stands for all three channels, which move together. At a rate of 2 the fade takes about
    // half a second. txt is tested again after each wait, since the mesh may be gone when the
    // routine resumes.
    while (txt && txt->color.r < 1) {
        const float step = FADERATE * eng::Time::deltaTime;
        eng::Color c = txt->color;
        txt->color = eng::Color{c.r + step, c.g + step, c.b + step, 1};
        co_await eng::WaitNextFrame{};
    }
}

eng::Routine PreIntroText::FadeOut() {
    if (!txt) co_return;
    txt->color = eng::Color::white();
    while (txt && txt->color.r > 0) {
        const float step = FADERATE * eng::Time::deltaTime;
        eng::Color c = txt->color;
        txt->color = eng::Color{c.r - step, c.g - step, c.b - step, 1};
        co_await eng::WaitNextFrame{};
    }
    if (txt) txt->gameObject()->SetActive(false);
}

float PreIntroText::LeftBound() {
    if (!txt) return transform()->position().x;
    const eng::Rect b = txt->GetBounds();
    return b.x;
}
