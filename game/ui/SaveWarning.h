#pragma once
// Tells the player, on the title, that progress is not reaching the disk (a full or read-only
// data folder): its text shows only while the preferences store cannot save.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}

class SaveWarning : public eng::Behaviour {
public:
    eng::Ref<eng::TextMesh> tm;

    void Awake() override;
    void Update() override;
};
