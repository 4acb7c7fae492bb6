/*
 * Keeps a row of heart nodes in step with a health count. SetMaxHP decides how many nodes take
 * part, and UpdateMeter then gives each of those its full or empty look.
 */
#include "game/ui/LifeMeter.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/LifeMeterNode.h"
#include "game/ui/SlideToPos.h"

GLANCE_COMPONENT(LifeMeter, eng::Behaviour) { r.Field("nodes", &LifeMeter::nodes).Field("maxHP", &LifeMeter::maxHP); }

void LifeMeter::SetMaxHP(int max) {
    // A negative max starts at 0 and switches off the whole row. Nodes below max stay as they are,
    // so a later, larger max brings none back.
    for (size_t i = max < 0 ? 0 : static_cast<size_t>(max); i < nodes.size(); ++i)
        if (nodes[i]) nodes[i]->gameObject()->SetActive(false);
    maxHP = max;
}

void LifeMeter::UpdateMeter(int count) {
    int used = std::min(maxHP, static_cast<int>(nodes.size()));
    for (int i = 0; i < used; ++i)
        if (nodes[i]) nodes[i]->SetValue(i < count ? LifeMeterNode::VALUE_FULL : LifeMeterNode::VALUE_EMPTY);
    // Has to follow the loop, which would overwrite the blink with the full look.
    if (count == 1 && !nodes.empty() && nodes[0]) nodes[0]->SetValue(LifeMeterNode::VALUE_BLINKING);
}

void LifeMeter::Hide() {
    // Asked at the level's set-up, possibly before the nodes took their own renderers.
    for (auto& n : nodes)
        if (n)
            if (auto* r = n->GetComponent<eng::SpriteRenderer>()) r->SetEnabled(false);
}

eng::Routine LifeMeter::GoToPos(eng::Vector3 dest) { return SlideToPos(transform(), dest); }
