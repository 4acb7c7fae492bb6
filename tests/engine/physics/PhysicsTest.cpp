/*
 * Checks collider shapes and the point, overlap and ray queries of Physics2D in a small live
 * world. A test builds objects with the fixture's helpers, queries the world through static calls
 * and compares the names of what was found, with "-" for nothing. Queries must reflect the current
 * transforms, layers, sizes and enabled flags, so most changes are followed by a query with no
 * frame in between. Where several colliders match equally well, the earliest created wins, which
 * makes the order of creation in a test part of what it checks. Loops that build new objects per
 * case destroy them at the end, since leftovers would answer the next case's queries.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

// Ordered comparisons with NaN are false, so a check such as "radius < 0" lets it through. The
// tests for bad input use it for that reason.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A miss becomes "-", so hits and misses can be compared as text and a failure prints which
// collider answered.
std::string NameOf(const Collider2D* c) { return c ? c->name() : "-"; }

// Keeps the order of the list, so comparing the result checks both membership and order. An empty
// list gives an empty string, not "-".
std::string Names(const std::vector<Collider2D*>& list) {
    std::string out;
    for (const Collider2D* c : list) out += (out.empty() ? "" : ",") + NameOf(c);
    return out;
}

}  // namespace

// The helpers are public because the table in LiveChangesAreSeenByTheNextQuery calls them through
// a Physics reference from inside a test class. Protected members could not be reached that way.
class Physics : public WorldTest {
public:
    // The parents passed in by this file stand unturned and unscaled at the origin when their
    // children are made, so a child's world and local positions agree at first.
    GameObject* Object(const std::string& name, Vector2 at, int layer = 0, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->layer = layer;
        go->transform()->SetPosition({at.x, at.y, 0});
        return go;
    }
    // The size is set after the collider has joined its object, so this already relies on changes
    // to a live collider being picked up. The collider belongs to its object and goes when that is
    // destroyed.
    BoxCollider2D* Box(const std::string& name, Vector2 center, Vector2 size, int layer = 0) {
        auto* box = Object(name, center, layer)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    CircleCollider2D* Circle(const std::string& name, Vector2 center, float radius, int layer = 0) {
        auto* circle = Object(name, center, layer)->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    // Points are relative to the object's position. A point list that forms no valid shape still
    // returns a collider, but one without pieces that no query finds.
    PolygonCollider2D* Polygon(const std::string& name, Vector2 at, std::vector<Vector2> points, int layer = 0) {
        auto* poly = Object(name, at, layer)->AddComponent<PolygonCollider2D>();
        poly->SetPoints(std::move(points));
        return poly;
    }
    // The default mask leaves out layer 2, so a collider there reads as "-" unless a mask is
    // passed.
    static std::string At(Vector2 p, int mask = Physics2D::DefaultRaycastLayers) {
        return NameOf(Physics2D::OverlapPoint(p, mask));
    }
};

// --- layers and masks ---------------------------------------------------------------------------

TEST(LayerMaskTest, NamesAndMasksMatchTheGameLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("TestCollision"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Objects"), 10);
    // Unknown and empty names give -1. That must not be used as a shift count, so GetMask has to
    // leave such names out.
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "TestCollision");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Layer n is bit n: layer 8 is 256, layer 10 is 1024 and the two together are 1280. The
    // unknown name in the third line adds no bit.
    EXPECT_EQ(LayerMask::GetMask("TestCollision"), 256);
    EXPECT_EQ(LayerMask::GetMask("TestCollision", "Objects"), 1280);
    EXPECT_EQ(LayerMask::GetMask("Objects", "NoSuchLayer"), 1024);
    // Layer 2 is the one bit missing from the default mask: it reads as 0, and putting it back
    // gives -1, which has all bits set.
    EXPECT_EQ(Physics2D::DefaultRaycastLayers & (1 << 2), 0);
    EXPECT_EQ(Physics2D::DefaultRaycastLayers | (1 << 2), -1);
}

TEST_F(Physics, MasksSelectLayers) {
    // One collider per layer, side by side.
    const std::array<int, 5> layers = {2, 8, 9, 10, 11};
    // The boxes stand 20 apart and are 4 wide, so a query at one centre cannot reach a neighbour.
    for (size_t i = 0; i < layers.size(); ++i)
        Box("L" + std::to_string(layers[i]), {20.0f * static_cast<float>(i), 0}, {4, 4}, layers[i]);
    struct Case {
        int mask;
        std::string seen;  // names found, left to right
    } cases[] = {
        {256, "L8"},
        {1280, "L8,L10"},
        {512, "L9"},
        {1024, "L10"},
        {2048, "L11"},
        {Physics2D::DefaultRaycastLayers, "L8,L9,L10,L11"},
        {Physics2D::AllLayers, "L2,L8,L9,L10,L11"},
        {0, ""},
    };
    for (const Case& c : cases) {
        // Each mask is tried at all five centres, and the names found are joined from left to
        // right. A mask of 0 selects nothing.
        std::string seen;
        for (size_t i = 0; i < layers.size(); ++i) {
            Vector2 p{20.0f * static_cast<float>(i), 0};
            if (Collider2D* hit = Physics2D::OverlapPoint(p, c.mask)) seen += (seen.empty() ? "" : ",") + hit->name();
            // Rays and overlaps filter the same way.
            EXPECT_EQ(static_cast<bool>(Physics2D::Raycast(p + Vector2{0, 10}, {0, -1}, 20, c.mask)),
                      Physics2D::OverlapPoint(p, c.mask) != nullptr);
            // The circle's centre is 1 above the box's top edge at y 2, and its radius of 1.5
            // reaches inside. The ray above starts at y 10 and is 20 long, so it crosses the whole
            // box.
            EXPECT_EQ(Physics2D::OverlapCircle(p + Vector2{0, 3}, 1.5f, c.mask), Physics2D::OverlapPoint(p, c.mask));
        }
        EXPECT_EQ(seen, c.seen) << "mask " << c.mask;
    }
}

TEST_F(Physics, LayerIsReadAtQueryTime) {
    Box("Wall", {0, 0}, {4, 4}, 8);
    EXPECT_EQ(At({0, 0}, 256), "Wall");
    GameObject* wall = GameObject::Find("Wall");
    // The layer is a plain field, so assigning it tells the physics nothing. Queries have to read
    // it when they run; a copy kept with the collider would still answer to mask 256.
    wall->layer = 11;  // the way a trapped collider is moved out of the ball's reach
    EXPECT_EQ(At({0, 0}, 256), "-");
    EXPECT_EQ(At({0, 0}, 2048), "Wall");
}

// --- points on boundaries and the tile grid's probes --------------------------------------------

TEST_F(Physics, PointsOnEdgesCountAsInside) {
    Box("Box", {0, 0}, {16, 16});
    Circle("Round", {100, 0}, 5);
    Polygon("Slope", {200, 0}, {{-8, -8}, {8, -8}, {8, 8}});
    // The slope is solid below its diagonal y = x. Local (0, 0) and (4, 4) lie on the diagonal and
    // count as inside, while (-1, 0) and (0, 0.01) lie above it and do not.
    struct Case {
        Vector2 p;
        const char* expect;
    } cases[] = {
        {{8, 0}, "Box"},     {{8, 8}, "Box"},      {{-8, -8}, "Box"},          {{8.01f, 0}, "-"},   {{0, -8.01f}, "-"},
        {{105, 0}, "Round"}, {{100, -5}, "Round"}, {{105.01f, 0}, "-"},        {{200, 0}, "Slope"}, {{204, 4}, "Slope"},
        {{199, 0}, "-"},     {{208, -8}, "Slope"}, {{192.0f, -8.0f}, "Slope"}, {{200, 0.01f}, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.p), c.expect) << c.p.x << "," << c.p.y;

    // Far from the origin and turned, edge points are off the exact edge by rounding alone.
    GameObject* turned = Object("Turned", {3001.3f, 97.7f});
    // Near x = 3001 neighbouring floats are about 0.00024 apart, so a computed edge point may land
    // slightly outside. The point test needs a tolerance above that error and well below the 0.01
    // tried next.
    turned->transform()->SetLocalRotation(30);
    turned->AddComponent<BoxCollider2D>()->SetSize({16, 16});
    const Vector3 right = turned->transform()->right(), up = turned->transform()->up();
    for (int i = -4; i <= 4; ++i) {
        float along = 2.0f * static_cast<float>(i);
        Vector3 centre = turned->transform()->position();
        // Takes one point on the right side and one on the bottom side; `along` runs from -8 to 8,
        // so the corners are included.
        for (Vector3 edge : {centre + right * 8.0f + up * along, centre - up * 8.0f + right * along}) {
            EXPECT_EQ(At(edge), "Turned") << edge.x << "," << edge.y;
            // The step of 0.01 leads away from the centre. Even at a corner, where it runs at 45
            // degrees to the sides, it clears each of them by about 0.007.
            EXPECT_EQ(At(edge + (edge - centre).normalized() * 0.01f), "-") << edge.x << "," << edge.y;
        }
    }
}

// The grid classifies a tile by probing its centre and one unit left, up, right and down.
TEST_F(Physics, SlopeTilesAnswerTheGridProbes) {
    // Tile (150, 5), far from the origin so rounding shows: centre (2408, 88).
    const Vector2 centre{16 * 150 + 8, 168 - 16 * 5};
    // Each half tile is named after the corner it fills. Its long side passes through the tile's
    // centre, so the centre still counts as solid and two of the four probes, one unit away, fall
    // in the empty half.
    const std::vector<Vector2> lowerRight = {{-8, -8}, {8, -8}, {8, 8}};
    const std::vector<Vector2> lowerLeft = {{-8, -8}, {8, -8}, {-8, 8}};
    const std::vector<Vector2> upperRight = {{8, -8}, {8, 8}, {-8, 8}};
    const std::vector<Vector2> upperLeft = {{-8, -8}, {8, 8}, {-8, 8}};
    // Listing the corners backwards turns the winding round without changing the shape, so the
    // answers must stay the same.
    auto reversed = [](std::vector<Vector2> v) { return std::vector<Vector2>(v.rbegin(), v.rend()); };
    struct Case {
        const char* label;
        std::vector<Vector2> points;
        Vector2 scale;
        float rotation;
        const char* empty;  // which of L, U, R, D find nothing
    } cases[] = {
        {"lower right", lowerRight, {1, 1}, 0, "LU"},
        {"lower left", lowerLeft, {1, 1}, 0, "UR"},
        {"upper right", upperRight, {1, 1}, 0, "LD"},
        {"upper left", upperLeft, {1, 1}, 0, "RD"},
        {"clockwise lower right", reversed(lowerRight), {1, 1}, 0, "LU"},
        {"mirrored lower left", lowerLeft, {-1, 1}, 0, "LU"},
        {"flipped lower right", lowerRight, {1, -1}, 0, "LD"},
        {"turned lower left", lowerLeft, {1, 1}, 90, "LU"},
        {"full", {{-8, -8}, {8, -8}, {8, 8}, {-8, 8}}, {1, 1}, 0, ""},
    };
    for (const Case& c : cases) {
        GameObject* layer = Object("Foreground", {0, 0});
        layer->tag = "Foreground";
        // Layer 8 is what mask 256 below selects. The tag sits on the parent, and the test reaches
        // it from the collider that was hit.
        GameObject* tile = Object("Tile", centre, 8, layer->transform());
        tile->transform()->SetLocalScale({c.scale.x, c.scale.y, 1});
        // Scale and rotation turn one half into another. Lower left turned by 90 degrees sends
        // (-8, 8) to (-8, -8) and (8, -8) to (8, 8), which is lower right, hence the empty probes
        // L and U.
        tile->transform()->SetLocalRotation(c.rotation);
        tile->AddComponent<PolygonCollider2D>()->SetPoints(c.points);

        Collider2D* atCentre = Physics2D::OverlapPoint(centre, 256);
        ASSERT_NE(atCentre, nullptr) << c.label;
        EXPECT_EQ(atCentre->transform()->parent()->gameObject()->tag, "Foreground");
        std::string empty;
        const std::pair<char, Vector2> probes[] = {{'L', {-1, 0}}, {'U', {0, 1}}, {'R', {1, 0}}, {'D', {0, -1}}};
        for (auto [letter, step] : probes)
            if (!Physics2D::OverlapPoint(centre + step)) empty += letter;
        EXPECT_EQ(empty, c.empty) << c.label;
        // Destroying the parent takes the tile with it at once; the next case puts its own tile at
        // the same centre.
        GameObject::Destroy(layer);
    }
}

// --- "first" and buffers -----------------------------------------------------------------------

TEST_F(Physics, FirstIsTheEarliestCreatedWhateverTheTreeDoes) {
    std::vector<BoxCollider2D*> boxes;
    // Twelve equal boxes in one place match any query there equally well, so nothing but creation
    // order can decide.
    for (int i = 0; i < 12; ++i) boxes.push_back(Box("B" + std::to_string(i), {0, 0}, {10, 10}));
    // Send them through the tree and back in a scrambled order, so its internal order no longer
    // follows creation. The tree catches up at each query, so each move gets one.
    const int scrambled[] = {7, 2, 10, 0, 5, 11, 3, 8, 1, 9, 4, 6};
    for (int round = 1; round <= 3; ++round) {
        for (int i : scrambled) {
            // The index is at least 0 and the round at least 1, so x is 100 or more, far from the
            // 10-unit boxes left at the origin.
            boxes[static_cast<size_t>(i)]->transform()->SetPosition(
                {static_cast<float>(100 * (i + round)), static_cast<float>(-50 * i), 0});
            // The query matters as much as its answer, because it makes the tree take in this
            // single move before the next one.
            EXPECT_NE(At({0, 0}), "B" + std::to_string(i));
        }
        for (int i : scrambled) {
            boxes[static_cast<size_t>(i)]->transform()->SetPosition({0, 0, 0});
            EXPECT_NE(At({0, 0}), "-");
        }
    }
    // Peels the boxes off in creation order: when k is reached, B0 to B(k-1) are disabled, so four
    // kinds of query must agree on Bk.
    for (size_t k = 0; k < boxes.size(); ++k) {
        const std::string expect = "B" + std::to_string(k);
        EXPECT_EQ(At({0, 0}), expect);
        EXPECT_EQ(NameOf(Physics2D::OverlapCircle({3, 3}, 1)), expect);
        EXPECT_EQ(NameOf(Physics2D::OverlapBox({0, 0}, {2, 2}, 30)), expect);
        EXPECT_EQ(NameOf(Physics2D::Raycast({-20, 0}, {1, 0}).collider), expect);
        boxes[k]->SetEnabled(false);
    }
    // Enabling a box again does not make it newer. B0 comes first again although it was switched
    // off and on like the rest.
    for (BoxCollider2D* b : boxes) b->SetEnabled(true);
    EXPECT_EQ(At({0, 0}), "B0");
    EXPECT_EQ(NameOf(Physics2D::OverlapArea({-1, -1}, {1, 1})), "B0");
    boxes[0]->SetEnabled(false);
    EXPECT_EQ(At({0, 0}), "B1");
    GameObject::Destroy(boxes[1]->gameObject());
    EXPECT_EQ(At({0, 0}), "B2");
    // A copy is created later than every original.
    GameObject* copy = GameObject::Instantiate(boxes[11]->gameObject(), Vector3{50, 50, 0});
    // Created after the copy and in the same place, so the copy must win there. At the origin the
    // copy is absent and B2 is still first.
    Box("Later", {50, 50}, {2, 2});
    EXPECT_EQ(At({50, 50}), copy->name);
    EXPECT_EQ(At({0, 0}), "B2");
}

TEST_F(Physics, AllFormsListInCreationOrderAndRespectTheBufferSize) {
    // Five equal circles on one spot leave creation order as the only thing that can arrange the
    // lists.
    for (const char* name : {"A", "B", "C", "D", "E"}) Circle(name, {0, 0}, 4);
    Circle("Far", {50, 0}, 4);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 1})), "A,B,C,D,E");
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({6, 0}, 3)), "A,B,C,D,E");
    // The box is 200 wide and reaches x = 100, so it also covers "Far", which was created last and
    // is listed last.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {200, 2}, 0)), "A,B,C,D,E,Far");
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({-1, -1}, {1, 1})), "A,B,C,D,E");

    // The count returned is the smaller of the matches and the capacity. Room for 3 keeps the
    // three earliest of five, and room for 8 still returns 5.
    struct Case {
        size_t capacity;
        int expectCount;
        const char* expectNames;
    } cases[] = {{0, 0, ""}, {3, 3, "A,B,C"}, {5, 5, "A,B,C,D,E"}, {8, 5, "A,B,C,D,E"}};
    for (const Case& c : cases) {
        std::vector<Collider2D*> buffer(c.capacity + 1, nullptr);  // one guard slot past the end
        // The view ends before the guard slot, so a query that ignored the span's size would
        // overwrite that slot. With capacity 0 the view is empty and nothing may be written.
        std::span<Collider2D*> view(buffer.data(), c.capacity);
        struct Query {
            const char* label;
            std::function<int()> run;
        } queries[] = {
            {"point",
             [&] {
                 return Physics2D::OverlapPointNonAlloc({0, 0}, view);
             }},
            {"circle",
             [&] {
                 return Physics2D::OverlapCircleNonAlloc({0, 0}, 1, view);
             }},
            {"box",
             [&] {
                 return Physics2D::OverlapBoxNonAlloc({0, 0}, {1, 1}, 45, view);
             }},
            {"area",
             [&] {
                 return Physics2D::OverlapAreaNonAlloc({-1, -1}, {1, 1}, view);
             }},
        };
        // The queries share one buffer, which is cleared before each run so that names left by the
        // previous query cannot pass as results.
        for (const Query& q : queries) {
            std::fill(buffer.begin(), buffer.end(), nullptr);
            int n = q.run();
            EXPECT_EQ(n, c.expectCount) << q.label << " capacity " << c.capacity;
            EXPECT_EQ(Names({buffer.begin(), buffer.begin() + n}), c.expectNames) << q.label;
            EXPECT_EQ(buffer[c.capacity], nullptr) << q.label << " wrote past the buffer";
        }
    }
}

// --- rays --------------------------------------------------------------------------------------

TEST_F(Physics, RaysReportTheNearestSurface) {
    Box("Box", {0, 0}, {16, 16});
    Polygon("Slope", {100, 0}, {{-8, -8}, {8, -8}, {8, 8}});
    // The slope rises at 45 degrees, so both parts of its unit normal have the size sqrt(0.5).
    const float h = std::sqrt(0.5f);
    // Distance is in world units whatever the length of `dir`: (0, -3) from y 20 reaches the top
    // at y 8 after 12. A start inside gives distance 0, the start as the point and the reversed
    // unit direction as the normal, so (3, 4) yields (-0.6, -0.8). On the slope, x 96 is local -4,
    // where the diagonal is at y -4, so a ray from y 30 travels 34.
    struct Case {
        const char* label;
        Vector2 origin, dir;
        float distance;
        const char* expect;
        Vector2 point, normal;
        float hitDistance;
    } cases[] = {
        {"from the left", {-20, 0}, {1, 0}, Mathf::Infinity, "Box", {-8, 0}, {-1, 0}, 12},
        {"from above, long direction", {0, 20}, {0, -3}, Mathf::Infinity, "Box", {0, 8}, {0, 1}, 12},
        {"exactly long enough", {-20, 0}, {1, 0}, 12, "Box", {-8, 0}, {-1, 0}, 12},
        {"too short", {0, 20}, {0, -1}, 11.9f, "-", {}, {}, 0},
        {"grazing the top edge", {-20, 8}, {1, 0}, 50, "Box", {-8, 8}, {-1, 0}, 12},
        {"passing above", {-20, 8.5f}, {1, 0}, 50, "-", {}, {}, 0},
        {"starting inside", {2, 3}, {1, 0}, 50, "Box", {2, 3}, {-1, 0}, 0},
        {"starting on the edge, leaving", {8, 0}, {1, 0}, 50, "Box", {8, 0}, {-1, 0}, 0},
        {"starting inside, slanted", {0, 0}, {3, 4}, 50, "Box", {0, 0}, {-0.6f, -0.8f}, 0},
        {"onto the slope", {96, 30}, {0, -1}, Mathf::Infinity, "Slope", {96, -4}, {-h, h}, 34},
        {"under the slope", {100, -30}, {0, 1}, Mathf::Infinity, "Slope", {100, -8}, {0, -1}, 22},
        {"away from everything", {-20, 0}, {-1, 0}, Mathf::Infinity, "-", {}, {}, 0},
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.distance);
        EXPECT_EQ(NameOf(hit.collider), c.expect) << c.label;
        EXPECT_EQ(static_cast<bool>(hit), hit.collider != nullptr);
        // After a miss there is no surface to compare, so the remaining fields are not looked at.
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4) << c.label;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4) << c.label;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4) << c.label;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5) << c.label;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5) << c.label;
        // The fraction is distance over ray length, 12 / 50 = 0.24 for the grazing ray. An
        // infinite ray has no useful fraction and is left out.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-5) << c.label;
        }
    }
}

TEST_F(Physics, RayTiesGoToTheEarliestCollider) {
    // Same front face; which one is nearer in the tree must not matter.
    for (bool bigFirst : {true, false}) {
        GameObject* root = Object("Root", {0, 0});
        auto make = [&](const char* name, Vector2 size) {
            // The centre is moved right by half the width, so both boxes have their front face at
            // x = 10: the wide one is centred on 20, the narrow one on 12.
            GameObject* go = Object(name, {10 + size.x / 2, 0}, 0, root->transform());
            go->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        if (bigFirst) {
            make("Big", {20, 20});
            make("Small", {4, 4});
        } else {
            make("Small", {4, 4});
            make("Big", {20, 20});
        }
        // Long and short rays gather their candidates differently.
        for (float length : {Mathf::Infinity, 20.0f}) {
            // Both boxes are hit at distance 10, so the one made first must win for either ray
            // length and in either order of creation.
            RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, length);
            EXPECT_EQ(NameOf(hit.collider), bigFirst ? "Big" : "Small") << length;
            EXPECT_FLOAT_EQ(hit.distance, 10);
        }
        // Both contain the start point: the earliest wins there too.
        EXPECT_EQ(NameOf(Physics2D::Raycast({11, 0}, {1, 0}).collider), bigFirst ? "Big" : "Small");
        // Clears both boxes, so that the next order, and the two boxes after the loop, start from
        // an empty line.
        GameObject::Destroy(root);
    }
    // A nearer collider beats an earlier one.
    Box("EarlyFar", {30, 0}, {4, 4});
    // The front faces are at 18 and 28. Distance is compared first, and creation order settles
    // only ties.
    Box("LateNear", {20, 0}, {4, 4});
    EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "LateNear");
}

TEST_F(Physics, RaycastAllListsEachColliderNearestFirst) {
    Box("Far", {40, 0}, {4, 4});
    Box("Near", {20, 0}, {4, 4});
    Box("Behind", {-20, 0}, {4, 4});
    Box("Start", {0, 0}, {2, 2});
    // "Start" contains the origin and so comes first at distance 0; "Near" follows at 20 - 2 = 18.
    // "Behind" lies against the ray's direction and is missing.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(NameOf(hits[0].collider), "Start");
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_EQ(NameOf(hits[1].collider), "Near");
    EXPECT_FLOAT_EQ(hits[1].distance, 18);
    EXPECT_EQ(NameOf(hits[2].collider), "Far");
    std::array<RaycastHit2D, 2> buffer;
    // The buffer holds two, and these must be the two nearest hits. "Far" is also within 100 units
    // but has to give way, although it was created first.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, buffer, 100), 2);
    EXPECT_EQ(NameOf(buffer[1].collider), "Near");
    // With length 10 the ray stops before "Near" at 18, leaving only the box around the start.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, buffer, 10), 1);
}

// --- overlaps ----------------------------------------------------------------------------------

TEST_F(Physics, OverlapShapesTouchingCount) {
    Box("Box", {0, 0}, {16, 16});
    Circle("Round", {100, 0}, 4);
    Polygon("Slope", {200, 0}, {{-8, -8}, {8, -8}, {8, 8}});
    // Queries are stored as functions, so they run in the loop below, once the three shapes exist,
    // and a failure can be tied to its label.
    struct Case {
        const char* label;
        std::function<Collider2D*()> query;
        const char* expect;
    } cases[] = {
        {"circle touching a box edge",
         [] {
             return Physics2D::OverlapCircle({11, 0}, 3);
         },
         "Box"},
        {"circle short of a box edge",
         [] {
             return Physics2D::OverlapCircle({11.01f, 0}, 3);
         },
         "-"},
        {"circle off a box corner",
         [] {
             // The corner (8, 8) is 3 * sqrt(2), about 4.24, from the centre, beyond the radius of
             // 3. The bounding boxes do touch, so testing those alone would report a hit.
             return Physics2D::OverlapCircle({11, 11}, 3);
         },
         "-"},
        {"circle reaching a box corner",
         [] {
             // From (10, 10) the corner is about 2.83 away, just within 2.9.
             return Physics2D::OverlapCircle({10, 10}, 2.9f);
         },
         "Box"},
        {"circle inside a box",
         [] {
             return Physics2D::OverlapCircle({0, 0}, 1);
         },
         "Box"},
        {"circles touching",
         [] {
             return Physics2D::OverlapCircle({107, 0}, 3);
         },
         "Round"},
        {"circles apart",
         [] {
             return Physics2D::OverlapCircle({107.01f, 0}, 3);
         },
         "-"},
        {"circle above the slope",
         [] {
             // The centre is local (-4, 0), which is 4 / sqrt(2), about 2.83, from the diagonal. A
             // radius of 2.8 falls short, and the 2.9 of the next case reaches it.
             return Physics2D::OverlapCircle({196, 0}, 2.8f);
         },
         "-"},
        {"circle on the slope",
         [] {
             return Physics2D::OverlapCircle({196, 0}, 2.9f);
         },
         "Slope"},
        {"zero circle on the diagonal",
         [] {
             return Physics2D::OverlapCircle({200, 0}, 0);
         },
         "Slope"},
        {"box touching a box",
         [] {
             return Physics2D::OverlapBox({10, 0}, {4, 4}, 0);
         },
         "Box"},
        {"diamond short of a box",
         [] {
             // Turned by 45 degrees, a 4 by 4 box reaches 2.83 to each side. From 11.5 that ends
             // at 8.67, short of the edge at 8; from 10.5 in the next case it ends at 7.67.
             return Physics2D::OverlapBox({11.5f, 0}, {4, 4}, 45);
         },
         "-"},
        {"diamond reaching a box",
         [] {
             return Physics2D::OverlapBox({10.5f, 0}, {4, 4}, 45);
         },
         "Box"},
        {"box against a circle",
         [] {
             // The box's lower edge is at y 4, exactly the top of the circle, so touching counts
             // here as well.
             return Physics2D::OverlapBox({100, 6}, {2, 4}, 0);
         },
         "Round"},
        {"box above the slope",
         [] {
             // The box lies within the slope's bounding box but above its diagonal, so the slanted
             // side itself has to be tested.
             return Physics2D::OverlapBox({196, 6}, {2, 2}, 0);
         },
         "-"},
        {"area in either corner order",
         [] {
             // The first corner is the upper right one here; the two corners have to be put in
             // order before the test.
             return Physics2D::OverlapArea({9, 9}, {7, 7});
         },
         "Box"},
        {"area between",
         [] {
             return Physics2D::OverlapArea({20, -5}, {90, 5});
         },
         "-"},
        {"zero area on an edge",
         [] {
             // Two equal corners make the area a single point, which follows the rule that points
             // on an edge are inside.
             return Physics2D::OverlapArea({8, 2}, {8, 2});
         },
         "Box"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOf(c.query()), c.expect) << c.label;
}

// --- visibility and live changes ---------------------------------------------------------------

TEST_F(Physics, DisabledAndInactiveCollidersVanishAtOnce) {
    GameObject* holder = Object("Holder", {0, 0});
    GameObject* wall = Object("Wall", {0, 0}, 0, holder->transform());
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->SetSize({10, 10});
    // Asks with a point, a ray and a circle, and is true if one of them still finds the wall. A
    // false result therefore shows that it has vanished from all three.
    auto seen = [] {
        return Physics2D::OverlapPoint({0, 0}) != nullptr ||
               static_cast<bool>(Physics2D::Raycast({-20, 0}, {1, 0}, 30)) ||
               Physics2D::OverlapCircle({0, 7}, 3) != nullptr;
    };
    ASSERT_TRUE(seen());
    box->SetEnabled(false);
    EXPECT_FALSE(seen());
    // The collider's own point test obeys the enabled flag too, not just the queries over the
    // world.
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    box->SetEnabled(true);
    EXPECT_TRUE(seen());

    // The wall and its collider keep their own flags; the inactive parent alone must hide them.
    holder->SetActive(false);
    EXPECT_FALSE(seen());
    EXPECT_FALSE(box->isActiveAndEnabled());
    // Moved while away: it comes back where it is now.
    holder->transform()->SetPosition({100, 0, 0});
    // A frame passes while the object is inactive, so the move must not be lost when it is
    // switched on again.
    Step();
    holder->SetActive(true);
    EXPECT_FALSE(seen());
    // The wall moved with its parent, so it is found at x = 100 and no longer at the origin.
    EXPECT_EQ(At({100, 0}), "Wall");

    GameObject::Destroy(wall);
    EXPECT_EQ(At({100, 0}), "-");
}

TEST_F(Physics, LiveChangesAreSeenByTheNextQuery) {
    // `make` builds the collider, `change` alters it, and the two points tell the old state from
    // the new. `before` is empty for the grown circle, because no point inside the small one lies
    // outside the large one.
    struct Case {
        const char* label;
        std::function<Collider2D*(Physics&)> make;
        std::function<void(Collider2D&)> change;
        std::optional<Vector2> before;  // inside before the change only
        Vector2 after;                  // inside after the change only
    } cases[] = {
        {"moved",
         [](Physics& f) {
             return f.Box("C", {0, 0}, {2, 2});
         },
         [](Collider2D& c) {
             c.transform()->SetPosition({300, 40, 0});
         },
         Vector2{0, 0},
         {300, 40}},
        {"radius grown",
         [](Physics& f) {
             return f.Circle("C", {0, 0}, 1);
         },
         [](Collider2D& c) { static_cast<CircleCollider2D&>(c).SetRadius(30); },
         std::nullopt,
         {0, 29}},
        {"box resized",
         [](Physics& f) {
             return f.Box("C", {0, 0}, {2, 2});
         },
         [](Collider2D& c) {
             // The half size goes from (1, 1) to (0.25, 30), so the box loses (0.9, 0) and gains
             // (0, 29).
             static_cast<BoxCollider2D&>(c).SetSize({0.5f, 60});
         },
         Vector2{0.9f, 0},
         {0, 29}},
        {"offset",
         [](Physics& f) {
             return f.Box("C", {0, 0}, {2, 2});
         },
         [](Collider2D& c) {
             c.SetOffset({-40, 0});
         },
         Vector2{0, 0},
         {-40, 0}},
        {"points",
         [](Physics& f) {
             return f.Polygon("C", {0, 0}, {{0, 0}, {2, 0}, {0, 2}});
         },
         [](Collider2D& c) {
             static_cast<PolygonCollider2D&>(c).SetPoints({{50, 0}, {60, 0}, {50, 10}});
         },
         Vector2{0.5f, 0.5f},
         {51, 1}},
        {"parent turned",
         [](Physics& f) {
             // The collider itself is not touched in this case. Turning the parent by 90 degrees
             // carries the child from (20, 0) to (0, 20), so a parent's change must reach the
             // colliders below it.
             GameObject* parent = f.Object("Parent", {0, 0});
             GameObject* child = f.Object("C", {20, 0}, 0, parent->transform());
             return child->AddComponent<CircleCollider2D>();
         },
         [](Collider2D& c) { c.transform()->parent()->SetLocalRotation(90); },
         Vector2{20, 0},
         {0, 20}},
        {"parent scaled",
         [](Physics& f) {
             GameObject* parent = f.Object("Parent", {0, 0});
             GameObject* child = f.Object("C", {20, 0}, 0, parent->transform());
             return child->AddComponent<CircleCollider2D>();
         },
         [](Collider2D& c) {
             // The child's centre moves from 20 to 60, and the point tried lies 1.4 beyond it, so
             // the circle's scaled reach is tested along with its place.
             c.transform()->parent()->SetLocalScale({3, 3, 1});
         },
         Vector2{20, 0},
         {61.4f, 0}},
    };
    for (const Case& c : cases) {
        Collider2D* collider = c.make(*this);
        if (c.before) {
            ASSERT_EQ(At(*c.before), "C") << c.label;
        }
        // The new place must be empty beforehand; otherwise finding the collider there would not
        // prove that the change had worked.
        ASSERT_EQ(At(c.after), "-") << c.label;
        c.change(*collider);
        if (c.before) {
            EXPECT_EQ(At(*c.before), "-") << c.label;
        }
        EXPECT_EQ(At(c.after), "C") << c.label;
        // The collider may sit below a parent made for the case, so the root is destroyed to
        // remove both.
        GameObject::Destroy(collider->transform()->root()->gameObject());
    }
}

// --- mirrored, turned and scaled colliders -----------------------------------------------------

TEST_F(Physics, MirroredAndTurnedCollidersSitWhereTheyAreDrawn) {
    GameObject* mirrored = Object("Mirrored", {0, 0});
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    auto* box = mirrored->AddComponent<BoxCollider2D>();
    box->SetSize({4, 4});
    // The scale of -1 mirrors the offset as well: 6 becomes -6 and the box covers x from -8 to -4,
    // which is where the ray from the left meets it.
    box->SetOffset({6, 0});
    EXPECT_EQ(At({-6, 0}), "Mirrored");
    EXPECT_EQ(At({6, 0}), "-");
    RaycastHit2D hit = Physics2D::Raycast({-20, 0}, {1, 0});
    EXPECT_EQ(NameOf(hit.collider), "Mirrored");
    EXPECT_FLOAT_EQ(hit.point.x, -8);
    EXPECT_FLOAT_EQ(hit.normal.x, -1);

    // A mirrored triangle keeps an outward normal on its slanted side.
    GameObject* ramp = Object("Ramp", {100, 0});
    ramp->transform()->SetLocalScale({-1, 1, 1});
    // Mirroring reverses the order of the corners. Normals taken from that order without allowing
    // for it would point into the shape. The slanted side now runs along y = -x, so the ray at
    // local x 4 meets it at y -4.
    ramp->AddComponent<PolygonCollider2D>()->SetPoints({{-8, -8}, {8, -8}, {8, 8}});
    hit = Physics2D::Raycast({104, 30}, {0, -1});
    EXPECT_EQ(NameOf(hit.collider), "Ramp");
    EXPECT_NEAR(hit.point.y, -4, 1e-4);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-5);

    GameObject* turned = Object("Turned", {200, 0});
    turned->transform()->SetLocalRotation(90);
    // The 20 by 2 box stands upright after the turn and reaches 10 up but only 1 sideways, so
    // (200, 9) is inside and (209, 0) is not.
    turned->AddComponent<BoxCollider2D>()->SetSize({20, 2});
    EXPECT_EQ(At({200, 9}), "Turned");
    EXPECT_EQ(At({209, 0}), "-");

    // Circles scale by the larger axis, whatever its sign, and follow a mirrored offset.
    GameObject* stretched = Object("Stretched", {300, 0});
    // The larger scale is 3, ignoring the sign, so the radius becomes 3. The offset keeps the
    // sign: 5 * -3 puts the centre at y -15, and the unmirrored place at y 15 is empty.
    stretched->transform()->SetLocalScale({2, -3, 1});
    auto* circle = stretched->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    circle->SetOffset({0, 5});
    EXPECT_EQ(At({300, -15 + 2.9f}), "Stretched");
    EXPECT_EQ(At({300, -15 - 2.9f}), "Stretched");
    EXPECT_EQ(At({300, 15}), "-");
    Bounds b = circle->bounds();
    EXPECT_NEAR(b.center.y, -15, 1e-4);
    EXPECT_NEAR(b.size().x, 6, 1e-4);
}

// --- polygons ----------------------------------------------------------------------------------

TEST_F(Physics, ConcaveAndManySidedPolygonsAnswerAsOneCollider) {
    std::vector<Vector2> twelve;
    // Corners lie at radius 10 and the middles of the sides at about 9.66. The outside point (7.2,
    // 7.2) is some 10.18 out in the direction of such a middle.
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * PI / 6;
        twelve.push_back({10 * std::cos(a), 10 * std::sin(a)});
    }
    const std::vector<Vector2> ell = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
    // The shape may be split into pieces, and only a lower limit on their number is checked. The
    // twelve-cornered polygon is convex yet must have at least two, so one piece cannot hold
    // twelve corners.
    struct Case {
        const char* label;
        std::vector<Vector2> points;
        std::vector<Vector2> inside, outside;
        int minPieces;
    } cases[] = {
        {"L shape", ell, {{5, 5}, {25, 5}, {5, 25}, {10, 20}, {20, 10}}, {{20, 20}, {11, 11}, {-1, 5}}, 2},
        {"L shape clockwise", std::vector<Vector2>(ell.rbegin(), ell.rend()), {{25, 5}, {5, 25}}, {{20, 20}}, 2},
        {"twelve corners", twelve, {{0, 0}, {9.5f, 0}, {0, -9.5f}}, {{10.1f, 0}, {7.2f, 7.2f}}, 2},
        {"square with a straight-through corner",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{5, 0}, {9, 9}},
         {{11, 5}},
         1},
    };
    for (const Case& c : cases) {
        auto* poly = Polygon("P", {0, 0}, c.points);
        // The points inside the L include (10, 20) and (20, 10) on its inner edges, while (11, 11)
        // lies just past the inner corner. Filling the outline's convex hull would wrongly include
        // it.
        EXPECT_GE(poly->pieceCount(), c.minPieces) << c.label;
        for (Vector2 p : c.inside) EXPECT_EQ(At(p), "P") << c.label << " at " << p.x << "," << p.y;
        for (Vector2 p : c.outside) EXPECT_EQ(At(p), "-") << c.label << " at " << p.x << "," << p.y;
        // One collider, one flag.
        poly->SetEnabled(false);
        // Disabling the single component must hide all of its pieces together.
        for (Vector2 p : c.inside) EXPECT_EQ(At(p), "-") << c.label;
        GameObject::Destroy(poly->gameObject());
    }
}

TEST_F(Physics, DegeneratePolygonsAreLoggedAndIgnored) {
    struct Case {
        const char* label;
        std::vector<Vector2> points;
    } cases[] = {
        {"two corners", {{0, 0}, {10, 0}}},
        {"collinear", {{0, 0}, {5, 0}, {10, 0}}},
        {"one point repeated", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
        {"crossing edges", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"not a number", {{0, 0}, {10, 0}, {NaN, 10}}},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, made before the polygon, ensures that the message comes from
        // this shape and not from an earlier one.
        LogCapture log;
        auto* poly = Polygon("Bad", {0, 0}, c.points);
        EXPECT_EQ(At({5, 2}), "-") << c.label;
        EXPECT_EQ(At({3, 3}), "-") << c.label;
        EXPECT_FALSE(Physics2D::Raycast({-5, 2}, {1, 0})) << c.label;
        // The component still exists after being refused; it has no pieces, and so point and ray
        // queries pass it by.
        EXPECT_EQ(poly->pieceCount(), 0) << c.label;
        EXPECT_TRUE(log.Contains("PolygonCollider2D on 'Bad' ignored")) << c.label;
        GameObject::Destroy(poly->gameObject());
    }
}

// --- degenerate sizes and bad input ------------------------------------------------------------

TEST_F(Physics, ZeroSizesAreLegal) {
    Circle("Dot", {0, 0}, 0);
    Box("Point", {20, 0}, {0, 0});
    Box("Stick", {40, 0}, {0, 10});
    GameObject* flat = Object("Flat", {60, 0});
    // A zero scale on x flattens the box to an upright line. Such a transform has no inverse, so a
    // test that carried the query into local space would divide by zero.
    flat->transform()->SetLocalScale({0, 1, 1});
    flat->AddComponent<BoxCollider2D>()->SetSize({10, 10});

    EXPECT_EQ(At({0, 0}), "Dot");
    EXPECT_EQ(At({0.01f, 0}), "-");
    // The circle's rim just touches the dot, since a distance of 1 equals the sum of the radii 1
    // and 0.
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({1, 0}, 1)), "Dot");
    EXPECT_EQ(At({20, 0}), "Point");
    EXPECT_EQ(At({40, 4}), "Stick");
    EXPECT_EQ(At({40.01f, 4}), "-");
    // A box without width still stops a ray that crosses it: from 30 to 40 is 10, and the normal
    // faces the ray.
    RaycastHit2D hit = Physics2D::Raycast({30, 2}, {1, 0}, 20);
    EXPECT_EQ(NameOf(hit.collider), "Stick");
    EXPECT_FLOAT_EQ(hit.distance, 10);
    EXPECT_FLOAT_EQ(hit.normal.x, -1);
    EXPECT_EQ(NameOf(Physics2D::Raycast({55, 0}, {1, 0}, 20).collider), "Flat");
    Bounds b = GameObject::Find("Point")->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_FLOAT_EQ(b.center.x, 20);
    EXPECT_FLOAT_EQ(b.size().x, 0);
}

TEST_F(Physics, BadQueriesFindNothing) {
    Box("Box", {0, 0}, {10, 10});
    GameObject* lost = Object("Lost", {0, 0});
    lost->AddComponent<BoxCollider2D>();
    lost->transform()->SetPosition({NaN, 0, 0});  // a broken transform hides only its own colliders

    EXPECT_EQ(At({NaN, 0}), "-");
    // The centre lies inside the box, so the negative radius itself has to cause the miss. The NaN
    // radius in the next line works the same way.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, NaN), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {NaN, 1}, 0), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-20, 0}, {NaN, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-20, 0}, {1, 0}, -5));
    // A direction of zero length cannot be normalised. From outside the box such a ray finds
    // nothing, where a careless division would spread NaN.
    EXPECT_FALSE(Physics2D::Raycast({-20, 0}, {0, 0}));
    EXPECT_EQ(At({0, 0}), "Box");
    EXPECT_EQ(NameOf(Physics2D::Raycast({-20, 0}, {1, 0}).collider), "Box");
    // Nowhere to go: only the start point is tested.
    RaycastHit2D still = Physics2D::Raycast({1, 1}, {0, 0});
    EXPECT_EQ(NameOf(still.collider), "Box");
    EXPECT_FLOAT_EQ(still.distance, 0);
    // A ray of length 0 acts as a test of its start point: it hits from inside the box and misses
    // from (-20, 0).
    EXPECT_EQ(NameOf(Physics2D::Raycast({1, 1}, {1, 0}, 0).collider), "Box");
    EXPECT_FALSE(Physics2D::Raycast({-20, 0}, {1, 0}, 0));
}

// --- bounds and the collider's own test --------------------------------------------------------

TEST_F(Physics, BoundsFollowTheObjectEvenWhileDisabled) {
    GameObject* go = Object("Turned", {10, 20});
    go->transform()->SetLocalRotation(45);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetEnabled(false);
    // A 2 by 2 box turned by 45 degrees is 2 * sqrt(2), about 2.83, wide. The bounds enclose the
    // turned shape and are available although the collider is disabled.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-5);
    EXPECT_NEAR(b.center.y, 20, 1e-5);
    EXPECT_NEAR(b.size().x, 2 * std::sqrt(2.0f), 1e-5);
    go->transform()->SetPosition({-5, 0, 0});
    go->SetActive(false);
    // The object was moved and switched off with no query or frame in between, so the bounds have
    // to be worked out from the current transform.
    EXPECT_NEAR(box->bounds().center.x, -5, 1e-5);
}

TEST_F(Physics, ACollidersOwnPointTest) {
    auto* box = Box("Box", {0, 0}, {4, 4});
    box->SetOffset({10, 0});
    Box("Other", {0, 0}, {4, 4});
    // The offset puts the box at x from 8 to 12 and y from -2 to 2, so this is its corner. The
    // origin lies inside "Other" alone, which must not count for this collider.
    EXPECT_TRUE(box->OverlapPoint({12, 2}));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    box->transform()->SetPosition({0, 10, 0});
    EXPECT_TRUE(box->OverlapPoint({10, 10}));
    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint({10, 10}));
}

// --- colliders from scene data -----------------------------------------------------------------

TEST_F(Physics, SceneDataConfiguresColliders) {
    nlohmann::json objects = nlohmann::json::parse(R"([
        {"name": "Wall", "layer": 8, "transform": {"position": [32, 48]},
         "components": [
            {"type": "BoxCollider2D", "fields": {"size": [16, 8], "offset": [4, 0]}},
            {"type": "CircleCollider2D", "fields": {"radius": 3, "offset": [0, 10], "enabled": false}}]},
        {"name": "Ramp", "layer": 10, "active": false, "transform": {"position": [100, 0]},
         "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [16, 0], [16, 16]]}}]}
    ])");
    std::string error;
    // Prepare reports problems in the data through `error`. The assertion stops the test there, so
    // Instantiate runs only on data that passed.
    ASSERT_TRUE(SceneLoader::Prepare(objects, "test", error)) << error;
    std::vector<GameObject*> roots = SceneLoader::Instantiate(objects, nullptr);
    ASSERT_EQ(roots.size(), 2u);
    // The offset of 4 puts the box's centre at (36, 48), covering x 28 to 44 and y 44 to 52, so
    // this point is just inside its upper right corner. Without the offset the next point, at x
    // 24.1, would be inside too.
    EXPECT_EQ(At({43.9f, 51.9f}, 256), "Wall");
    EXPECT_EQ(At({24.1f, 48}, 256), "-");  // the box sits right of the centre
    EXPECT_EQ(At({32, 58}, 256), "-");     // the circle was switched off in the data
    EXPECT_EQ(At({112, 4}, 1024), "-");    // inactive
    // The ramp was loaded inactive. Once active it holds local (12, 4), below its diagonal, and
    // answers to the mask of layer 10 only.
    roots[1]->SetActive(true);
    EXPECT_EQ(At({112, 4}, 1024), "Ramp");
    EXPECT_EQ(At({112, 4}, 256), "-");

    // A field written through the registry during play, as an animation track would.
    auto* box = roots[0]->GetComponent<BoxCollider2D>();
    // Applying a field needs a resolver for references to other objects. A size refers to none, so
    // this one does nothing.
    struct NoRefs : RefResolver {
        void Defer(Component&, const std::string&, std::function<void(GameObject*)>) override {}
    } noRefs;
    box->classInfo()->FindField("size")->apply(*box, nlohmann::json::array({40, 8}), noRefs);
    // The registry wrote the size without going through SetSize, so the collider is told here that
    // its fields changed. The new half width of 20 around x 36 reaches 56, which takes in the
    // point at 55 that the old edge at 44 left out.
    box->FieldsChanged();
    EXPECT_EQ(At({55, 48}, 256), "Wall");
}
