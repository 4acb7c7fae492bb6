#pragma once
// The title card at a level's start, while play is paused: a ball drops in, lands and pops up
// beside the level's number and name, which slide in and flash white; after a hold the ball flies
// off and the text slides away. finished turns true as the fly-out begins; the level waits for it.
// The card runs on the engine's frame time, which goes on while gameplay is paused.
//
// The text is the dictionary's translation of the level's title key: "number*line one*line two"
// with the second line optional. Marker characters (which the title fonts' own art draws as
// nothing) steer the layout: each '@' raises the second line by 1, each '#' lowers it by 1,
// each '+' raises the number by 4 and each '|' shifts the text 10 toward the ball's side. Our
// installed fonts would draw the marks, so they are counted and then left out of the shown text,
// and the English titles' glyph stand-ins '5' and '0' are shown as the 'y' and 'g' they mean.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace eng

class GameMaster;
class LocalizationMaster;
class RecolorRenderer;

class LevelIntroAnim : public eng::Behaviour {
public:
    static constexpr int LIA_LEVEL_COUNT = 53;
    static constexpr int LIA_STATE_DROP = 0;
    static constexpr int LIA_STATE_HOLD = 1;
    static constexpr int LIA_STATE_FLYOUT = 2;

    static constexpr float LIA_DROP_RATE = 3;    // a third of a second
    static constexpr float LIA_HOLD_RATE = 10;   // posTimer units per second in the hold and fly-out
    static constexpr float LIA_HOLD_END = 15;    // 1.5 s
    static constexpr float LIA_FLYOUT_END = 10;  // 1 s
    static constexpr float LIA_DROP_DX = 96;
    static constexpr float LIA_DROP_DY = 156;
    static constexpr float LIA_LANDED_Y = -32;
    static constexpr float LIA_BALL_START_Y = 88;
    static constexpr float LIA_BALL_REST_DX = 40;  // the ball rests this far from the centre point
    static constexpr float LIA_FLYOUT_BALL_DX = 112;
    static constexpr float LIA_FLYOUT_BALL_DY = 128;
    static constexpr float LIA_FLYOUT_TEXT_DX = 112;
    static constexpr float LIA_FLASH_START = 1;
    static constexpr float LIA_FLASH_FADE = 1.5f;
    static constexpr float LIA_TEXT_SLIDE = 256;
    static constexpr float LIA_TEXT_DX = 27.5f;
    static constexpr float LIA_TEXT_DY_TWO_LINES = 34.5f;
    static constexpr float LIA_TEXT_DY_ONE_LINE = 44.5f;
    static constexpr float LIA_LINE_SPACING = 21;
    static constexpr float LIA_NUMBER_RAISE = 4;  // per '+'
    static constexpr float LIA_SIDE_SHIFT = 10;   // per '|'
    static constexpr float LIA_CARD_WIDTH = 100;  // the width the ball's offset centres on
    static constexpr float LIA_CENTERED_BALL_X = -43;
    static constexpr float LIA_CJK_CENTER_NUDGE = 3;
    static constexpr float LIA_CONDENSE_WIDTH = 200;  // German and Dutch titles wider than this
    static constexpr float LIA_ARABIC_LINE_DROP = 8;
    static constexpr float LIA_CARD_Z = 10;
    static constexpr float LIA_CENTERED_BALL_THRESHOLD = 180;

    static constexpr const char* LIA_FONT_CONDENSED = "Fonts/big-font-extended-condensed-export";
    static constexpr const char* LIA_FONT_CYRILLIC = "Fonts/big-font-cyrillic-export";
    static constexpr const char* LIA_FONT_ARABIC = "Fonts/arabic-large-chars-export";
    static constexpr const char* LIA_FONT_CHINESE = "Fonts/chinese-big-characters-export";
    static constexpr const char* LIA_FONT_JAPANESE = "Fonts/japanese-big-chars-export";
    static constexpr const char* LIA_FONT_KOREAN = "Fonts/korean-big-chars-export";

    eng::Ref<GameMaster> gm;
    std::array<std::string, 2> ballSprites;  // [0] falling, [1] landed
    eng::Ref<eng::SpriteRenderer> ballRend, ballOverlayRend;
    eng::Ref<eng::AudioSource> sound;  // the landing
    eng::Ref<eng::TextMesh> levelNum, levelNumOverlay;
    std::array<eng::Ref<eng::TextMesh>, 2> levelName, levelNameOverlay;
    std::vector<eng::Ref<RecolorRenderer>> rRend;  // flash white after the landing
    eng::Ref<eng::GameObject> textObj;             // every text, moved as one
    std::array<std::string, LIA_LEVEL_COUNT> levelNames;
    eng::Vector3 levelNumBasePos;
    eng::Vector3 startPos, offsetPos;
    eng::Vector3 textStart, textDest;
    int state = LIA_STATE_DROP;
    float posTimer = 0;
    bool finished = false;
    float textYOffset = 0, levelNameYOffset = 0;
    float forceCenteredBallThreshold = LIA_CENTERED_BALL_THRESHOLD;
    float alignment = 1;         // -1 lays the card out right to left
    bool debugChecking = false;  // holds the fly-out for a look at the layout

    void Start() override;
    void Update() override;

    void InitLevelNames();
    // Lays the card out for level which (0..52).
    void SetLevelNameDisplay(int which);
    // The current language's title font and offsets.
    void SetLocalizedFont();
    // The font resource on both name lines and their overlays.
    void SetFont(const std::string& which);

private:
    LocalizationMaster* Localization() const;
    int Language() const;
    eng::Transform* Ball() const;
    void SetRecolor(eng::Color c);

    // The name lines' scene positions and font, taken at the first layout.
    bool layoutBaseTaken = false;
    std::array<eng::Vector3, 2> levelNameBasePos;
    std::string baseFont;
};
