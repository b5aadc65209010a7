/*
 * Keeps one table in force, from English text to the language's own, and looks texts up in it. Use
 * reads a whole table file and swaps it in only once it has proved valid, so lookups do not meet a
 * half-read table. The list of languages is separate: it is gathered from the directory on first
 * request, kept until SetDirectory, and serves Available, NameOf and Pick.
 */
#include "engine/ui/strings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace hh {
namespace {

struct Table {
  std::string language = "en";
  // std::less<> lets Tr search with a string_view without building a string.
  std::map<std::string, std::string, std::less<>> strings;
};

struct LanguageEntry {
  std::string code, name;
};

struct State {
  std::filesystem::path directory;
  Table table;
  std::optional<std::vector<LanguageEntry>> languages;  // the directory's, read once: tables do not come and go
};

State& S() {
  static State state;
  return state;
}

// A table file read whole; a table is refused when it is not the shape above.
bool Read(const std::filesystem::path& file, Table& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value, tested on the next line.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto strings = doc.find("strings");
  if (strings == doc.end() || !strings->is_object()) return fail("no \"strings\" object");
  // Filled apart from `out`, so a bad entry halfway through leaves the caller's table untouched.
  Table table;
  for (auto& [english, own] : strings->items()) {
    if (!own.is_string()) return fail("the text for \"" + english + "\" is not a string");
    table.strings.emplace(english, own.get<std::string>());
  }
  out = std::move(table);
  return true;
}

// The leading letters in lower case: "es-MX" and "es_ES.UTF-8" both give "es". A locale that
// starts with anything but a letter gives an empty code.
std::string CodeOf(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // std::isalpha is undefined for negative values, which a plain char may hold, hence the cast.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

}  // namespace

void Strings::SetDirectory(std::filesystem::path directory) {
  S().directory = std::move(directory);
  // The list belongs to the old directory; the next request reads the new one.
  S().languages.reset();
}
const std::filesystem::path& Strings::Directory() { return S().directory; }

bool Strings::Use(const std::string& language, std::string* error) {
  Table table;
  if (!Read(S().directory / (language + ".json"), table, error)) {
    if (language != "en") return false;
    table = {};  // English needs no table to show its own texts
  }
  table.language = language;
  S().table = std::move(table);
  return true;
}

const std::string& Strings::Language() { return S().table.language; }

// A hit points into the table and is good only until the next Use; a miss is the caller's own view
// and lives as long as the text behind it.
std::string_view Strings::Tr(std::string_view english) {
  const auto& strings = S().table.strings;
  auto it = strings.find(english);
  return it == strings.end() ? english : std::string_view(it->second);
}

std::string Strings::Format(std::string_view englishTemplate, std::initializer_list<std::string_view> args) {
  std::string out(Tr(englishTemplate));
  size_t index = 0;
  for (std::string_view arg : args) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // The search goes on after the inserted argument, so one that contains its own mark cannot
    // loop forever. "{0}/{1} FOUND" with "3" and "10" gives "3/10 FOUND".
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + arg.size()))
      out.replace(at, mark.size(), arg);
  }
  return out;
}

namespace {

// The directory's tables by code, English first, each with its own name.
const std::vector<LanguageEntry>& Languages() {
  State& s = S();
  if (s.languages) return *s.languages;
  std::vector<LanguageEntry> found;
  std::error_code ec;
  // With the error code, a directory that cannot be opened yields no entries instead of throwing,
  // which leaves English alone.
  for (const auto& entry : std::filesystem::directory_iterator(s.directory, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const std::string code = entry.path().stem().string();
    // A file that is not valid JSON or has no name is still listed, under its code.
    const bool named = doc.is_object() && doc.contains("name") && doc["name"].is_string();
    found.push_back({code, named ? doc["name"].get<std::string>() : code});
  }
  if (std::none_of(found.begin(), found.end(), [](const LanguageEntry& l) { return l.code == "en"; }))
    found.push_back({"en", "ENGLISH"});
  std::sort(found.begin(), found.end(), [](const LanguageEntry& a, const LanguageEntry& b) {
    // "en" sorts before every other code and not before itself, as std::sort's strict ordering
    // requires.
    return a.code == "en" ? b.code != "en" : b.code == "en" ? false : a.code < b.code;
  });
  return *(s.languages = std::move(found));
}

}  // namespace

std::vector<std::string> Strings::Available() {
  std::vector<std::string> codes;
  for (const LanguageEntry& l : Languages()) codes.push_back(l.code);
  return codes;
}

std::string Strings::NameOf(const std::string& language) {
  for (const LanguageEntry& l : Languages())
    if (l.code == language) return l.name;
  return language;
}

std::string Strings::Pick(const std::vector<std::string>& preferred) {
  const std::vector<std::string> available = Available();
  // The order of `preferred` decides, not that of the tables: "fr-CA", then "es-MX", with only
  // English and Spanish tables, picks "es".
  for (const std::string& locale : preferred) {
    const std::string code = CodeOf(locale);
    if (std::find(available.begin(), available.end(), code) != available.end()) return code;
  }
  return "en";
}

}  // namespace hh
