#pragma once
// Sprites by name from XPM (or PNG) sheets under the sprites folder (assets/sprites/ by default).
//
// A sprite name is "sheet/frame", where sheet is a path under the folder without its extension
// ("enemies/Waddler/Waddler_Walk_0"); or "folder/frame", a frame of any sheet in that folder
// ("enemies/Waddler_Walk_0"); or a bare frame name found in any sheet ("Waddler_Walk_0"); or a
// sheet alone (its first frame). A leading "Sprites/" is ignored. "RenderTexture/<name>" shows a
// render target.
//
// A sheet is <sheet>.xpm (or .png) with an optional atlas <sheet>.json beside it; without one the
// whole image is a single frame named after the file. The atlas (all keys optional):
//   {"pixelsPerUnit": 1, "pivot": [0.5, 0.5],
//    "grid": {"cellWidth": 16, "cellHeight": 16, "prefix": "Walk_", "count": 4, "pivot": [0.5, 0]},
//    "frames": {"Idle": {"rect": [x, y, w, h], "pivot": [0.5, 0], "border": [l, b, r, t]}, ...}}
// rect is in image pixels from the top-left; pivot is normalised from the frame's bottom-left;
// border gives the 9-slice insets in pixels. Grid cells run left to right, top to bottom, named
// prefix + index; frames listed by name follow them, in file order.
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

class World;

class SpriteLibrary {
public:
    static SpriteLibrary& Instance();
    ~SpriteLibrary();

    // Changes the folder and forgets every loaded sheet.
    void SetRoot(const std::string& dir);
    const std::string& Root() const { return root; }
    // Bumps whenever loaded sprites are forgotten, so cached sprite pointers know they are stale.
    uint64_t generation() const { return gen; }

    // The sprite the data holds under this name, or null.
    const Sprite* Find(const std::string& name);
    // As Find, but a missing sprite becomes a placeholder (logged once). Names starting with
    // "Ball" get the eye. Never null for a non-empty name; null for "".
    const Sprite* Get(const std::string& name);
    // The pupil that goes with the eye placeholder.
    const Sprite* Pupil();
    // The frames of a sheet in atlas order (a resource folder's sprites); empty when there is none.
    std::vector<const Sprite*> SheetSprites(const std::string& sheet);

    // Memory follows the scene. BeginUse starts a period; Find, Get and Touch mark the sheets
    // asked for in it; ReleaseUnused frees every loaded sheet not marked since (a later Find loads
    // it again) and bumps generation() when it freed any. Returns how many it freed.
    void BeginUse();
    void Touch(const Sprite* s) const {
        if (s && s->sheet) s->sheet->usePeriod = period;
    }
    size_t ReleaseUnused();
    // Frees what a finished scene loaded: a period starts when the old scene's objects are gone,
    // and ends once the new scene is built, keeping what it and the persistent objects show.
    static void FollowScenes(World& world);
    // Whether a sheet (a path under the folder, without its extension) is loaded now.
    bool IsLoaded(const std::string& sheetPath) const;
    // Whether a sheet of this id is still held (textures of a freed sheet can go).
    bool SheetAlive(uint64_t id) const { return live.count(id) != 0; }

    // The tone class of a colour, by luminance: below 85 dark, below 170 middle, else light.
    static int ToneOf(uint8_t r, uint8_t g, uint8_t b);
    // Makes the three tone masks and the silhouette of a sheet's art.
    static void SplitTones(SpriteSheet& sheet);

private:
    SpriteLibrary();
    struct Loaded {
        std::unique_ptr<SpriteSheet> sheet;
        std::vector<std::unique_ptr<Sprite>> frames;  // atlas order
    };
    Loaded* LoadSheet(const std::string& sheetPath);  // null when there is no such image
    const Sprite* FrameOf(Loaded* l, const std::string& frame) const;
    void IndexFrames();
    const Sprite* MakePlaceholder(const std::string& name);
    const Sprite* EyeSprite(const std::string& name);

    std::string root;
    uint64_t gen = 1;
    uint64_t period = 1;
    std::unordered_set<uint64_t> live;  // ids of the sheets held now
    std::map<std::string, std::unique_ptr<Loaded>> sheets;  // null entry: looked for, not there
    std::map<std::string, const Sprite*> found;             // name -> sprite, hits and misses (null)
    std::map<std::string, std::string> frameIndex;          // frame and folder/frame -> sheet path
    bool indexed = false;
    std::map<std::string, std::unique_ptr<Loaded>> placeholders;
    std::unique_ptr<Loaded> eyeSheet;
    std::map<std::string, std::unique_ptr<Sprite>> specials;  // render-texture sprites, eyes by name
};

}  // namespace eng
