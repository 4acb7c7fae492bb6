#pragma once
// Whether the developers' aids run: the game state's development keys, the uncapped time step
// and the music, font and text tools. Off unless the game is started with --dev.
class DevMode {
public:
    static bool On() { return enabled; }
    static void Set(bool on);

private:
    static inline bool enabled = false;
};
