#pragma once
// One save slot's window on the Play screens: empty, or started with its difficulty, treasures
// and gem counts. Everything is read straight from the store each time it is drawn.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class SaveWindow : public eng::Behaviour {
public:
    struct GemCount {
        int green = 0;
        int blue = 0;
        int total = 0;
        GemCount(int green, int blue, int total) : green(green), blue(blue), total(total) {}
    };

    int mySaveSlot = 0;
    std::vector<std::string> sprites;                  // [0] empty slot, [1] started slot
    std::vector<eng::Ref<eng::GameObject>> treasures;  // by treasure number
    // Either (green, blue) or one total, each with its shadow.
    std::vector<eng::Ref<eng::TextMesh>> gemCountText;
    std::vector<eng::Ref<eng::TextMesh>> gemCountTextShadow;
    eng::Ref<eng::GameObject> newText;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::AudioSource> deleteSound;
    eng::Ref<eng::SpriteRenderer> overlay;
    std::vector<std::string> difIcons;  // by difficulty
    eng::Ref<eng::SpriteRenderer> difIcon;

    void Start() override;

    void Reset(bool playSound);
    void Reset(bool playSound, int saveSlot);
    GemCount GetGemCount();
    static GemCount GetGemCount(int saveSlot);
    // Whether the slot's world map has opened at least once.
    static bool SlotStarted(int saveSlot);
    // The difficulty last played on the slot, or -1 when none is stored (or it is no difficulty).
    static int SlotDifficulty(int saveSlot);

private:
    void ShowStarted(int saveSlot);
    void ShowEmpty();
    void SetGemText(size_t which, int count);
};
