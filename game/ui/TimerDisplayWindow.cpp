/*
 * Formats times for display and fills a menu window with two saved values. Start launches
 * GetTimes, which reads the values, writes the texts and calls SetLang for the first layout. From
 * then on Update compares the language with the one last laid out and calls SetLang again when
 * they differ. Both public formatters work on whole units from RoundedUnits, so rounding happens
 * before a time is split into minutes and seconds.
 */
#include "game/ui/TimerDisplayWindow.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/state/DataMaster.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"

GLANCE_COMPONENT(TimerDisplayWindow, eng::Behaviour) {
    r.Field("timerText", &TimerDisplayWindow::timerText)
        .Field("timerShadowText", &TimerDisplayWindow::timerShadowText)
        .Field("srID", &TimerDisplayWindow::srID)
        .Field("includeDeathCounter", &TimerDisplayWindow::includeDeathCounter)
        .Field("onlyOneDisplayWindow", &TimerDisplayWindow::onlyOneDisplayWindow)
        .Field("windowSprites", &TimerDisplayWindow::windowSprites)
        .Field("headerSprites", &TimerDisplayWindow::headerSprites)
        .Field("windowRend", &TimerDisplayWindow::windowRend)
        .Field("headerRend", &TimerDisplayWindow::headerRend)
        .Method("SetLang", &TimerDisplayWindow::SetLang)
        .RoutineMethod("GetTimes", &TimerDisplayWindow::GetTimes);
}

namespace {

// A time of 0 to TIME_FORMAT_MAX seconds in units of 10^-decimals, rounded half up on the
// value as written (59.995 counts as 59.995, not as the float just below it).
long long RoundedUnits(float f, int decimals) {
    char buf[64];
    // Without a precision, to_chars writes the shortest decimal that reads back as the same float,
    // which is what makes rounding on the written digits possible.
    auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
    if (res.ec != std::errc{}) return 0;
    const char* p = buf;
    const char* end = res.ptr;
    long long whole = 0;
    for (; p < end && *p != '.'; ++p) whole = whole * 10 + (*p - '0');
    if (p < end) ++p;  // the point
    long long units = whole;
    // Digits missing from the text count as zeros: 5 with two decimals gives 500. For 59.995 the
    // loop reaches 5999, and the next digit, 5, lifts it to 6000.
    for (int i = 0; i < decimals; ++i) {
        units *= 10;
        if (p < end) units += *p++ - '0';
    }
    if (p < end && *p >= '5') ++units;
    return units;
}

float TimeInRange(float f) {
    // NaN needs its own test because comparisons with it are false, so std::min would not replace
    // it. Infinity comes out as TIME_FORMAT_MAX.
    if (std::isnan(f)) return 0;
    return std::min(f, TimerDisplayWindow::TIME_FORMAT_MAX);
}

}  // namespace

std::string TimerDisplayWindow::TimeFormat(float f, bool showHundredths) {
    if (f < 0) return "-" + TimeFormat(-f, showHundredths);
    f = TimeInRange(f);
    char buf[32];
    int decimals = showHundredths ? 2 : 1;
    long long scale = showHundredths ? 100 : 10;
    long long units = RoundedUnits(f, decimals);
    // Decided after rounding, so the carry can never show 60 seconds or 60 minutes.
    if (units < 3600 * scale) {
        // With hundredths, 83.45 s is 8345 units: 8345 / 6000 gives 1 minute, and the remaining
        // 2345 splits into 23 and 45, so it reads 01:23.45.
        long long minutes = units / (60 * scale);
        long long secUnits = units % (60 * scale);
        if (showHundredths)
            std::snprintf(buf, sizeof buf, "%02lld:%02lld.%02lld", minutes, secUnits / scale, secUnits % scale);
        else
            std::snprintf(buf, sizeof buf, "%02lld:%02lld.%01lld", minutes, secUnits / scale, secUnits % scale);
        return buf;
    }
    // The hour form has no fraction, so the time is rounded afresh to whole seconds. 3599.996
    // fails the test above with 360000 hundredths and becomes 3600 here, shown as 1:00:00.
    long long secs = std::min(RoundedUnits(f, 0), static_cast<long long>(TIME_FORMAT_MAX));
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", secs / 3600, (secs / 60) % 60, secs % 60);
    return buf;
}

std::string TimerDisplayWindow::SplitFormat(float difference) {
    if (std::isnan(difference)) difference = 0;
    float magnitude = TimeInRange(std::fabs(difference));
    long long hundredths = RoundedUnits(magnitude, 2);
    // Tested before the sign is chosen, so a tiny loss or gain such as -0.004 shows no sign.
    if (hundredths == 0) return "0.00";
    std::string sign = difference < 0 ? "-" : "+";
    // The limit applies to the rounded value: 59.999 is 6000 hundredths and goes on to the clock
    // form as +01:00.00.
    if (hundredths < 60 * 100) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld.%02lld", hundredths / 100, hundredths % 100);
        return sign + buf;
    }
    return sign + TimeFormat(magnitude, true);
}

// ---------------------------------------------------------------- the record window

void TimerDisplayWindow::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    StartRoutine(GetTimes());
}

void TimerDisplayWindow::Update() {
    if (curLang != -1 && Language() != curLang) SetLang();
}

eng::Routine TimerDisplayWindow::GetTimes() {
    // A slot index from the scene is never trusted to index the records.
    auto savedTime = [this](int slot) -> float {
        // 0 stands for "no record" here, and a bad slot, a missing OverMaster or a stored value
        // that is not finite and positive all end up as it.
        if (!om || slot < 0 || slot >= OverMaster::NUM_SPEEDRUNMODES) return 0;
        float t = om->savedSpeedrunTimes[static_cast<size_t>(slot)];
        return std::isfinite(t) && t > 0 ? t : 0;
    };
    values[0] = savedTime(srID[0]);
    // In this mode srID[1] is not used. NO_DEATH_COUNT lies just outside the accepted range of 0
    // to 5000, so it cannot be confused with a real count.
    if (includeDeathCounter)
        values[1] = static_cast<float>(
            DataMaster::GetIntInRange(SaveKeys::SPEEDRUN_SEVERE_DEATHS, 0, NO_DEATH_COUNT - 1, NO_DEATH_COUNT));
    else
        values[1] = savedTime(srID[1]);

    auto show = [this](size_t i, const std::string& s) {
        if (timerText[i]) timerText[i]->text = s;
        if (timerShadowText[i]) timerShadowText[i]->text = s;
    };
    for (size_t i = 0; i < 2; ++i) {
        // A count of 0 deaths is worth showing; only a time of 0 means "no record".
        bool isCount = includeDeathCounter && i == 1;
        // An empty record hides the whole text object instead of showing 00:00.0.
        if (!isCount && values[i] == 0) {
            if (timerText[i]) timerText[i]->gameObject()->SetActive(false);
            continue;
        }
        if (!isCount) show(i, TimeFormat(values[i], false));
    }
    if (includeDeathCounter) {
        int count = static_cast<int>(values[1]);
        // The count is written as a plain integer, and the "none saved" value leaves the text
        // blank.
        show(1, count < NO_DEATH_COUNT ? std::to_string(count) : "");
    }

    // Sets curLang, which lets Update start watching for language changes.
    SetLang();
    co_await eng::WaitNextFrame{};
}

int TimerDisplayWindow::Language() const {
    if (om && om->lm) return om->lm->curLang;
    return LocalizationMaster::LAN_EN;
}

bool TimerDisplayWindow::LargeLayout() const { return om && om->lm && om->lm->LargeTimer(); }

void TimerDisplayWindow::SetLang() {
    int large = LargeLayout() ? 1 : 0;
    // The flag picks the pair and the layout picks within it: a single window in the large layout
    // uses sprite 3. A list that is too short leaves the current sprite in place.
    size_t window = static_cast<size_t>(2 * (onlyOneDisplayWindow ? 1 : 0) + large);
    if (windowRend && window < windowSprites.size()) windowRend->sprite = windowSprites[window];

    float x = large ? TEXT_X_LARGE : TEXT_X;
    for (size_t i = 0; i < 2; ++i) {
        if (!timerText[i]) continue;
        eng::Transform* t = timerText[i]->gameObject()->transform();
        // Read before the text moves, because the shadow's offset below is measured from the old
        // position. A text at 10 with its shadow at 11 goes to 19 and 20.
        eng::Vector3 old = t->localPosition();
        t->SetLocalPosition({x, old.y, 0});
        // A shadow kept as its own object keeps its offset from the text.
        if (timerShadowText[i] && timerShadowText[i] != timerText[i]) {
            eng::Transform* s = timerShadowText[i]->gameObject()->transform();
            // A child shadow already moves with its text; shifting it here as well would move it
            // twice.
            if (!s->IsChildOf(t)) {
                eng::Vector3 sp = s->localPosition();
                s->SetLocalPosition({x + (sp.x - old.x), sp.y, 0});
            }
        }
    }

    int lang = Language();
    if (headerRend && lang >= 0 && static_cast<size_t>(lang) < headerSprites.size())
        headerRend->sprite = headerSprites[static_cast<size_t>(lang)];
    // Recorded even when no header sprite matches, so Update does not repeat the layout every
    // frame.
    curLang = lang;
}
