/*
 * Owns the named targets in one process-wide table. A pointer handed out stays valid while other
 * names come and go, until Release erases its own entry.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <map>
#include <memory>

namespace eng {
namespace {
std::map<std::string, std::unique_ptr<RenderTexture>>& Table() {
    static std::map<std::string, std::unique_ptr<RenderTexture>> table;
    return table;
}
// One counter serves all targets, so a name released and made again gets a new version. It starts
// at 1 because 0 marks a target not yet sized.
uint64_t NextVersion() {
    static uint64_t v = 1;
    return v++;
}
}  // namespace

RenderTexture* RenderTexture::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

RenderTexture* RenderTexture::GetOrCreate(const std::string& name, int width, int height) {
    width = std::clamp(width, 1, RENDER_TEXTURE_MAX);
    height = std::clamp(height, 1, RENDER_TEXTURE_MAX);
    auto& slot = Table()[name];
    if (!slot) {
        slot = std::make_unique<RenderTexture>();
        slot->nameValue = name;
    }
    if (slot->ver == 0 || slot->w != width || slot->h != height) {
        slot->w = width;
        slot->h = height;
        slot->ver = NextVersion();
        slot->lastDrawnFrame = -1;
    }
    return slot.get();
}

void RenderTexture::Release(const std::string& name) { Table().erase(name); }

}  // namespace eng
