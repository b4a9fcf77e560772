#pragma once
// Checked reads from a JSON file that a player, a designer or the network can change (settings, remote
// values, level files, menu data). Nothing here throws and nothing is ever wrapped or rounded into range:
// a value that is missing stays at the caller's default quietly; a value of the wrong kind or outside its
// range leaves the default too, with one log line that names the file and the field as a JSON pointer:
//
//   SDK sandbox: assets/sdk/sandbox.json: /screen/widthDp must be a whole number from 1 to 2147483647
//   (found 4294967297); the default is kept
//
// Text that is not JSON at all gives one line and an empty document (every read keeps its default). A
// number too large for a double ("1e400") is valid JSON that the parser cannot hold: that one field is
// refused with its own line and the rest of the file is read.
//
//   platform::JsonReader json = platform::JsonReader::FromFile(path, "Level");
//   json.Read("/seekerSpeed", level.seekerSpeed, 0.0, 20.0);
//   if (const nlohmann::json* bots = json.Array("/bots")) ...
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct JsonReadOptions {
    bool allowComments = false;  // // and /* */ comments, for files people edit by hand
};

class JsonReader {
  public:
    // text read from source (a file name, for the log lines); tag starts every line ("SDK sandbox").
    JsonReader(std::string_view text, std::string source, std::string tag, JsonReadOptions options = {});
    // A missing or unreadable file gives an empty document with exists() false and no log line: whether
    // that deserves a line is the caller's call.
    static JsonReader FromFile(const std::filesystem::path& file, std::string tag,
                               JsonReadOptions options = {});
    ~JsonReader();
    JsonReader(JsonReader&&) noexcept;
    JsonReader& operator=(JsonReader&&) noexcept;

    bool exists() const { return exists_; }
    // The text was JSON (possibly with refused numbers); false: an empty document, already logged.
    bool valid() const { return valid_; }
    const nlohmann::json& root() const { return *root_; }
    const std::string& source() const { return source_; }
    // How many lines this reader has written (refused values and a malformed document).
    int problems() const { return problems_; }

    // The value at pointer ("" is the root, "/a/0/b" a member of an element); null when absent or when
    // the parser refused it (already logged).
    const nlohmann::json* Find(std::string_view pointer) const;
    // Present and an object / an array; null when absent (quiet) or of another kind (logged).
    const nlohmann::json* Object(std::string_view pointer);
    const nlohmann::json* Array(std::string_view pointer);

    // Each sets out and returns true when the field is present and acceptable; otherwise out keeps its
    // value, a present field is logged, and the answer is false.
    bool Read(std::string_view pointer, bool& out);
    bool Read(std::string_view pointer, std::string& out);
    bool Read(std::string_view pointer, int& out, int min = std::numeric_limits<int>::min(),
              int max = std::numeric_limits<int>::max());
    bool Read(std::string_view pointer, std::int64_t& out,
              std::int64_t min = std::numeric_limits<std::int64_t>::min(),
              std::int64_t max = std::numeric_limits<std::int64_t>::max());
    bool Read(std::string_view pointer, std::uint64_t& out, std::uint64_t min = 0,
              std::uint64_t max = std::numeric_limits<std::uint64_t>::max());
    // Finite numbers only; a float field also refuses what a float cannot hold (1e300).
    bool Read(std::string_view pointer, double& out, double min = std::numeric_limits<double>::lowest(),
              double max = std::numeric_limits<double>::max());
    bool Read(std::string_view pointer, float& out, float min = std::numeric_limits<float>::lowest(),
              float max = std::numeric_limits<float>::max());
    // A list of texts, taken whole or not at all.
    bool Read(std::string_view pointer, std::vector<std::string>& out);

    // Logs that the field at pointer "must be <what>" and keeps its default (for checks the caller makes).
    void Refuse(std::string_view pointer, std::string_view what);
    // Logs "<pointer> <message>" as a warning, for what the caller does about a value it passes over.
    void Warn(std::string_view pointer, std::string_view message);
    // Whether the parser refused the field (a number beyond a double): it is absent from the document.
    bool RefusedByParser(std::string_view pointer) const;
    // One warning per member of the object at pointer whose key is not known.
    void WarnUnknownKeys(std::string_view pointer, std::initializer_list<std::string_view> known);

    // The pointer of member key (escaped) or element index below parent.
    static std::string Child(std::string_view parent, std::string_view key);
    static std::string Child(std::string_view parent, std::size_t index);

  private:
    JsonReader();
    void Parse(std::string_view text);
    void Log(bool error, std::string_view message);
    template <class I>
    bool ReadWhole(std::string_view pointer, I& out, I min, I max);
    template <class F>
    bool ReadReal(std::string_view pointer, F& out, F min, F max, std::string_view anyValue);

    std::unique_ptr<nlohmann::json> root_;
    std::string source_;
    std::string tag_;
    JsonReadOptions options_;
    std::set<std::string, std::less<>> refusedByParser_;
    bool exists_ = true;
    bool valid_ = false;
    int problems_ = 0;
};

}  // namespace platform
