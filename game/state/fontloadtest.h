#pragma once
// A developers' glyph viewer for the Chinese fonts: after the A key, shows the characters of a
// test text one at a time, three frames each, on its object's text mesh, then stops. The text
// is 103 simplified characters each followed by its traditional form, and a full-width "!".
// Runs only with the developer aids on.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class fontloadtest : public eng::Behaviour {
public:
    static const std::string FONTLOAD_TEXT;
    static constexpr int FONTLOAD_FRAMES_PER_GLYPH = 3;

    void Awake() override;

    // The glyph the viewer stands at (-1 before the A key), and whether it has run through.
    int position() const { return at; }
    bool finished() const { return done; }

private:
    eng::Routine Run();
    int at = -1;
    bool done = false;
};
