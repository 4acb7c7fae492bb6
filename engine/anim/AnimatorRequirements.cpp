/*
 * Holds one program-wide list of what code expects from animator controllers and compares it with
 * the loaded data. Declare merges expectations by controller name, and Check() runs the
 * single-controller Check on each entry and joins the results. Declarations have to be made before
 * Check() to count, and nothing locks the list.
 */
#include "engine/anim/AnimatorRequirements.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {
namespace {

// Built on first use: declarations run during static initialisation in any order.
std::vector<AnimatorRequirements::Controller>& Declarations() {
    static std::vector<AnimatorRequirements::Controller> all;
    return all;
}

// Asks whether any class at all has the method, not whether the animated object carries that
// class.
bool AnyClassHasMethod(const std::string& method) {
    for (const ClassInfo* c : ComponentRegistry::All())
        if (c->methods.count(method)) return true;
    return false;
}

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

bool AnimatorRequirements::Declare(const std::string& controller, std::vector<State> states,
                                   std::vector<std::string> events) {
    auto& all = Declarations();
    Controller* entry = nullptr;
    for (Controller& c : all)
        if (c.name == controller) entry = &c;
    if (!entry) {
        all.push_back({controller, {}, {}});
        // Taken after the push, since growing the vector can move its elements.
        entry = &all.back();
    }
    // Appends without looking for duplicates, so a state declared twice is checked and reported
    // twice.
    for (State& s : states) entry->states.push_back(std::move(s));
    for (std::string& e : events) entry->events.push_back(std::move(e));
    return true;
}

// Refers to the live list: a later Declare or Clear changes it and can invalidate references to
// its elements.
const std::vector<AnimatorRequirements::Controller>& AnimatorRequirements::All() { return Declarations(); }

void AnimatorRequirements::Clear() { Declarations().clear(); }

std::vector<std::string> AnimatorRequirements::Check(const Controller& want) {
    std::vector<std::string> problems;
    std::string error;
    auto ctrl = AnimationLibrary::Get(want.name, &error);
    if (!ctrl) {
        // With no data to compare, the load error is the only problem listed.
        problems.push_back(error);
        return problems;
    }
    const std::string& file = ctrl->file;
    for (const State& s : want.states) {
        int index = ctrl->FindState(s.name);
        if (index < 0) {
            problems.push_back(file + ": missing state " + s.name);
            // A missing state gives one line; its length and events are not looked at.
            continue;
        }
        const AnimationClip& clip = ctrl->states[static_cast<size_t>(index)].clip;
        // With 0.5 declared, a clip of 0.52 s is reported, while 0.50005 s passes. A negative
        // declared length skips the test.
        if (s.length >= 0 && std::fabs(clip.length - s.length) > LENGTH_TOLERANCE)
            problems.push_back(file + ": state " + s.name + " lasts " + Number(clip.length) + " s, the code expects " +
                               Number(s.length) + " s");
        for (const std::string& e : s.events)
            if (!clip.HasEvent(e)) problems.push_back(file + ": state " + s.name + " has no event " + e);
    }
    for (const std::string& e : want.events) {
        bool found = false;
        for (const auto& st : ctrl->states) found = found || st.clip.HasEvent(e);
        if (!found) problems.push_back(file + ": no state has an event " + e);
    }
    // Works the other way round, from the data to the code, so it also covers events nobody
    // declared. The set limits each unknown method to one line per controller, naming the first
    // state that calls it.
    std::set<std::string> reported;
    for (const auto& st : ctrl->states)
        for (const auto& ev : st.clip.events)
            if (!AnyClassHasMethod(ev.method) && reported.insert(ev.method).second)
                problems.push_back(file + ": state " + st.name + " calls " + ev.method +
                                   ", which no registered class has");
    return problems;
}

std::vector<std::string> AnimatorRequirements::Check() {
    std::vector<std::string> problems;
    for (const Controller& c : Declarations()) {
        std::vector<std::string> more = Check(c);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

}  // namespace eng
