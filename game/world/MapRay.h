#pragma once
// What a grid ray along one axis ran into: the tile code that stopped it and how far from the
// ray's origin the near edge of that tile lies.

struct MapRay {
    int contents = 0;
    float distance = 0;

    MapRay() = default;
    MapRay(int cont, float dist) : contents(cont), distance(dist) {}
};
