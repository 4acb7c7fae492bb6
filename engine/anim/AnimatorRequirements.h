#pragma once
// What the game's code expects of the animation data: the states it plays, their lengths when
// code times itself by them, and the events it relies on. Code declares them next to where it
// plays them; a test runs Check over every declaration, so a renamed state or a lost event shows
// up as a failing test instead of a silent actor at run time.
//
//   static const bool waddlerAnims = eng::AnimatorRequirements::Declare(
//       "Waddler", {{"Waddler_Walk"}, {"Waddler_Die", 0.5f, {"Remove"}}}, {"Step"});
#include <string>
#include <utility>
#include <vector>

namespace eng {

class AnimatorRequirements {
public:
    struct State {
        // Not explicit, so declarations read {"Waddler_Walk", 0.4f, {"Step"}}.
        State(std::string stateName, float seconds = -1, std::vector<std::string> methods = {})  // NOLINT
            : name(std::move(stateName)), length(seconds), events(std::move(methods)) {}
        std::string name;
        float length = -1;                // seconds; below 0: any length
        std::vector<std::string> events;  // methods this state's events must call
    };
    struct Controller {
        std::string name;
        std::vector<State> states;
        std::vector<std::string> events;  // methods some state of the controller must call
    };

    // Adds to what the controller must hold; usable from static initialisers (returns true).
    static bool Declare(const std::string& controller, std::vector<State> states, std::vector<std::string> events = {});
    static const std::vector<Controller>& All();
    static void Clear();

    // Loads every declared controller through AnimationLibrary and lists each problem in one line:
    // a file that does not load, a missing state, a wrong length, a missing event, an event method
    // that no registered class has. Empty when all is well.
    static std::vector<std::string> Check();
    static std::vector<std::string> Check(const Controller& controller);

    // Lengths closer than this are equal (they are written as decimals in both places).
    static constexpr float LENGTH_TOLERANCE = 1e-4f;
};

}  // namespace eng
