/*
 * Reads level files from JSON into LevelData, checking types and ranges on the way, so that a
 * level is either returned whole or skipped with a logged line. LoadMode finds a folder under
 * Root, LoadDirectory goes through its files in sorted order, and LoadFile hands the text to
 * LoadText, which parses it and calls Read. Read fills the level through a Reader that remembers
 * the first problem and turns the reads after it into cheap no-ops. Because of that, the reading
 * code rarely tests for errors, and a single test at the end decides.
 */
#include "Scenes/Levels/LevelLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/AssetLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonReader.h"

namespace Scenes {

namespace {

using nlohmann::json;
using platform::Vector3;

constexpr float kMaxCoordinate = 500;
// The largest side a piece may have, and also the limit either way on each axis of a mover's
// travel.
constexpr float kMaxSize = 400;

// Reads one document field by field and stops at the first problem, keeping it for the one log line.
class Reader {
  public:
    explicit Reader(const json& root) : root_(root) {}
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    // The value a JSON pointer ("/floors/0/center") names, or null. Walked by hand: a level reads
    // hundreds of fields, many optional, and a miss must not cost an exception.
    const json* At(const std::string& pointer) const {
        // Each round of the loop takes one token and steps one level down: "/floors/0/center" goes
        // through the key floors, element 0 and the key center. An empty pointer skips the loop
        // and names the whole document.
        const json* value = &root_;
        std::string token;
        for (std::size_t at = 0; at < pointer.size();) {
            if (pointer[at] != '/') return nullptr;
            // The last token has no slash after it; find then gives npos, which min turns into the
            // end of the pointer.
            const std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
            token.clear();
            for (std::size_t i = at + 1; i < end; ++i) {
                // JSON pointers write a tilde as ~0 and a slash as ~1, so "/a~1b" names the key
                // "a/b". A tilde followed by anything else names nothing.
                if (pointer[i] != '~') {
                    token += pointer[i];
                } else if (i + 1 < end && (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
                    token += pointer[++i] == '0' ? '~' : '/';
                } else {
                    return nullptr;
                }
            }
            if (value->is_object()) {
                const auto found = value->find(token);
                if (found == value->end()) return nullptr;
                value = &*found;
            } else if (value->is_array()) {
                // Checked before std::stoul, which would throw on a token such as "x". Nine digits
                // at most also keep the number from overflowing.
                const bool digits =
                    !token.empty() && token.size() < 10 &&
                    std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
                // As JSON pointers require, an index has no leading zero: "0" is accepted and "01"
                // is not.
                if (!digits || (token.size() > 1 && token[0] == '0')) return nullptr;
                const std::size_t index = std::stoul(token);
                if (index >= value->size()) return nullptr;
                value = &(*value)[index];
            } else {
                return nullptr;
            }
            at = end;
        }
        return value;
    }
    bool Has(const std::string& pointer) const { return At(pointer) != nullptr; }

    // Only the first problem is kept, so callers may call this again after a failure without
    // hiding the cause. A goal of 99 gives "/goal must be a whole number from 1 to 50 (found 99)".
    void Fail(const std::string& pointer, std::string_view what) {
        if (!ok()) return;
        const json* value = At(pointer);
        std::string found = "missing";
        if (value) {
            found = "found " + value->dump();
            // A large value is cut to 57 characters and three dots, 60 in all, to keep the log
            // line short.
            if (found.size() > 60) found = found.substr(0, 57) + "...";
        }
        problem_ = fmt::format("{} must be {} ({})", pointer.empty() ? "/" : pointer, what, found);
    }

    // The fallback stands in for an absent field only; a field that is present but wrong is a
    // problem even when it is optional. After a failure the result is min, a value in range that
    // is thrown away with the level.
    int Int(const std::string& pointer, int min, int max, std::optional<int> fallback = {}) {
        const json* v = At(pointer);
        if (!v && fallback) return *fallback;
        if (!ok()) return min;
        // Compared as 64 bits before narrowing: 4294967301 is refused here, while a cast to a
        // 32-bit int would turn it into 5. A number written as 3.0 is not an integer to the JSON
        // library and is refused too.
        if (!v || !v->is_number_integer() || v->get<std::int64_t>() < min || v->get<std::int64_t>() > max) {
            Fail(pointer, fmt::format("a whole number from {} to {}", min, max));
            return min;
        }
        return static_cast<int>(v->get<std::int64_t>());
    }

    // Follows the same rules as Int but takes whole numbers as well as fractions, and compares in
    // double before narrowing to float.
    float Float(const std::string& pointer, float min, float max, std::optional<float> fallback = {}) {
        const json* v = At(pointer);
        if (!v && fallback) return *fallback;
        if (!ok()) return min;
        if (!v || !v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min ||
            v->get<double>() > max) {
            Fail(pointer, fmt::format("a number from {} to {}", min, max));
            return min;
        }
        return static_cast<float>(v->get<double>());
    }

    // Always optional: an absent field gives the fallback without a problem, but 0, 1 or "true" in
    // quotes is refused.
    bool Bool(const std::string& pointer, bool fallback) {
        const json* v = At(pointer);
        if (!v || !ok()) return fallback;
        if (!v->is_boolean()) {
            Fail(pointer, "true or false");
            return fallback;
        }
        return v->get<bool>();
    }

    std::string Text(const std::string& pointer, std::optional<std::string> fallback = {}) {
        const json* v = At(pointer);
        if (!v && fallback) return *fallback;
        if (!ok()) return {};
        // An empty text is a problem, not a missing field, so "name": "" does not bring in the
        // fallback.
        if (!v || !v->is_string() || v->get_ref<const std::string&>().empty() ||
            v->get_ref<const std::string&>().size() > 64) {
            Fail(pointer, "a text of 1 to 64 characters");
            return {};
        }
        return v->get<std::string>();
    }

    Vector3 Vec(const std::string& pointer, float min, float max) {
        const json* v = At(pointer);
        if (!ok()) return {};
        if (!v || !v->is_array() || v->size() != 3) {
            Fail(pointer, "a list of three numbers [x, y, z]");
            return {};
        }
        Vector3 out;
        // Each number goes through Float under its own pointer, so a bad height is reported as,
        // say, "/spawn/position/1". The one range applies to all three axes.
        for (int i = 0; i < 3; ++i) out[i] = Float(pointer + "/" + std::to_string(i), min, max);
        return out;
    }

    // Present and an array (or absent and optional: zero elements).
    std::size_t Count(const std::string& pointer, std::size_t minCount, std::size_t maxCount, bool optional) {
        const json* v = At(pointer);
        if (!ok()) return 0;
        // A list that needs at least one entry is required even when optional is true: an absent
        // "/floors", with a minCount of 1, falls through to the failure below.
        if (!v && optional && minCount == 0) return 0;
        if (!v || !v->is_array() || v->size() < minCount || v->size() > maxCount) {
            Fail(pointer, fmt::format("a list of {} to {} entries", minCount, maxCount));
            return 0;
        }
        return v->size();
    }

    // True means the object is there and its fields can be read. An absent optional object gives
    // false without a problem, while a value of another type is a problem either way.
    bool Object(const std::string& pointer, bool optional) {
        const json* v = At(pointer);
        if (!ok()) return false;
        if (!v && optional) return false;
        if (!v || !v->is_object()) {
            Fail(pointer, "an object");
            return false;
        }
        return true;
    }

  private:
    // Only referred to, and At returns pointers into it, so the document must outlive the reader.
    const json& root_;
    // Empty as long as all has gone well; ok() rests on this, so a failure must store some text.
    std::string problem_;
};

// Makes the pointer of a list element: "/floors" and 2 give "/floors/2".
std::string Child(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

// Accepts exactly "#" and six hex digits in either case. out is written only on success, so a
// refused text leaves the default colour in place.
bool ParseColor(const std::string& text, platform::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        // Each digit moves the earlier ones up four bits, so "#FF8000" becomes 0xFF8000: red 255,
        // green 128 and blue 0, or 1.0, about 0.5 and 0.0 once divided by 255.
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
    }
    out = platform::Color(((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                          (value & 0xFF) / 255.0f);
    return true;
}

// A name's position here is cast straight to MeshKind, so the order must match that enum. A new
// mesh also belongs in the message in ReadLook.
constexpr std::array<std::string_view, 9> kMeshNames = {"Box",  "RoundedBox", "Sphere", "Capsule", "Cylinder",
                                                        "Cone", "Plane",      "Ramp",   "Torus"};
// Tied to TextureKind by position in the same way.
constexpr std::array<std::string_view, 9> kTextureNames = {"None", "Stripes", "Tiles", "Checker", "Water",
                                                           "Wood", "Dots",    "Grass", "Sand"};

LevelLook ReadLook(Reader& r, const std::string& pointer, platform::MeshKind defaultMesh,
                   platform::Color defaultColor) {
    LevelLook look;
    look.mesh = defaultMesh;
    look.material.color = defaultColor;
    // The whole look is optional; without it the piece keeps the defaults its list was given.
    if (!r.Object(pointer, true)) return look;
    if (r.Has(pointer + "/mesh")) {
        const std::string mesh = r.Text(pointer + "/mesh");
        auto it = std::find(kMeshNames.begin(), kMeshNames.end(), mesh);
        // If Text has already failed it returns an empty string, which is not found either; the
        // second Fail is then ignored and the first problem stands.
        if (it == kMeshNames.end())
            r.Fail(pointer + "/mesh",
                   "one of Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Plane, Ramp, Torus");
        else
            look.mesh = static_cast<platform::MeshKind>(it - kMeshNames.begin());
    }
    if (r.Has(pointer + "/color")) {
        const std::string color = r.Text(pointer + "/color");
        if (r.ok() && !ParseColor(color, look.material.color))
            r.Fail(pointer + "/color", "a colour \"#RRGGBB\"");
    }
    if (r.Has(pointer + "/texture")) {
        const std::string texture = r.Text(pointer + "/texture");
        auto it = std::find(kTextureNames.begin(), kTextureNames.end(), texture);
        if (it == kTextureNames.end())
            r.Fail(pointer + "/texture",
                   "one of None, Stripes, Tiles, Checker, Water, Wood, Dots, Grass, Sand");
        else
            look.material.texture = static_cast<platform::TextureKind>(it - kTextureNames.begin());
    }
    // One number serves both texture directions; the file cannot stretch them separately.
    const float scale = r.Float(pointer + "/textureScale", 0.01f, 100, 1.0f);
    look.material.textureScale = {scale, scale};
    return look;
}

LevelPiece ReadPiece(Reader& r, const std::string& pointer, const std::string& defaultName, bool defaultSolid,
                     platform::MeshKind defaultMesh, platform::Color defaultColor) {
    LevelPiece piece;
    // Without an object there are no fields to read, so the default piece goes back; the reader
    // has failed by then and the level will be dropped.
    if (!r.Object(pointer, false)) return piece;
    piece.name = r.Text(pointer + "/name", defaultName);
    piece.center = r.Vec(pointer + "/center", -kMaxCoordinate, kMaxCoordinate);
    // The lower limit rules out zero and negative sides, so code that builds or measures a piece
    // can count on a real extent on each axis.
    piece.size = r.Vec(pointer + "/size", 0.01f, kMaxSize);
    piece.yaw = r.Float(pointer + "/yaw", -360, 360, 0.0f);
    piece.solid = r.Bool(pointer + "/solid", defaultSolid);
    piece.look = ReadLook(r, pointer + "/look", defaultMesh, defaultColor);
    return piece;
}

std::vector<LevelPiece> ReadPieces(Reader& r, const std::string& pointer, std::size_t minCount,
                                   const std::string& prefix, bool solid, platform::MeshKind mesh,
                                   platform::Color color) {
    std::vector<LevelPiece> pieces;
    const std::size_t n = r.Count(pointer, minCount, 200, true);
    // Default names count from 1 while pointers count from 0: the first wall without a name is
    // "Wall1", read from "/walls/0". The loop stops at the first bad piece.
    for (std::size_t i = 0; i < n && r.ok(); ++i)
        pieces.push_back(ReadPiece(r, Child(pointer, i), prefix + std::to_string(i + 1), solid, mesh, color));
    return pieces;
}

// With a minCount of 0 the list may be absent and gives no points; with 1 or more, Count makes it
// required.
std::vector<Vector3> ReadPoints(Reader& r, const std::string& pointer, std::size_t minCount,
                                std::size_t maxCount) {
    std::vector<Vector3> points;
    const std::size_t n = r.Count(pointer, minCount, maxCount, true);
    for (std::size_t i = 0; i < n && r.ok(); ++i)
        points.push_back(r.Vec(Child(pointer, i), -kMaxCoordinate, kMaxCoordinate));
    return points;
}

// Colours for pieces whose look names none. A colour from the file replaces the whole value,
// including the fourth component that kWater sets.
const platform::Color kFloor(0.85f, 0.78f, 0.64f), kWall(0.93f, 0.91f, 0.86f), kWood(0.55f, 0.38f, 0.24f),
    kProp(0.45f, 0.62f, 0.85f), kWater(0.25f, 0.55f, 0.85f, 0.7f);

std::optional<LevelData> Read(const json& root, const std::string& source) {
    Reader r(root);
    LevelData level;
    level.file = source;
    // Fails at once if the document is, for example, a list; the empty pointer is shown as "/" in
    // the message.
    r.Object("", false);
    level.name = r.Text("/name");
    // A read without a fallback, like this one, makes the field required; those with a last
    // argument give the value used when the field is absent.
    level.goal = r.Int("/goal", 1, 50);
    level.pickupsPerPoint = r.Int("/pickupsPerPoint", 1, 20, 3);
    level.warmUpTime = r.Float("/warmUpTime", 0, 60, 10.0f);
    level.playTime = r.Float("/playTime", 10, 900);
    level.additionalTime = r.Float("/additionalTime", 1, 300, 20.0f);
    if (r.Object("/spawn", false)) {
        level.spawn = r.Vec("/spawn/position", -kMaxCoordinate, kMaxCoordinate);
        level.spawnYaw = r.Float("/spawn/yaw", -360, 360, 0.0f);
    }
    level.submitPoint = r.Vec("/submitPoint", -kMaxCoordinate, kMaxCoordinate);
    level.floors = ReadPieces(r, "/floors", 1, "Floor", true, platform::MeshKind::Box, kFloor);
    level.walls = ReadPieces(r, "/walls", 0, "Wall", true, platform::MeshKind::Box, kWall);
    level.furniture =
        ReadPieces(r, "/furniture", 0, "Furniture", true, platform::MeshKind::RoundedBox, kWood);
    level.props = ReadPieces(r, "/props", 0, "Prop", false, platform::MeshKind::RoundedBox, kProp);
    // Must be read before the commode, whose table index is checked against this list.
    level.tables = ReadPieces(r, "/tables", 0, "Table", true, platform::MeshKind::Box, kWood);
    level.ramps = ReadPieces(r, "/ramps", 0, "Ramp", true, platform::MeshKind::Ramp, kProp);
    if (r.Object("/commode", true)) {
        LevelCommode commode;
        commode.piece = ReadPiece(r, "/commode", "Commode", true, platform::MeshKind::RoundedBox, kWood);
        // With three tables the index may be 0 to 2. With none, max keeps the range at 0 to 0
        // instead of 0 to -1, and the test below then reports the missing tables. LevelCheck
        // indexes tables with this value unchecked, so it relies on this range.
        commode.table =
            r.Int("/commode/table", 0, static_cast<int>(std::max<std::size_t>(level.tables.size(), 1)) - 1);
        if (r.ok() && level.tables.empty())
            r.Fail("/tables", "a list of 1 to 200 entries when a commode is placed");
        level.commode = commode;
    }
    level.interestPoints = ReadPoints(r, "/interestPoints", 1, 64);
    if (r.Object("/seeker", false)) {
        level.seekerRoute = ReadPoints(r, "/seeker/route", 1, 64);
        level.seekerSpeed = r.Float("/seeker/speed", 0.5f, 10);
    }
    if (r.Object("/bots", true)) {
        const int count = r.Int("/bots/count", 0, 8);
        // Both lists must be present and have at least count entries, and may have more: a count
        // of 2 with three names makes two bots and ignores the third name.
        const std::size_t names = r.Count("/bots/names", static_cast<std::size_t>(count), 8, false);
        const std::size_t starts = r.Count("/bots/starts", static_cast<std::size_t>(count), 8, false);
        for (int i = 0; r.ok() && i < count && static_cast<std::size_t>(i) < names &&
                        static_cast<std::size_t>(i) < starts;
             ++i) {
            LevelBot bot;
            bot.name = r.Text(Child("/bots/names", static_cast<std::size_t>(i)));
            bot.start =
                r.Vec(Child("/bots/starts", static_cast<std::size_t>(i)), -kMaxCoordinate, kMaxCoordinate);
            level.bots.push_back(bot);
        }
    }
    if (r.Object("/extras", true)) {
        level.water = ReadPieces(r, "/extras/water", 0, "Water", false, platform::MeshKind::Box, kWater);
        const std::size_t n = r.Count("/extras/boosters", 0, 8, true);
        for (std::size_t i = 0; i < n && r.ok(); ++i) {
            const std::string p = Child("/extras/boosters", i);
            // The reader has failed at this point, so there is nothing further to read from the
            // list.
            if (!r.Object(p, false)) break;
            LevelBooster booster;
            const std::string kind = r.Text(p + "/kind");
            if (kind == "speed")
                booster.kind = LevelBooster::Kind::Speed;
            else if (kind == "magnet")
                booster.kind = LevelBooster::Kind::Magnet;
            else
                r.Fail(p + "/kind", "\"speed\" or \"magnet\"");
            booster.position = r.Vec(p + "/position", -kMaxCoordinate, kMaxCoordinate);
            level.boosters.push_back(booster);
        }
        const std::size_t movers = r.Count("/extras/movers", 0, 32, true);
        for (std::size_t i = 0; i < movers && r.ok(); ++i) {
            const std::string p = Child("/extras/movers", i);
            LevelMover mover;
            // The piece's fields lie in the same object as the mover's own, so name, center and
            // size sit beside kind and period.
            mover.piece =
                ReadPiece(r, p, "Mover" + std::to_string(i + 1), true, platform::MeshKind::Box, kProp);
            const std::string kind = r.Text(p + "/kind");
            if (kind == "slide")
                mover.kind = LevelMover::Kind::Slide;
            else if (kind == "spin")
                mover.kind = LevelMover::Kind::Spin;
            else
                r.Fail(p + "/kind", "\"slide\" or \"spin\"");
            // Required for a sliding bar; a spinning one does not read it and keeps a travel of
            // zero.
            if (mover.kind == LevelMover::Kind::Slide)
                mover.travel = r.Vec(p + "/travel", -kMaxSize, kMaxSize);
            // This limit only keeps the value usable; LevelCheck asks for at least 2 seconds
            // before it calls a mover fair.
            mover.period = r.Float(p + "/period", 0.5f, 120);
            mover.phase = r.Float(p + "/phase", 0, 1, 0.0f);
            level.movers.push_back(mover);
        }
        level.coinPoints = ReadPoints(r, "/extras/coinPoints", 0, 16);
        level.gemPoints = ReadPoints(r, "/extras/gemPoints", 0, 16);
    }
    // The one place where a failure takes effect: whatever was filled in so far is dropped, and
    // the caller gets nothing instead of half a level.
    if (!r.ok()) {
        platform::Debug::LogError(fmt::format("Level: {}: {}; the level is skipped", source, r.problem()));
        return std::nullopt;
    }
    return level;
}

// Guards gRoot, which SetRoot and Root may touch from different threads.
std::mutex gRootMutex;
std::filesystem::path gRoot;

}  // namespace

std::optional<LevelData> LevelLoader::LoadText(std::string_view text, const std::string& source) {
    // The last argument turns parse exceptions off; text that is not JSON comes back as a
    // discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        platform::Debug::LogError(fmt::format(
            "Level: {}: / must be a JSON document (the text is not JSON); the level is skipped", source));
        return std::nullopt;
    }
    return Read(root, source);
}

std::optional<LevelData> LevelLoader::LoadFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser as they are in the file, without line-end
    // conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Debug::LogError(fmt::format(
            "Level: {}: / must be a readable file (missing); the level is skipped", file.string()));
        return std::nullopt;
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return LoadText(text, file.string());
}

// Looks only at the folder itself, not at folders inside it. A level that does not load is left
// out and the rest still come back, so the result may be shorter than the list of files, or empty.
std::vector<LevelData> LevelLoader::LoadDirectory(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec)
        platform::Debug::LogError(
            fmt::format("Level: {}: the folder cannot be read ({})", dir.string(), ec.message()));
    // Fixes the order of the levels by path, compared as text: "10.json" comes before "2.json", so
    // numbered names need leading zeros to stay in sequence.
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (const auto& file : files)
        if (auto level = LoadFile(file)) levels.push_back(std::move(*level));
    return levels;
}

std::vector<LevelData> LevelLoader::LoadMode(std::string_view mode) {
    return LoadDirectory(Root() / std::string(mode));
}

// Affects later calls of Root only. An empty path brings back the default lookup.
void LevelLoader::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(gRootMutex);
    gRoot = std::move(root);
}

std::filesystem::path LevelLoader::Root() {
    {
        // The lock covers just the test and the copy of gRoot, and is released before the asset
        // lookup below.
        std::lock_guard lock(gRootMutex);
        if (!gRoot.empty()) return gRoot;
    }
    return platform::AssetLocator::FindOrSame(std::filesystem::path("assets") / "levels");
}

}  // namespace Scenes
