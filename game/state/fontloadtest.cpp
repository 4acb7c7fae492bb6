/*
 * Plays a fixed text one character at a time on the TextMesh of its own object. Awake starts the
 * Run routine, which waits for the A key, splits the text with Characters and then spends a few
 * frames on each piece, keeping at and done up to date for callers to read.
 */
#include "game/state/fontloadtest.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "game/state/DevMode.h"

GLANCE_COMPONENT(fontloadtest, eng::Behaviour) {}

const std::string fontloadtest::FONTLOAD_TEXT =
    "爱愛罢罷备備贝貝笔筆边邊变變宾賓补補产產长長车車陈陳虫蟲处處传傳从從达達带帶单單当當党黨导導"
    "灯燈敌敵点點电電东東动動断斷对對队隊儿兒发發饭飯飞飛风風妇婦复復刚剛个個关關观觀广廣归歸国國"
    "过過汉漢号號后後华華话話欢歡还還黄黃会會机機鸡雞极極几幾见見将將讲講节節进進经經旧舊开開来來"
    "乐樂类類离離丽麗两兩龙龍楼樓马馬买買卖賣门門们們梦夢鸟鳥农農齐齊气氣钱錢区區让讓热熱认認书書"
    "说說岁歲时時实實听聽万萬为為问問无無写寫学學！";

namespace {

// The text split into whole UTF-8 characters.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        // A character is its first byte plus the bytes of the form 10xxxxxx after it: 爱 is E7 88
        // B1, so n grows to 3, while an ASCII letter stays at 1.
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

void fontloadtest::Awake() {
    if (!DevMode::On()) {
        eng::Log::Once(eng::LogLevel::Info, "dev-tool:fontloadtest", "fontloadtest runs only with --dev");
        SetEnabled(false);
        return;
    }
    StartRoutine(Run());
}

eng::Routine fontloadtest::Run() {
    eng::TextMesh* text = GetComponent<eng::TextMesh>();
    // Without a text mesh the routine ends with position() still -1 and finished() still false.
    if (!text) {
        eng::Log::Warning("fontloadtest: no text mesh on '" + gameObject()->name + "'");
        co_return;
    }
    text->text.clear();
    while (!eng::Input::GetKeyDown(SDLK_a)) co_await eng::WaitNextFrame{};
    std::vector<std::string> glyphs = Characters(FONTLOAD_TEXT);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        at = static_cast<int>(i);
        text->text = glyphs[i];
        for (int f = 0; f < FONTLOAD_FRAMES_PER_GLYPH; ++f) co_await eng::WaitEndOfFrame{};
    }
    done = true;
}
