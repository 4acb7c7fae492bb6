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
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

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
    std::map<std::string, std::unique_ptr<Loaded>> sheets;  // null entry: looked for, not there
    std::map<std::string, const Sprite*> found;             // name -> sprite, hits and misses (null)
    std::map<std::string, std::string> frameIndex;          // frame and folder/frame -> sheet path
    bool indexed = false;
    std::map<std::string, std::unique_ptr<Loaded>> placeholders;
    std::unique_ptr<Loaded> eyeSheet;
    std::map<std::string, std::unique_ptr<Sprite>> specials;  // render-texture sprites, eyes by name
};

}  // namespace eng
