/*
 * Tracks active listeners in order of activation and reports the newest, dropping each one on
 * deactivation, detaching or destruction so no dangling pointer stays behind.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace eng {
namespace {

std::vector<AudioListener*>& ActiveListeners() {
    static std::vector<AudioListener*> list;
    return list;
}

void Remove(AudioListener* l) {
    auto& v = ActiveListeners();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}

}  // namespace

GLANCE_COMPONENT(AudioListener, Component) {}

AudioListener::~AudioListener() { Remove(this); }

AudioListener* AudioListener::Active() {
    auto& v = ActiveListeners();
    return v.empty() ? nullptr : v.back();
}

void AudioListener::OnActiveChanged(bool active) {
    // Removing first keeps a listener in the list only once and moves a repeated activation to the
    // back.
    Remove(this);
    if (active) ActiveListeners().push_back(this);
}

void AudioListener::OnDetached() { Remove(this); }

}  // namespace eng
