/*
 * Turns a grid of tile ids into collider shapes, then into collider components. ForLayer looks up
 * the tileset of each cell, maps the tile's own shapes through Placement, and treats a tile
 * without shapes as a full cell. Full cells are either emitted one by one or marked in a mask that
 * MergeRuns joins into larger boxes. AddTo is a separate step that needs only the finished shapes,
 * so ForLayer can run without a GameObject.
 */
#include "engine/data/TiledColliders.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/data/TileLayer.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace eng {
namespace {

// Maps a point of a tile's image (Tiled pixels, y down) into map space for one cell.
struct Placement {
    float left = 0, bottom = 0;  // the cell's bottom-left corner in Tiled pixels
    float w = 0, h = 0;          // the image size after the diagonal flip
    Vector2 offset;
    int flips = 0;

    // The diagonal swap must come first, because w and h are the sizes after it and the mirrors
    // use them. For a 16 by 16 image flipped in x, point (4, 2) becomes (12, 2). The arithmetic
    // stays in y-down pixels until the return, which turns y upward.
    Vector2 ToMap(Vector2 p) const {
        if (flips & TileLayer::TILE_FLIP_DIAGONAL) std::swap(p.x, p.y);
        if (flips & TileLayer::TILE_FLIP_X) p.x = w - p.x;
        if (flips & TileLayer::TILE_FLIP_Y) p.y = h - p.y;
        // Tiles bigger than a cell stand on the cell's bottom edge, as Tiled draws them.
        float px = left + offset.x + p.x;
        // With h 32 in a 16 pixel cell of row 0, bottom is 16 and the image starts at -16, one
        // cell above the grid.
        float py = bottom - h + offset.y + p.y;
        return {px, TiledMap::MAP_TOP_Y - py};
    }
};

// Takes any two opposite corners. Flips and the change to y up can swap which corner is lower, so
// the minimum and maximum are taken again to keep the size from going negative.
TiledColliders::Shape BoxShape(Vector2 a, Vector2 b) {
    TiledColliders::Shape s;
    s.kind = TiledShape::Kind::Box;
    Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    s.center = (lo + hi) * 0.5f;
    s.size = hi - lo;
    return s;
}

struct Run {
    int c0, c1, r0, r1;  // inclusive columns and rows
};

// Joins full cells into upright boxes: runs along each row, then equal runs of the rows below.
std::vector<Run> MergeRuns(const std::vector<char>& full, int width, int height) {
    // open holds the runs that reach the previous row, done those that can grow no further. A run
    // grows only when the next row has one with the same first and last column: rows 110, 110, 111
    // give a box of columns 0-1 over rows 0-1 and another of columns 0-2 on row 2.
    std::vector<Run> done, open;
    for (int r = 0; r < height; ++r) {
        std::vector<Run> next;
        for (int c = 0; c < width;) {
            if (!full[static_cast<size_t>(r) * width + c]) {
                ++c;
                continue;
            }
            int c1 = c;
            while (c1 + 1 < width && full[static_cast<size_t>(r) * width + c1 + 1]) ++c1;
            auto it = std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.c0 == c && o.c1 == c1; });
            if (it != open.end()) {
                Run grown = *it;
                grown.r1 = r;
                next.push_back(grown);
                // A continued run leaves open, so whatever remains after the row has ended above
                // it and is closed below.
                open.erase(it);
            } else {
                next.push_back({c, c1, r, r});
            }
            c = c1 + 1;
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Runs touching the last row have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());
    // Runs were collected in the order they closed. Sorting by top row, then left column gives one
    // definite order, as two runs starting in the same row cannot share a column.
    std::sort(done.begin(), done.end(),
              [](const Run& a, const Run& b) { return a.r0 != b.r0 ? a.r0 < b.r0 : a.c0 < b.c0; });
    return done;
}

}  // namespace

std::vector<TiledColliders::Shape> TiledColliders::ForLayer(const Grid& grid, bool mergeBoxes) {
    std::vector<Shape> out, merged;
    std::vector<char> full(static_cast<size_t>(grid.width) * grid.height, 0);
    const float tw = static_cast<float>(grid.tileWidth), th = static_cast<float>(grid.tileHeight);
    for (int r = 0; r < grid.height; ++r) {
        for (int c = 0; c < grid.width; ++c) {
            size_t i = static_cast<size_t>(r) * grid.width + c;
            int gid = i < grid.tiles->size() ? (*grid.tiles)[i] : 0;
            if (gid == 0) continue;
            int localId = 0;
            const TiledTileset* ts = TileLayer::FindTileset(*grid.tilesets, gid, &localId);
            if (!ts) continue;  // checked while preparing
            Vector2 cellLo{c * tw, TiledMap::MAP_TOP_Y - (r + 1) * th},
                cellHi{(c + 1) * tw, TiledMap::MAP_TOP_Y - r * th};
            const TiledTile* tile = ts->Tile(localId);
            std::vector<Shape> cellShapes;
            // A tile without shapes fills its cell, whatever the image size or offset of its
            // tileset.
            bool isFull = !tile || tile->shapes.empty();
            if (!isFull) {
                Placement at;
                at.flips = i < grid.flips->size() ? (*grid.flips)[i] : 0;
                bool diagonal = at.flips & TileLayer::TILE_FLIP_DIAGONAL;
                // The diagonal flip swaps x and y, so a 16 by 32 image occupies 32 by 16 here.
                at.w = static_cast<float>(diagonal ? ts->tileHeight : ts->tileWidth);
                at.h = static_cast<float>(diagonal ? ts->tileWidth : ts->tileHeight);
                at.left = c * tw;
                at.bottom = (r + 1) * th;
                at.offset = ts->tileOffset;
                for (const TiledShape& s : tile->shapes) {
                    Shape m;
                    switch (s.kind) {
                        case TiledShape::Kind::Box:
                            // Flips only mirror or swap axes, so a box stays upright and two
                            // mapped corners describe it fully; a circle likewise keeps its
                            // radius.
                            m = BoxShape(at.ToMap(s.min), at.ToMap(s.max));
                            break;
                        case TiledShape::Kind::Polygon:
                            m.kind = TiledShape::Kind::Polygon;
                            for (Vector2 p : s.points) m.points.push_back(at.ToMap(p));
                            break;
                        case TiledShape::Kind::Circle:
                            m.kind = TiledShape::Kind::Circle;
                            m.center = at.ToMap(s.center);
                            m.radius = s.radius;
                            break;
                    }
                    cellShapes.push_back(std::move(m));
                }
                // A single box covering the whole cell is as good as the implicit full tile.
                if (cellShapes.size() == 1 && cellShapes[0].kind == TiledShape::Kind::Box) {
                    const Shape& b = cellShapes[0];
                    Vector2 lo = b.center - b.size * 0.5f, hi = b.center + b.size * 0.5f;
                    // The comparison is exact: a box that differs at all from the cell keeps its
                    // own shape and is left out of merging.
                    isFull = lo.x == cellLo.x && lo.y == cellLo.y && hi.x == cellHi.x && hi.y == cellHi.y;
                }
            }
            if (isFull && mergeBoxes) {
                // Only marked here; the box itself is made from the mask after the whole grid has
                // been read.
                full[i] = 1;
            } else if (isFull) {
                out.push_back(BoxShape(cellLo, cellHi));
            } else {
                for (Shape& s : cellShapes) out.push_back(std::move(s));
            }
        }
    }
    if (!mergeBoxes) return out;
    const float top = TiledMap::MAP_TOP_Y;
    // Rows r0 to r1 span from the top edge of r0 down to the top edge of r1 + 1: with 16 pixel
    // tiles, rows 0-1 reach from top to top - 32. Merged boxes come before the other shapes in the
    // result.
    for (const Run& run : MergeRuns(full, grid.width, grid.height))
        merged.push_back(BoxShape({run.c0 * tw, top - (run.r1 + 1) * th}, {(run.c1 + 1) * tw, top - run.r0 * th}));
    merged.insert(merged.end(), std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
    return merged;
}

void TiledColliders::AddTo(GameObject* holder, const std::vector<Shape>& shapes) {
    for (const Shape& s : shapes) {
        switch (s.kind) {
            case TiledShape::Kind::Box: {
                auto* box = holder->AddComponent<BoxCollider2D>();
                box->SetSize(s.size);
                box->SetOffset(s.center);
                break;
            }
            case TiledShape::Kind::Polygon:
                holder->AddComponent<PolygonCollider2D>()->SetPoints(s.points);
                break;
            case TiledShape::Kind::Circle: {
                auto* circle = holder->AddComponent<CircleCollider2D>();
                circle->SetRadius(s.radius);
                circle->SetOffset(s.center);
                break;
            }
        }
    }
}

}  // namespace eng
