/*
 * Loads one JSON file into two maps, values_ for strings and 32-bit integers and foreign_ for the
 * JSON text of everything else, and answers reads from memory. A key sits in at most one of the
 * two. Sets and deletes change the maps and raise dirty_; FlushLocked merges both into one object
 * and clears dirty_ once the write succeeds. Methods ending in Locked expect the caller to hold
 * mutex_, which is not recursive, so code already holding it must call them rather than their
 * public counterparts.
 */
#include "engine/platform/prefs.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <utility>

namespace hh {
namespace {

using Json = nlohmann::json;

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// "<file>[.<what>].broken-<UTC time>": a name beside the file that no earlier set-aside file holds.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view what = {}) {
  std::filesystem::path base = file;
  if (!what.empty()) base += "." + std::string(what);
  base += ".broken-" + UtcStamp();
  std::filesystem::path candidate = base;
  std::error_code ec;
  // Two files set aside within one second would share a stamp, so the second gets "-1", the next
  // "-2". Each round starts again from base, or the suffixes would pile up as "-1-2". If the
  // existence check itself fails it reports false and the loop ends.
  for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

std::filesystem::path DataStoreDir() {
  std::filesystem::path dir = DataDir();
  Log::Info("Preference store: " + (dir / Prefs::kFileName).string());
  return dir;
}

// A key as part of a file name: letters, digits, '-' and '_' kept, anything else '_'.
std::string FileNamePart(std::string_view key) {
  // Cut to 64 bytes so that a long key cannot make an overlong file name. For example, "a/b c"
  // becomes "a_b_c".
  std::string part(key.substr(0, 64));
  // The cast matters: isalnum is undefined for the negative values a plain char can have.
  for (char& c : part)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return part;
}

bool IsInt32(const Json& value) {
  if (!value.is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned and negative ones as signed. Each is
  // compared in its own type, since reading 18446744073709551615 as int64_t would wrap to -1 and
  // pass. 2147483647 is accepted, 2147483648 is not.
  return value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX : std::in_range<int>(value.get<int64_t>());
}

// A value for a log line: its JSON text, cut short.
std::string Shown(const Json& value) {
  constexpr size_t kShown = 40;
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

void EmitPrefsEvent(const std::string& key, const std::string& value) {
  EventStream::Emit({{"type", "prefs"}, {"key", key}, {"value", value}});
}

}  // namespace

// file_ is built from the member directory_, so directory_ must stay declared before it. Load runs
// without the lock because no other thread can know the object yet, and it does not call the
// observer for the values it reads.
Prefs::Prefs(std::filesystem::path directory, WriteObserver observer)
    : directory_(std::move(directory)), file_(directory_ / kFileName), observer_(std::move(observer)) {
  Load();
}

Prefs::~Prefs() {
  // A failed write is logged by FlushLocked; there is nobody left to return it to.
  std::lock_guard lock(mutex_);
  FlushLocked();
}

std::unique_ptr<Prefs> Prefs::OfDataDir() { return std::make_unique<Prefs>(DataStoreDir(), EmitPrefsEvent); }

void Prefs::Load() {
  std::error_code ec;
  // Only a definite "not there" counts as a first run. If the check fails with an error, the read
  // below is still tried and reports the reason.
  if (!std::filesystem::exists(file_, ec) && !ec) return;  // a first run
  std::string text, error;
  if (!ReadWholeFile(file_, text, error, kMaxFileBytes)) return SetAside(error);
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return SetAside("not a JSON object");
  constexpr size_t kNamed = 3;  // a file of many such values gets a few lines, not one each
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (IsInt32(value)) {
      values_[key] = value.get<int>();
    } else {
      foreign_[key] = value.dump(-1, ' ', false, Json::error_handler_t::replace);
      // The entry is already in the map here, so with five such values the first three are named
      // and the summary after the loop says "2 more".
      if (foreign_.size() > kNamed) continue;
      Log::Warning("Preference " + Shown(Json(key)) + " in " + file_.string() + " holds " + Shown(value) +
                   ", neither a string nor a 32-bit integer; it reads as the default and is kept as it is");
    }
  }
  if (foreign_.size() > kNamed) {
    Log::Warning(std::to_string(foreign_.size() - kNamed) + " more preferences in " + file_.string() +
                 " hold neither a string nor a 32-bit integer; they read as the default and are kept as they are");
  }
}

// Leaves the maps empty and dirty_ false, so no new file appears until something is changed and
// flushed.
void Prefs::SetAside(const std::string& reason) {
  std::filesystem::path aside = AsideName(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::Error("Preference file " + file_.string() + " is unusable (" + reason + ") and could not be moved aside: " +
               ec.message() + "; starting empty");
  } else {
    Log::Error("Preference file " + file_.string() + " is unusable (" + reason + "); kept as " + aside.string() +
               "; starting empty");
  }
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Covers both an absent key and one holding an integer. A foreign value is not in values_, so it
  // ends here too.
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(def);
  return std::get<std::string>(it->second);
}

int Prefs::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return def;
  return std::get<int>(it->second);
}

bool Prefs::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  // Foreign values count as present, so a key can exist while both getters return their default
  // for it.
  return values_.find(key) != values_.end() || foreign_.find(key) != foreign_.end();
}

bool Prefs::SetString(std::string_view key, std::string_view value, bool flush) {
  return Set(key, std::string(value), flush);
}

bool Prefs::SetInt(std::string_view key, int value, bool flush) { return Set(key, value, flush); }

bool Prefs::Set(std::string_view key, Value value, bool flush) {
  // Taken before the value is moved into the map, because the observer needs the text afterwards.
  std::string text = std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                         : std::get<std::string>(value);
  bool ok = true;
  WriteObserver observer;
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second = std::move(value);
    // Keeps the key in one map. FlushLocked writes foreign_ after values_, so a leftover entry
    // would replace the new value in the file with the old one.
    if (auto other = foreign_.find(key); other != foreign_.end()) foreign_.erase(other);
    dirty_ = true;
    if (flush) ok = FlushLocked();
    observer = observer_;
  }
  // Outside the lock, so an observer may read the store.
  if (observer) observer(std::string(key), text);
  return ok;
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  auto other = foreign_.find(key);
  // An absent key leaves dirty_ alone, so deleting it causes no rewrite.
  if (it == values_.end() && other == foreign_.end()) return;
  if (it != values_.end()) values_.erase(it);
  if (other != foreign_.end()) foreign_.erase(other);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  foreign_.clear();
  dirty_ = true;
}

std::optional<std::string> Prefs::StoredText(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return StoredTextLocked(key);
}

std::optional<std::string> Prefs::StoredTextLocked(std::string_view key) const {
  if (auto it = values_.find(key); it != values_.end()) {
    return std::holds_alternative<int>(it->second) ? std::to_string(std::get<int>(it->second))
                                                   : std::get<std::string>(it->second);
  }
  if (auto other = foreign_.find(key); other != foreign_.end()) return other->second;
  return std::nullopt;
}

std::filesystem::path Prefs::KeepCopy(std::string_view key) {
  std::lock_guard lock(mutex_);
  std::optional<std::string> text = StoredTextLocked(key);
  if (!text) {
    Log::Error("Preference \"" + std::string(key) + "\" not copied: the store does not hold it");
    return {};
  }
  // The name is chosen and the file written under the same lock, so two copies made through this
  // store cannot pick the same name.
  std::filesystem::path copy = AsideName(file_, FileNamePart(key));
  std::string error;
  std::error_code ec;
  // Needed when nothing has been saved yet and the directory does not exist. An error here is
  // ignored because the write below then fails and is logged.
  std::filesystem::create_directories(directory_, ec);
  if (!WriteFileAtomic(copy, *text, error)) {
    Log::Error("Preference \"" + std::string(key) + "\" not copied: " + error);
    return {};
  }
  return copy;
}

bool Prefs::Flush() {
  std::lock_guard lock(mutex_);
  return FlushLocked();
}

bool Prefs::FlushLocked() {
  if (!dirty_) return true;
  Json root = Json::object();
  for (const auto& [key, value] : values_) {
    if (std::holds_alternative<int>(value)) {
      root[key] = std::get<int>(value);
    } else {
      root[key] = std::get<std::string>(value);
    }
  }
  for (const auto& [key, text] : foreign_) root[key] = Json::parse(text);  // it parsed when loaded
  std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
  std::string error;
  // Load refuses a file above this limit (4 << 20 is 4194304 bytes), so writing one would lose the
  // whole store at the next start. The old file is kept instead.
  if (text.size() > kMaxFileBytes) {
    error = std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
            " a preference file may hold";
  }
  // A size error skips the write altogether. Either failure returns with dirty_ still set, which
  // is what makes the next flush try again.
  if (!error.empty() || !WriteFileAtomic(file_, text, error)) {
    Log::Error("Preference store not saved: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

void Prefs::SetWriteObserver(WriteObserver observer) {
  std::lock_guard lock(mutex_);
  // Set calls its own copy, so a notification already under way still goes to the previous
  // observer.
  observer_ = std::move(observer);
}

}  // namespace hh
