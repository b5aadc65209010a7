// The key-value preference store: strings and 32-bit integers with defaults, kept in memory and written
// out as one JSON file, "prefs.json", in a directory (the per-user data directory for the game).
//
// File: one JSON object, keys sorted; a string value is a JSON string, an integer a JSON number, so the
// two types stay distinct ({"LevelReached": 3, "playerName": "Ana"}). A key holds one type at a time;
// reading it as the other type gives the default. Bytes that are not UTF-8 are written as U+FFFD.
// A value of any other type (0.5, true, null, a number beyond 32 bits, an array) is one bad key, not
// a bad file: a warning names it, it reads as the default, and it is written back as it was until the
// key is set or deleted.
//
// Writes are atomic: the whole file goes to "prefs.json.tmp" in the same directory, is fsync'ed and
// renamed over the old one, then the directory is fsync'ed; a crash leaves the old or the new file. A
// file that cannot be read or parsed, or that holds more than kMaxFileBytes, is renamed to
// "prefs.json.broken-<UTC time>", an error saying why is logged and the store starts empty. A failed
// write (a store that would exceed kMaxFileBytes too) logs an error, returns false and keeps both the
// old file and the values in memory; the next Flush tries again.
//
// Thread-safe. Depends on nlohmann/json, the log, the data directory and the event stream.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hh {

class Prefs {
 public:
  // Called after each write with the key and the value as text (integers in decimal).
  using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;

  static constexpr const char* kFileName = "prefs.json";
  // Far above what the game stores (a few kilobytes), so start-up never reads or rewrites a huge file.
  static constexpr size_t kMaxFileBytes = 4 << 20;

  // Loads directory/prefs.json if it exists; the directory is created at the first write.
  explicit Prefs(std::filesystem::path directory, WriteObserver observer = {});
  ~Prefs();  // writes pending changes
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The store of the data directory as it is now (DataDir()), its observer writing "prefs" events to
  // the event stream: a runtime's own (Runtime::prefs()).
  static std::unique_ptr<Prefs> OfDataDir();

  std::string GetString(std::string_view key, std::string_view def = "") const;
  int GetInt(std::string_view key, int def = 0) const;
  bool HasKey(std::string_view key) const;
  // The key's value whatever its type: a string as it is, an integer in decimal, a value of another
  // type as its JSON text; nothing when the key is absent.
  std::optional<std::string> StoredText(std::string_view key) const;

  // With flush set the file is written before returning; the result is then Flush()'s.
  bool SetString(std::string_view key, std::string_view value, bool flush = false);
  bool SetInt(std::string_view key, int value, bool flush = false);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last successful write; false when the write fails.
  bool Flush();

  // Copies the key's StoredText to
  // "prefs.json.<key>.broken-<UTC time>" beside the file, so a value its reader cannot use survives
  // being overwritten. The key keeps its value. The copy's path, or empty (logged) when the key is
  // absent or the copy cannot be written.
  std::filesystem::path KeepCopy(std::string_view key);

  void SetWriteObserver(WriteObserver observer);
  const std::filesystem::path& FilePath() const { return file_; }

 private:
  using Value = std::variant<std::string, int>;

  void Load();
  std::optional<std::string> StoredTextLocked(std::string_view key) const;
  void SetAside(const std::string& reason);
  bool FlushLocked();
  bool Set(std::string_view key, Value value, bool flush);

  std::filesystem::path directory_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  // Values of other types as found in the file (JSON text), written back unchanged.
  std::map<std::string, std::string, std::less<>> foreign_;
  bool dirty_ = false;
  WriteObserver observer_;
};

}  // namespace hh
