/*
 * Lays out and plays the title card. Start fills the title keys and calls SetLevelNameDisplay,
 * which translates and splits the title, picks the font, measures the lines and stores the start
 * and end points of the ball and the text. Update then only interpolates between those points
 * through three states: drop, hold and fly-out. The alignment sign mirrors nearly every horizontal
 * offset, so one set of formulas serves both reading directions. The layout must be done before
 * the first Update, since the drop starts from startPos.
 */
#include "game/ui/LevelIntroAnim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/GameMaster.h"
#include "game/level/RecolorRenderer.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(LevelIntroAnim, eng::Behaviour) {
    r.Field("gm", &LevelIntroAnim::gm)
        .Field("ballSprites", &LevelIntroAnim::ballSprites)
        .Field("ballRend", &LevelIntroAnim::ballRend)
        .Field("ballOverlayRend", &LevelIntroAnim::ballOverlayRend)
        .Field("sound", &LevelIntroAnim::sound)
        .Field("levelNum", &LevelIntroAnim::levelNum)
        .Field("levelNumOverlay", &LevelIntroAnim::levelNumOverlay)
        .Field("levelName", &LevelIntroAnim::levelName)
        .Field("levelNameOverlay", &LevelIntroAnim::levelNameOverlay)
        .Field("rRend", &LevelIntroAnim::rRend)
        .Field("textObj", &LevelIntroAnim::textObj)
        .Field("textYOffset", &LevelIntroAnim::textYOffset)
        .Field("levelNameYOffset", &LevelIntroAnim::levelNameYOffset)
        .Field("forceCenteredBallThreshold", &LevelIntroAnim::forceCenteredBallThreshold)
        .Field("debugChecking", &LevelIntroAnim::debugChecking)
        .Method("InitLevelNames", &LevelIntroAnim::InitLevelNames)
        .Method("SetLocalizedFont", &LevelIntroAnim::SetLocalizedFont);
}

using eng::Color;
using eng::TextMesh;
using eng::Vector3;

namespace {

constexpr float HALF_PI = 1.5707963f;

// Without a main camera the card is laid out around the world origin.
Vector3 CameraPos() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform()->position() : Vector3{};
}

// Returns at least one piece, even for an empty string, so callers may read the first without a
// check. Empty pieces between separators are kept.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

int Count(const std::string& s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

void SetText(const eng::Ref<TextMesh>& t, const std::string& s) {
    if (t) t->text = s;
}

// A missing text measures 0, so it has no say in the card's width.
float Width(const eng::Ref<TextMesh>& t) { return t ? t->GetBounds().width : 0; }

// The factor is not clamped here; the hold state clamps its own before calling.
Vector3 Lerp(Vector3 a, Vector3 b, float f) { return a + (b - a) * f; }

// A name line as our fonts draw it. The title art draws the layout marks as nothing and, in the
// English titles, '5' and '0' as its descender 'y' and 'g'; the installed fonts standing in for
// it would draw them as they are.
std::string ShownLine(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '@' || c == '#' || c == '+' || c == '|') continue;
        out += c == '5' ? 'y' : c == '0' ? 'g' : c;
    }
    return out;
}

// Used for the number, which must keep its digits: through ShownLine "1-5" would come out as
// "1-y".
std::string WithoutMarks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '@' && c != '#' && c != '+' && c != '|') out += c;
    return out;
}

}  // namespace

void LevelIntroAnim::Start() {
    if (!gm)
        if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    // Has to be read before the first layout, which moves the number relative to this position.
    if (levelNum) levelNumBasePos = levelNum->transform()->localPosition();
    if (ballRend) ballRend->sprite = ballSprites[0];
    if (ballOverlayRend) ballOverlayRend->sprite = ballSprites[0];
    InitLevelNames();
    OverMaster* om = gm && gm->om ? gm->om.Get() : OverMaster::Instance();
    SetLevelNameDisplay(om ? om->currentLevel : 0);
    SetRecolor(RecolorRenderer::RECOLOR_OFF);
}

void LevelIntroAnim::InitLevelNames() {
    levelNames = {
        "1-1*Waddler's*Way@",
        "1-2*Candlelit*Cave@",
        "1-3*Chamber of*Shieldlings",
        "1-4*Flooded*Grotto",
        "1-5*Rockslide",
        "1-6*Cave of*Spiny Toadles",
        "1-7*Araknoid*Lair",
        "1-8*Fossil*Bed",
        "2-1*Outside*the Cave",
        "2-2*Leaf5*Glade",
        "2-3*Duelin0*Grounds@",
        "2-4*Craven's*Roost",
        "2-5*Briar*Patch",
        "2-6*Forest*Clearing",
        "2-7*Murk5*Marsh",
        "2-8*M5ster5*Grove@",
        "2-9*Hollow*Tree",
        "3-1*Rock5*Coast",
        "3-2*Shallow*Sea@",
        "3-3*Sand5*Seabed",
        "3-4*Sea-Mule's*Lagoon@",
        "3-5*Ab5ssal*Plain",
        "3-6*Graveyard of*Ships",
        "3-7*Sunken*Galleon",
        "4-1*Cit5*Gates",
        "4-2*Han0in0*Gardens",
        "4-3*Sk5*Bridge",
        "4-4*Breezy*Path",
        "4-5*Colosseum",
        "4-6*Pillars of*Wind",
        "4-7*Storm*Fortress",
        "4-8*Sunset*Courtyard",
        "4-9*Throne*Room@",
        "5-1*Lava*Field",
        "5-2*Plains of*Combat",
        "5-3*Dra00orn's*Hollow",
        "5-4*Snakepit",
        "5-5*Cr5stal*Cavern@",
        "5-6*Forge",
        "5-7*Under Burning*Mountain",
        "5-8*Ma0ma*Tunnel",
        "5-9*Ifrit's*Pavilion",
        "6-1*Ramparts",
        "6-2*Guard*Tower@",
        "6-3*Alchemy*Lab",
        "6-4*Innocuous*Corridor",
        "6-5*Artifact*Storage",
        "6-6*Flood*Control",
        "6-7*Catacombs",
        "6-8*Oubliette",
        "6-9*Crumblin0*Causeway@",
        "6-10*Inner*Sanctum@",
        "6-11*Wizard's*Chamber",
    };
}

// Tries the OverMaster held by the game master or the global one, then a component on the object
// named "OverMaster". The result can be null, and the callers check for it.
LocalizationMaster* LevelIntroAnim::Localization() const {
    OverMaster* om = gm && gm->om ? gm->om.Get() : OverMaster::Instance();
    if (om && om->lm) return om->lm.Get();
    eng::GameObject* go = eng::GameObject::Find("OverMaster");
    return go ? go->GetComponent<LocalizationMaster>() : nullptr;
}

int LevelIntroAnim::Language() const {
    LocalizationMaster* lm = Localization();
    return lm ? lm->curLang : LocalizationMaster::LAN_EN;
}

eng::Transform* LevelIntroAnim::Ball() const { return ballRend ? ballRend->transform() : nullptr; }

// The order matters: reset to the scene layout, split the text, choose the font, measure, and only
// then place the ball and the text, because their positions depend on the measured width.
void LevelIntroAnim::SetLevelNameDisplay(int which) {
    // The lines' scene positions and font, kept so that a second layout starts from them.
    if (!layoutBaseTaken) {
        for (int i = 0; i < 2; ++i)
            if (levelName[i]) levelNameBasePos[i] = levelName[i]->transform()->localPosition();
        if (levelName[0]) baseFont = levelName[0]->font;
        layoutBaseTaken = true;
    }
    // SetLocalizedFont sets no font for some languages, so without this reset a font from an
    // earlier layout would stay on the lines.
    SetFont(baseFont);
    for (int i = 0; i < 2; ++i)
        if (levelName[i]) levelName[i]->transform()->SetLocalPosition(levelNameBasePos[i]);

    std::string text;
    // An index out of range leaves the text empty; the split still yields one empty part, and the
    // card is laid out blank.
    if (which >= 0 && which < LIA_LEVEL_COUNT) {
        LocalizationMaster* lm = Localization();
        text = lm ? lm->GetLocalizedText(levelNames[which], false) : levelNames[which];
    } else {
        eng::Log::Warning("LevelIntroAnim: no title for level " + std::to_string(which));
    }
    int lang = Language();
    // Net raise of the second line: "1-1*Waddler's*Way@" gives 1, which puts that line at -21 + 1
    // = -20 from the first.
    int a = Count(text, '@') - Count(text, '#');
    int p = Count(text, '+');
    int bars = Count(text, '|');
    if (levelNum) levelNum->transform()->SetLocalPosition(levelNumBasePos + Vector3{0, LIA_NUMBER_RAISE * p, 0});

    std::vector<std::string> parts = Split(text, '*');
    SetText(levelNum, WithoutMarks(parts[0]));
    SetText(levelNumOverlay, WithoutMarks(parts[0]));

    if (lang == LocalizationMaster::LAN_AR) {
        // Only the name is shaped; the number before the first star stays as it is.
        size_t star = text.find('*');
        if (star != std::string::npos) {
            // Shaping puts the lines in display order: the last line comes first.
            std::vector<std::string> shaped = Split(LocalizationMaster::FixArabic(text.substr(star + 1)), '*');
            // Bounded by both lists, so the number in parts[0] is not overwritten even if shaping
            // returns more pieces.
            size_t n = std::min(shaped.size(), parts.size() - 1);
            // Fills from the end: with two lines, shaped[0] goes to parts[2] and shaped[1] to
            // parts[1], which restores reading order from top to bottom.
            for (size_t i = 0; i < n; ++i) parts[parts.size() - 1 - i] = shaped[i];
        }
        for (const eng::Ref<TextMesh>* t :
             {&levelNum, &levelNumOverlay, &levelName[0], &levelName[1], &levelNameOverlay[0], &levelNameOverlay[1]})
            if (*t) (*t)->anchor = eng::TextAnchor::UpperRight;
        alignment = -1;
        a -= static_cast<int>(LIA_ARABIC_LINE_DROP);
    } else {
        alignment = 1;
    }

    for (size_t i = 0; i < 2; ++i) {
        // A title without a second line gets an empty string here, which also clears text left by
        // an earlier layout.
        std::string line = i + 1 < parts.size() ? ShownLine(parts[i + 1]) : std::string();
        SetText(levelName[i], line);
        SetText(levelNameOverlay[i], line);
    }
    if (levelName[0] && levelName[1])
        levelName[1]->transform()->SetLocalPosition(levelName[0]->transform()->localPosition() +
                                                    Vector3{0, -LIA_LINE_SPACING + a, 0});

    // Must come before the widths are measured, since the font changes them. It also sets the
    // offsets and the threshold used below.
    SetLocalizedFont();

    float hw = Width(levelName[0]) / 2;
    // Only the first line decides on the condensed font, but the font goes on both lines, so the
    // first is measured again.
    if ((lang == LocalizationMaster::LAN_GE || lang == LocalizationMaster::LAN_DU) && 2 * hw > LIA_CONDENSE_WIDTH) {
        SetFont(LIA_FONT_CONDENSED);
        hw = Width(levelName[0]) / 2;
    }
    // The second line is measured last so that its width is in the final font; the wider line sets
    // the card's width.
    if (levelName[1] && !levelName[1]->text.empty()) hw = std::max(hw, Width(levelName[1]) / 2);
    float width = 2 * hw;

    Vector3 cam = CameraPos();
    // Half the space left over from 100, cut to a whole number: a 60 wide title moves the card by
    // 20, a 140 wide one by -20. Right-to-left text flips the sign.
    int g = static_cast<int>((LIA_CARD_WIDTH - width) / 2 * alignment);
    offsetPos = cam + Vector3{static_cast<float>(g), 0, LIA_CARD_Z};
    eng::Transform* ball = Ball();
    startPos = offsetPos + Vector3{0, LIA_BALL_START_Y, 0};
    if (ball) ball->SetPosition(startPos);

    // Three parts mean a number and two name lines; that block sits 10 higher than one with a
    // single line.
    float o = parts.size() == 3 ? LIA_TEXT_DY_TWO_LINES : LIA_TEXT_DY_ONE_LINE;
    textDest = offsetPos + Vector3{-LIA_TEXT_DX * alignment, -o, 0};

    // Added to both lines after the second was placed from the first, so the spacing between them
    // is unchanged.
    for (auto& line : levelName)
        if (line)
            line->transform()->SetLocalPosition(line->transform()->localPosition() + Vector3{0, levelNameYOffset, 0});
    textDest += Vector3{-LIA_SIDE_SHIFT * bars * alignment, textYOffset, 0};

    // Too wide to sit beside the ball, so the text is centred on the camera instead: a 200 wide
    // title starts at cam.x - 100, or at cam.x + 100 from right to left. Only x is replaced; the
    // height worked out above is kept.
    if (width > forceCenteredBallThreshold) {
        textDest.x = cam.x - width / 2 * alignment;
        if (lang == LocalizationMaster::LAN_JA || lang == LocalizationMaster::LAN_KO)
            textDest.x += LIA_CJK_CENTER_NUDGE;
        Vector3 centred = cam + Vector3{LIA_CENTERED_BALL_X, LIA_BALL_START_Y, LIA_CARD_Z};
        if (ball) ball->SetPosition(centred);
        // Drops the width-based shift, so the ball's rest point is measured from the camera's
        // centre.
        offsetPos = cam + Vector3{0, 0, LIA_CARD_Z};
        startPos = centred;
    }

    // The text waits 256 to the right of its place, or to the left for right-to-left text, until
    // the hold state slides it in.
    textStart = textDest + Vector3{LIA_TEXT_SLIDE * alignment, 0, 0};
    if (textObj) textObj->transform()->SetPosition(textStart);
}

// Called on its own, this changes the font and stored values but moves nothing; the positions
// follow at the next SetLevelNameDisplay. German and Dutch get no font here because the condensed
// one depends on the measured width.
void LevelIntroAnim::SetLocalizedFont() {
    switch (Language()) {
        case LocalizationMaster::LAN_GE:
        case LocalizationMaster::LAN_DU:
            forceCenteredBallThreshold = LIA_CENTERED_BALL_THRESHOLD;
            break;
        case LocalizationMaster::LAN_RU:
            SetFont(LIA_FONT_CYRILLIC);
            break;
        case LocalizationMaster::LAN_AR:
            SetFont(LIA_FONT_ARABIC);
            levelNameYOffset = 38;
            forceCenteredBallThreshold = LIA_CENTERED_BALL_THRESHOLD;
            break;
        case LocalizationMaster::LAN_SCH:
        case LocalizationMaster::LAN_TCH:
            SetFont(LIA_FONT_CHINESE);
            textYOffset = -40;
            levelNameYOffset = 4;
            break;
        case LocalizationMaster::LAN_JA:
            SetFont(LIA_FONT_JAPANESE);
            textYOffset = 4;
            levelNameYOffset = 4;
            // Above the usual 180, so a title 190 wide still stays beside the ball.
            forceCenteredBallThreshold = 200;
            break;
        case LocalizationMaster::LAN_KO:
            SetFont(LIA_FONT_KOREAN);
            levelNameYOffset = 18;
            forceCenteredBallThreshold = 190;
            break;
        default:
            break;
    }
}

// The number and its overlay are not touched and keep their own font.
void LevelIntroAnim::SetFont(const std::string& which) {
    for (auto* lines : {&levelName, &levelNameOverlay})
        for (auto& t : *lines)
            if (t) t->font = which;
}

// The same colour at all three points of the gradient gives a flat tint.
void LevelIntroAnim::SetRecolor(Color c) {
    RecolorRenderer::RecolorColor rc(c, c, c);
    for (auto& r : rRend)
        if (r) r->SetRecolorGradient(rc);
}

void LevelIntroAnim::Update() {
    float dt = eng::Time::deltaTime;
    eng::Transform* ball = Ball();
    // Worked out each frame from offsetPos: a card shifted by 20 puts the ball at cam.x + 20 - 40
    // = cam.x - 20, level with the camera.
    Vector3 rest{offsetPos.x - LIA_BALL_REST_DX * alignment, offsetPos.y, 0};
    switch (state) {
        case LIA_STATE_DROP: {
            posTimer += LIA_DROP_RATE * dt;
            // Sideways motion is even while the fall speeds up: halfway through, the ball has gone
            // 48 across but only about 46 of the 156 down.
            if (ball)
                ball->SetPosition({startPos.x - LIA_DROP_DX * posTimer * alignment,
                                   startPos.y - LIA_DROP_DY * (1 - std::cos(HALF_PI * posTimer)), startPos.z});
            if (posTimer > 1) {
                if (ballRend) ballRend->sprite = ballSprites[1];
                if (ballOverlayRend) ballOverlayRend->sprite = ballSprites[1];
                if (ball) {
                    // A world height, whatever the camera: the ball pops up from below the view.
                    ball->SetPosition({ball->position().x, LIA_LANDED_Y, 0});
                    // The hold state interpolates from this point, so it must be the landed
                    // position, not the top of the drop.
                    startPos = ball->position();
                    // A negative x scale mirrors the ball for right-to-left cards.
                    ball->SetLocalScale({alignment, 1, 0});
                }
                if (sound) sound->Play();
                state = LIA_STATE_HOLD;
                posTimer = 0;
            }
            break;
        }
        case LIA_STATE_HOLD: {
            posTimer += LIA_HOLD_RATE * dt;
            // Eases out and reaches 1 when posTimer is 1, after 0.1 s. The timer runs on to 15,
            // and without the clamp the sine would swing the ball and text back again.
            float e = std::sin(std::clamp(posTimer * HALF_PI, 0.0f, HALF_PI));
            if (ball) ball->SetPosition(Lerp(startPos, rest, e));
            if (textObj) textObj->transform()->SetPosition(Lerp(textStart, textDest, e));
            // Full white lasts from 1 to 1.5, which is 0.05 s, and begins just as the slide ends.
            if (posTimer > LIA_FLASH_START && posTimer < LIA_FLASH_FADE) {
                SetRecolor({1, 1, 1, 1});
            } else if (posTimer >= LIA_FLASH_FADE) {
                // Below 0 the tint is gone; the renderer treats it as none.
                SetRecolor({1, 1, 1, std::max(0.0f, 1.75f - 0.5f * posTimer)});
            }
            if (posTimer > LIA_HOLD_END) {
                state = LIA_STATE_FLYOUT;
                posTimer = 0;
                // The fly-out adds its offset to these start points, so they are moved to where
                // the text and ball now rest; otherwise both would jump.
                textStart = textDest;
                startPos = rest;
                finished = true;
            }
            break;
        }
        case LIA_STATE_FLYOUT: {
            // While debugChecking is set the timer stands still, so the card stays at rest and is
            // not switched off.
            if (!debugChecking) posTimer += LIA_HOLD_RATE * dt;
            // The offset is per timer unit: at 10 units the ball has gone 1120 across and 1280 up,
            // while the text has gone 1120 the other way.
            if (ball)
                ball->SetPosition(startPos + Vector3{LIA_FLYOUT_BALL_DX * alignment, LIA_FLYOUT_BALL_DY, 0} * posTimer);
            if (textObj)
                textObj->transform()->SetPosition(textStart +
                                                  Vector3{-LIA_FLYOUT_TEXT_DX * alignment, 0, 0} * posTimer);
            if (posTimer > LIA_FLYOUT_END && !debugChecking) gameObject()->SetActive(false);
            break;
        }
        default:
            break;
    }
}
