#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextParse.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirs.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

namespace {

constexpr const char* RESOURCE_PREFIX = "Sprites/";
constexpr const char* RENDER_TEXTURE_PREFIX = "RenderTexture/";
constexpr const char* SHEET_EXTENSIONS[] = {".xpm", ".png"};

// Real sheets and placeholders draw from this one counter. It starts at 1, so the default id 0 of
// a SpriteSheet never matches a numbered sheet.
uint64_t NextSheetId() {
    static uint64_t next = 1;
    return next++;
}

// The pitch counts bytes and may include padding after the last pixel, so the row offset is added
// to a byte pointer before the cast to 32-bit pixels.
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Sheets are a few thousand pixels at most; bigger numbers would overflow the frame arithmetic.
constexpr double ATLAS_NUMBER_LIMIT = 1e6;

bool Bounded(const nlohmann::ordered_json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= ATLAS_NUMBER_LIMIT;
}

// Writes out only when both numbers pass, so on failure the caller's default pivot stays in force.
bool ReadVec2(const nlohmann::ordered_json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !Bounded(j[0]) || !Bounded(j[1])) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

template <size_t N>
bool ReadInts(const nlohmann::ordered_json& j, std::array<int, N>& out) {
    // The length must match exactly, and a value written as 2.0 is refused because JSON reads it
    // as a float, not an integer.
    if (!j.is_array() || j.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!j[i].is_number_integer() || !Bounded(j[i])) return false;
        out[i] = j[i].get<int>();
    }
    return true;
}

// A number member, or the fallback (logged) when it is there but not a number.
float Number(const nlohmann::ordered_json& j, const char* key, float fallback, const std::string& where) {
    // A missing key is normal and gives the fallback silently. When j is not an object, contains
    // is false as well, so a \"grid\" that is a plain number ends up with cell sizes of 0 and is
    // reported by the caller.
    if (!j.contains(key)) return fallback;
    if (Bounded(j[key])) return j[key].get<float>();
    Log::Error(where + ": \"" + key + "\" expects a number from -1e6 to 1e6");
    return fallback;
}

std::string Text(const nlohmann::ordered_json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return {};
    if (j[key].is_string()) return j[key].get<std::string>();
    Log::Error(where + ": \"" + key + "\" expects a string");
    return {};
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
// \"Sprites/ui/ok\" becomes \"ui/ok\", while a later \"Sprites/\" inside the name stays.
std::string Normalise(const std::string& name) {
    std::string n = name;
    if (n.rfind(RESOURCE_PREFIX, 0) == 0) n = n.substr(std::char_traits<char>::length(RESOURCE_PREFIX));
    return n;
}

// The image of a sheet: its XPM source, else a PNG; empty when there is neither.
std::filesystem::path ImageOf(const std::string& root, const std::string& sheetPath) {
    namespace fs = std::filesystem;
    // The error_code overloads report a failed file check as false and do not throw. The
    // extensions are tried in table order, which is why an XPM wins over a PNG of the same name.
    std::error_code ec;
    for (const char* ext : SHEET_EXTENSIONS) {
        fs::path p = fs::path(root) / (sheetPath + ext);
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

// The comparison is case-sensitive, so an image ending in \".PNG\" is not indexed.
bool IsSheetImage(const std::filesystem::path& p) {
    for (const char* ext : SHEET_EXTENSIONS)
        if (p.extension() == ext) return true;
    return false;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary lib;
    return lib;
}

SpriteLibrary::SpriteLibrary() : root(DataDirs::Assets() + "/sprites") {}
SpriteLibrary::~SpriteLibrary() = default;

// Sprite pointers from the old sheets end here, as do those held in specials. Placeholders and the
// eye sheet do not depend on the folder and stay, so their ids remain in live.
void SpriteLibrary::SetRoot(const std::string& dir) {
    root = dir;
    for (auto& [path, l] : sheets)
        if (l) live.erase(l->sheet->id);
    sheets.clear();
    found.clear();
    frameIndex.clear();
    indexed = false;
    specials.clear();
    ++gen;
}

int SpriteLibrary::ToneOf(uint8_t r, uint8_t g, uint8_t b) {
    // The weights add up to 1000, so luma stays within 0 to 255 and the limits cut it into thirds.
    // For (200, 100, 50) the sum is 59800 + 58700 + 5700 = 124200, giving 124, a middle tone.
    int luma = (299 * r + 587 * g + 114 * b) / 1000;
    return luma < 85 ? TONE_DARK : (luma < 170 ? TONE_MIDDLE : TONE_LIGHT);
}

// Needs sheet.art to be set. Size is filled in before the masks are made, so it holds even when a
// mask surface cannot be created.
void SpriteLibrary::SplitTones(SpriteSheet& sheet) {
    SDL_Surface* art = sheet.art.get();
    sheet.width = art->w;
    sheet.height = art->h;
    auto blank = [&] {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, art->w, art->h, 32, SDL_PIXELFORMAT_ARGB8888));
        // Cleared to transparent, because the loop below writes only pixels that have some alpha.
        if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
        return s;
    };
    for (auto& t : sheet.tones) t = blank();
    sheet.silhouette = blank();
    if (!sheet.silhouette || !sheet.tones[0] || !sheet.tones[1] || !sheet.tones[2]) return;
    for (int y = 0; y < art->h; ++y) {
        const uint32_t* src = Row(art, y);
        uint32_t* sil = Row(sheet.silhouette.get(), y);
        for (int x = 0; x < art->w; ++x) {
            uint32_t p = src[x];
            uint32_t a = p >> 24;
            if (!a) continue;
            // Keeps the alpha and sets the colour to full white. The pixel 0x80C86432 becomes
            // 0x80FFFFFF in the middle mask and in the silhouette; each visible pixel lands in
            // exactly one tone mask, so the three never overlap.
            uint32_t white = (a << 24) | 0x00FFFFFFu;
            int tone = ToneOf((p >> 16) & 255, (p >> 8) & 255, p & 255);
            Row(sheet.tones[tone].get(), y)[x] = white;
            sil[x] = white;
        }
    }
}

SpriteLibrary::Loaded* SpriteLibrary::LoadSheet(const std::string& sheetPath) {
    auto it = sheets.find(sheetPath);
    if (it != sheets.end()) return it->second.get();
    // The entry is made before anything can fail, so every early return below leaves a null
    // behind. The next request for that path then gets the null from the map without touching the
    // disk, until SetRoot clears it.
    auto& slot = sheets[sheetPath];
    namespace fs = std::filesystem;
    if (sheetPath.empty() || sheetPath.find("..") != std::string::npos) return nullptr;
    fs::path image = ImageOf(root, sheetPath);
    if (image.empty()) return nullptr;

    SDL_Surface* raw = IMG_Load(image.string().c_str());
    if (!raw) {
        Log::Once(LogLevel::Error, "sheet:" + sheetPath,
                  "cannot read sprite sheet " + image.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SurfacePtr art(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
    // Freed before the result is checked, so the original surface is released whether or not the
    // conversion worked.
    SDL_FreeSurface(raw);
    if (!art) return nullptr;

    auto l = std::make_unique<Loaded>();
    l->sheet = std::make_unique<SpriteSheet>();
    l->sheet->id = NextSheetId();
    live.insert(l->sheet->id);
    l->sheet->name = sheetPath;
    l->sheet->art = std::move(art);
    SplitTones(*l->sheet);
    const int W = l->sheet->width, H = l->sheet->height;
    std::string where = (fs::path(root) / (sheetPath + ".json")).string();

    // Every frame passes through here, so each stored one has a positive size and lies fully
    // inside the image. A bad frame is logged and left out while the others are kept. The sums
    // cannot overflow, as atlas numbers are limited to a million.
    auto addFrame = [&](const std::string& frameName, int x, int y, int w, int h, Vector2 pivot, float ppu,
                        std::array<int, 4> border) {
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > W || y + h > H) {
            Log::Error(where + ": frame " + Quoted(frameName) + " lies outside the " + std::to_string(W) + "x" +
                       std::to_string(H) + " image; skipped");
            return;
        }
        auto s = std::make_unique<Sprite>();
        s->name = sheetPath + "/" + frameName;
        s->sheet = l->sheet.get();
        s->x = x, s->y = y, s->w = w, s->h = h;
        s->pivot = pivot;
        s->pixelsPerUnit = ppu;
        s->border = border;
        l->frames.push_back(std::move(s));
    };

    std::ifstream in;
    std::error_code notFile;
    // A folder would open as a stream and throw on the first read.
    if (fs::is_regular_file(where, notFile)) in.open(where);
    bool atlasRead = false;
    // The whole image stands as one frame when the atlas names none; it keeps the atlas's defaults.
    Vector2 sheetPivot{0.5f, 0.5f};
    float ppu = 1;
    if (in) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Error(where + ": not a JSON object; the whole image is one frame");
        } else
            try {
                atlasRead = true;
                ppu = Number(j, "pixelsPerUnit", 1, where);
                // Sprite::size divides by this value, so zero and negative numbers are replaced.
                if (!(ppu > 0)) {
                    Log::Error(where + ": pixelsPerUnit must be above 0; using 1");
                    ppu = 1;
                }
                if (j.contains("pivot") && !ReadVec2(j["pivot"], sheetPivot))
                    Log::Error(where + ": pivot expects [x, y]");
                if (j.contains("grid")) {
                    const auto& g = j["grid"];
                    int cw = static_cast<int>(Number(g, "cellWidth", 0, where)),
                        ch = static_cast<int>(Number(g, "cellHeight", 0, where));
                    if (cw <= 0 || ch <= 0) {
                        Log::Error(where + ": grid needs cellWidth and cellHeight above 0");
                    } else {
                        // Whole cells only: a 100 x 64 image with 32 x 32 cells has 3 columns and
                        // 2 rows, and the last 4 pixel columns are unused. Cells run left to right
                        // from the top, so cell 4 starts at x = (4 % 3) * 32 = 32, y = (4 / 3) *
                        // 32 = 32. A cell larger than the image makes the count 0, so the loop
                        // never divides by zero columns.
                        int cols = W / cw, rows = H / ch;
                        int count =
                            std::clamp(static_cast<int>(Number(g, "count", float(cols * rows), where)), 0, cols * rows);
                        std::string prefix = Text(g, "prefix", where);
                        Vector2 pivot = sheetPivot;
                        if (g.contains("pivot") && !ReadVec2(g["pivot"], pivot))
                            Log::Error(where + ": grid pivot expects [x, y]");
                        for (int i = 0; i < count; ++i)
                            addFrame(prefix + std::to_string(i), (i % cols) * cw, (i / cols) * ch, cw, ch, pivot, ppu,
                                     {});
                    }
                }
                // An atlas may have both a grid and named frames. Grid cells are added first and
                // the ordered JSON keeps the file's order; this matters because a sheet named by
                // itself stands for its first frame.
                if (j.contains("frames") && j["frames"].is_object()) {
                    for (auto& [frameName, f] : j["frames"].items()) {
                        std::array<int, 4> rect{};
                        if (!f.is_object() || !f.contains("rect") || !ReadInts(f["rect"], rect)) {
                            Log::Error(where + ": frame " + Quoted(frameName) + " needs \"rect\": [x, y, w, h]; skipped");
                            continue;
                        }
                        Vector2 pivot = sheetPivot;
                        if (f.contains("pivot") && !ReadVec2(f["pivot"], pivot))
                            Log::Error(where + ": frame " + Quoted(frameName) + " pivot expects [x, y]");
                        std::array<int, 4> border{};
                        if (f.contains("border") && !ReadInts(f["border"], border))
                            Log::Error(where + ": frame " + Quoted(frameName) + " border expects [left, bottom, right, top]");
                        addFrame(frameName, rect[0], rect[1], rect[2], rect[3], pivot, ppu, border);
                    }
                } else if (j.contains("frames")) {
                    Log::Error(where + ": \"frames\" expects an object of named frames");
                }
            } catch (const nlohmann::json::exception& e) {
                // A value of the wrong type (a string for a number): keep what was read so far.
                Log::Error(where + ": " + Shortened(e.what()));
            }
    }
    // Also covers an atlas whose frames were all rejected. The frame takes the last part of the
    // path, so sheet \"ui/icon\" gets the frame \"ui/icon/icon\".
    if (!atlasRead || l->frames.empty()) {
        std::string base = fs::path(sheetPath).filename().string();
        addFrame(base, 0, 0, W, H, sheetPivot, ppu, {});
    }
    slot = std::move(l);
    return slot.get();
}

// Compares the end of the stored name and requires a slash just before it: \"run\" matches
// \"hero/run\" but not \"hero/outrun\". The first match wins, so a grid cell hides a named frame
// with the same name.
const Sprite* SpriteLibrary::FrameOf(Loaded* l, const std::string& frame) const {
    if (!l) return nullptr;
    for (auto& f : l->frames) {
        // The frame part of "sheet/frame".
        const std::string& n = f->name;
        if (n.size() > frame.size() && n.compare(n.size() - frame.size(), frame.size(), frame) == 0 &&
            n[n.size() - frame.size() - 1] == '/')
            return f.get();
    }
    return nullptr;
}

void SpriteLibrary::IndexFrames() {
    // Set before the folder check, so a missing root is not searched again on every failed lookup.
    indexed = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    std::vector<std::string> images;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && IsSheetImage(it->path())) {
            // The index works with paths relative to the root, without extension and with forward
            // slashes, the same form LoadSheet takes: \"ui/icons.png\" under the root becomes
            // \"ui/icons\".
            std::string rel = fs::relative(it->path(), root, ec).replace_extension().generic_string();
            images.push_back(rel);
        }
    }
    // Directory order is unspecified, so sorting makes the result the same on every run. It also
    // puts equal names side by side for unique, which drops the second entry of a sheet that has
    // both an XPM and a PNG.
    std::sort(images.begin(), images.end());
    images.erase(std::unique(images.begin(), images.end()), images.end());
    // Only the atlases are read here; images wait until a frame is drawn.
    for (const std::string& sheet : images) {
        std::string folder = fs::path(sheet).parent_path().generic_string();
        // emplace keeps an existing entry, so when two sheets share a frame name the first in
        // sorted order wins. Frame \"ok\" of sheet \"ui/icons\" is stored as \"ok\" and \"ui/ok\".
        // The values are sheet paths, not pointers, so the index stays valid after ReleaseUnused.
        auto index = [&](const std::string& frameName) {
            frameIndex.emplace(frameName, sheet);
            if (!folder.empty()) frameIndex.emplace(folder + "/" + frameName, sheet);
        };
        std::ifstream in;
        std::error_code notFile;
        if (fs::is_regular_file(fs::path(root) / (sheet + ".json"), notFile)) in.open(fs::path(root) / (sheet + ".json"));
        index(fs::path(sheet).filename().string());
        if (!in) continue;
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j.contains("frames") && j["frames"].is_object())
            for (auto& [frameName, f] : j["frames"].items()) index(frameName);
        // Grid cells are named by position, so their names need the image: load such sheets now.
        if (j.contains("grid"))
            if (Loaded* l = LoadSheet(sheet))
                for (auto& f : l->frames) index(f->name.substr(f->name.rfind('/') + 1));
    }
}

// Tries the most exact reading first: sheet and frame split at the last slash, then the whole name
// as a sheet, then the index. \"ui/icon\" is thus first looked up as frame \"icon\" of sheet
// \"ui\". Returns null when all fail.
const Sprite* SpriteLibrary::Find(const std::string& rawName) {
    if (rawName.empty()) return nullptr;
    auto hit = found.find(rawName);
    if (hit != found.end()) {
        Touch(hit->second);
        return hit->second;
    }
    std::string name = Normalise(rawName);
    const Sprite* result = nullptr;
    if (name.rfind(RENDER_TEXTURE_PREFIX, 0) == 0) {
        auto s = std::make_unique<Sprite>();
        s->name = name;
        s->renderTexture = name.substr(std::char_traits<char>::length(RENDER_TEXTURE_PREFIX));
        result = s.get();
        specials[name] = std::move(s);
    } else {
        size_t slash = name.rfind('/');
        if (slash != std::string::npos) result = FrameOf(LoadSheet(name.substr(0, slash)), name.substr(slash + 1));
        if (!result) {
            // A sheet by itself stands for its first frame.
            Loaded* l = LoadSheet(name);
            if (l && !l->frames.empty()) result = l->frames.front().get();
        }
        if (!result) {
            // A bare frame name in any sheet, or "folder/frame" in any sheet of that folder.
            if (!indexed) IndexFrames();
            auto it = frameIndex.find(name);
            // Without a slash the position is npos, and adding 1 wraps it to 0, so the whole name
            // is used as the frame. For \"ui/ok\" the slash is at 2 and the frame is \"ok\".
            if (it != frameIndex.end()) result = FrameOf(LoadSheet(it->second), name.substr(slash + 1));
        }
    }
    // Keyed by the name as given, before the prefix is removed. Misses are stored as null too, so
    // an unknown name costs the full search, including the index, only once.
    found[rawName] = result;
    Touch(result);
    return result;
}

const Sprite* SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const Sprite* s = Find(name)) return s;
    std::string base = Normalise(name);
    base = base.substr(base.rfind('/') == std::string::npos ? 0 : base.rfind('/') + 1);
    Log::Once(LogLevel::Warning, "sprite:" + name, "missing sprite '" + name + "': drawn as a placeholder");
    if (base.rfind("Ball", 0) == 0) return EyeSprite(name);
    return MakePlaceholder(name);
}

const Sprite* SpriteLibrary::MakePlaceholder(const std::string& name) {
    auto& slot = placeholders[name];
    if (!slot) {
        slot = std::make_unique<Loaded>();
        slot->sheet = std::make_unique<SpriteSheet>();
        slot->sheet->id = NextSheetId();
        live.insert(slot->sheet->id);
        slot->sheet->name = "placeholder:" + name;
        slot->sheet->placeholder = true;
        slot->sheet->art = PlaceholderArt::Make(name);
        if (!slot->sheet->art) return nullptr;
        SplitTones(*slot->sheet);
        auto s = std::make_unique<Sprite>();
        s->name = name;
        s->sheet = slot->sheet.get();
        s->w = s->h = PlaceholderArt::PLACEHOLDER_SIZE;
        s->placeholder = true;
        slot->frames.push_back(std::move(s));
    }
    return slot->frames.front().get();
}

// All eyes share one sheet, but each name gets its own Sprite so that it can carry that name. The
// \"eye:\" prefix keeps these keys apart from the render-texture names in the same map.
const Sprite* SpriteLibrary::EyeSprite(const std::string& name) {
    if (!eyeSheet) {
        eyeSheet = std::make_unique<Loaded>();
        eyeSheet->sheet = std::make_unique<SpriteSheet>();
        eyeSheet->sheet->id = NextSheetId();
        live.insert(eyeSheet->sheet->id);
        eyeSheet->sheet->name = "placeholder:eye";
        eyeSheet->sheet->placeholder = true;
        eyeSheet->sheet->art = PlaceholderArt::MakeEye();
        if (!eyeSheet->sheet->art) return nullptr;
        SplitTones(*eyeSheet->sheet);
        auto pupil = std::make_unique<Sprite>();
        pupil->name = "placeholder:pupil";
        pupil->sheet = eyeSheet->sheet.get();
        // The pupil is drawn just to the right of the eye in the shared image, so it starts where
        // the eye's square ends. It is the sheet's only listed frame, and Pupil relies on that
        // when it takes the first one.
        pupil->x = PlaceholderArt::EYE_SIZE;
        pupil->w = pupil->h = PlaceholderArt::PUPIL_SIZE;
        pupil->placeholder = true;
        eyeSheet->frames.push_back(std::move(pupil));
    }
    auto& slot = specials["eye:" + name];
    if (!slot) {
        slot = std::make_unique<Sprite>();
        slot->name = name;
        slot->sheet = eyeSheet->sheet.get();
        slot->w = slot->h = PlaceholderArt::EYE_SIZE;
        slot->placeholder = true;
        slot->eye = true;
    }
    return slot.get();
}

const Sprite* SpriteLibrary::Pupil() {
    if (!eyeSheet) EyeSprite("Ball");
    return eyeSheet ? eyeSheet->frames.front().get() : nullptr;
}

// Gives the frames in atlas order, or an empty list when the sheet cannot be loaded. The pointers
// stay valid until the sheet is released or the root changes.
std::vector<const Sprite*> SpriteLibrary::SheetSprites(const std::string& sheet) {
    std::vector<const Sprite*> out;
    if (Loaded* l = LoadSheet(Normalise(sheet))) {
        // Marks the sheet as used directly, since this path does not go through Find.
        l->sheet->usePeriod = period;
        for (auto& f : l->frames) out.push_back(f.get());
    }
    return out;
}

// Makes every earlier use mark out of date at once, without visiting the sheets. Whatever should
// survive the next ReleaseUnused must be asked for again after this call.
void SpriteLibrary::BeginUse() { ++period; }

size_t SpriteLibrary::ReleaseUnused() {
    std::unordered_set<const SpriteSheet*> freed;
    // Kept alive until the name cache no longer points into their frames.
    std::vector<std::unique_ptr<Loaded>> dropped;
    for (auto it = sheets.begin(); it != sheets.end();) {
        Loaded* l = it->second.get();
        // Null entries, which record failed loads, are skipped here and stay in the map.
        if (l && l->sheet->usePeriod != period) {
            freed.insert(l->sheet.get());
            live.erase(l->sheet->id);
            dropped.push_back(std::move(it->second));
            it = sheets.erase(it);
        } else {
            ++it;
        }
    }
    if (freed.empty()) return 0;
    for (auto it = found.begin(); it != found.end();) {
        // Cached misses stay, and so do render-texture sprites, whose sheet is null and never in
        // freed. Names of freed sheets are forgotten, so the next Find loads the image again.
        if (it->second && freed.count(it->second->sheet))
            it = found.erase(it);
        else
            ++it;
    }
    ++gen;
    Log::Debug("sprite sheets freed: " + std::to_string(freed.size()) + ", kept: " + std::to_string(sheets.size()));
    return freed.size();
}

// Takes the exact sheet path, without removing a \"Sprites/\" prefix, and never triggers a load.
// An entry left by a failed load counts as not loaded.
bool SpriteLibrary::IsLoaded(const std::string& sheetPath) const {
    auto it = sheets.find(sheetPath);
    return it != sheets.end() && it->second;
}

void SpriteLibrary::FollowScenes(World& world) {
    // The period must change before the new scene asks for sprites. If it goes from 3 to 4 here,
    // sheets used while building the scene are marked 4 and stay, and those still at 3 are freed
    // after loading.
    world.sceneUnloaded.push_back([](int) { Instance().BeginUse(); });
    world.sceneLoaded.push_back([](int) {
        // What the new scene was built with is marked already; its renderers and the persistent
        // ones (inactive too) mark what they show now.
        for (SpriteRenderer* r : GameObject::FindObjectsOfType<SpriteRenderer>(true)) r->spriteData();
        Instance().ReleaseUnused();
    });
}

}  // namespace eng
