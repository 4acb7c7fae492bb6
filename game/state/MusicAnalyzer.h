#pragma once
// A developers' tool beside the music: appends each track's lengths to a text file, one line a
// track, "<full clip>\t<intro seconds>\t<full seconds>" (0 for a track without an intro), for
// setting up the loop points. Runs once at set-up, and only with the developer aids on.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class MusicAnalyzer : public eng::Behaviour {
public:
    // Clip names matched by index; an empty or missing intro means the track has none.
    std::vector<std::string> intros;
    std::vector<std::string> fullLoop;
    // Where the lines go; empty: "test.txt" in the game's data folder.
    std::string outputPath;

    void Awake() override;

    // The lines for the lists, each ending in a newline.
    std::string Lines() const;
    // Appends Lines() to the file; false (logged) when it cannot be written.
    bool AppendTo(const std::string& path) const;
    std::string OutputFile() const;
};
