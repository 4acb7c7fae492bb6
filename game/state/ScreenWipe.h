#pragma once
// The cover that hides the screen while a scene changes. It slides from the right edge of the
// view across it and out at the left, in its parent's space at depth 10. Drawing is left to a
// sprite on the same object; this keeps only where the cover is and whether it shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ScreenWipe : public eng::Behaviour {
public:
    static constexpr float WIPE_START_X = 272;  // clear of the view, to the right
    static constexpr float WIPE_COVER_X = 0;    // covering the view
    static constexpr float WIPE_END_X = -272;   // clear of the view, to the left
    static constexpr float WIPE_Z = 10;

    static inline eng::Ref<ScreenWipe> instance;
    static ScreenWipe* Instance() { return instance.Get(); }

    // Whether the cover is drawn; scene data may start it hidden.
    bool shown = true;

    void SetShown(bool value) { shown = value; }
    bool IsShown() const { return shown; }
    float X() const;
    void PlaceAt(float x);
    // Moves the cover left by distance, not past targetX; true once it stands at targetX.
    bool SlideToward(float targetX, float distance);

    void Awake() override;
};
