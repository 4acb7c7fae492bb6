#pragma once
// Steps the game's language through all fifteen; the face shows the language. While every
// window re-reads its texts, a backdrop covers the screen.
#include "engine/core/Ref.h"
#include "game/ui/menus/CyclerButton.h"

namespace eng {
class GameObject;
}

class LanguageCyclerButton : public CyclerButton {
public:
    eng::Ref<eng::GameObject> backdrop;

    int FaceValue() override;
    void DoFunction() override;
    void CycleLanguage(int dir);
};
