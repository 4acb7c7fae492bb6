#include "game/cutscenes/prologue/PreIntroText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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
    if (txt) baseCharacterSize = txt->characterSize;
    if (txtShadow) baseShadowCharacterSize = txtShadow->characterSize;
}

void PreIntroText::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) lm = go->GetComponent<LocalizationMaster>();
    if (txt) txt->gameObject()->SetActive(false);
}

bool PreIntroText::Showing() const { return txt && txt->gameObject()->activeSelf(); }

void PreIntroText::ApplyFont(eng::TextMesh* tm) {
    if (!tm) return;
    const int lang = lm ? lm->GetLanguage() : LocalizationMaster::LAN_EN;
    tm->font = FontReplacer::ChoiceFor(lang, FontReplacer::FONT_GOTH).font;
    const float base = tm == txt.Get() ? baseCharacterSize : baseShadowCharacterSize;
    if (base > 0) tm->characterSize = base * (lm && lm->LargeGothic() ? LARGE_GLYPH_SCALE : 1.0f);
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
