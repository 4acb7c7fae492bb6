#pragma once
// The game's one time format, and the menu window that shows two saved speedrun records (or a
// record and the severe speedrun's death count).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class OverMaster;

class TimerDisplayWindow : public eng::Behaviour {
public:
    // Longest time shown: 9:59:59.
    static constexpr float TIME_FORMAT_MAX = 35999;
    // A saved death count below this is shown; this value means "none saved".
    static constexpr int NO_DEATH_COUNT = 5001;
    static constexpr float TEXT_X_LARGE = 35;
    static constexpr float TEXT_X = 19;

    // Scene data.
    std::array<eng::Ref<eng::TextMesh>, 2> timerText;
    std::array<eng::Ref<eng::TextMesh>, 2> timerShadowText;
    std::array<int, 2> srID{0, 0};  // record slots shown, indices into the saved speedrun times
    bool includeDeathCounter = false;
    bool onlyOneDisplayWindow = false;
    std::vector<std::string> windowSprites;  // by 2 x onlyOneDisplayWindow + large layout
    std::vector<std::string> headerSprites;  // by language
    eng::Ref<eng::SpriteRenderer> windowRend;
    eng::Ref<eng::SpriteRenderer> headerRend;

    std::array<float, 2> values{0, 0};
    eng::Ref<OverMaster> om;  // "OverMaster"
    int curLang = -1;

    void Start() override;
    void Update() override;

    // Reads the two values, shows them, lays the window out and ends a frame later.
    eng::Routine GetTimes();
    // Lays the window out for the current language.
    void SetLang();

    // "mm:ss.hh" (or "mm:ss.t") below an hour, "h:mm:ss" from an hour on, at most 9:59:59.
    // Rounding carries: 59.999 reads 01:00.00, never 00:60.00, and one that rounds up to an hour
    // takes the hour form. A negative time reads as its magnitude after a minus sign.
    static std::string TimeFormat(float f, bool showHundredths);
    // A split against a record: "+1.25" / "-0.50" below a minute, the sign followed by the
    // clock of the magnitude from a minute on ("-01:02.35"); "0.00" when it rounds to nothing.
    static std::string SplitFormat(float difference);

private:
    int Language() const;
    bool LargeLayout() const;
};
