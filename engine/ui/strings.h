// Strings: the texts a player reads, in the language in force. Texts are written in English
// everywhere (scene files, code); each language has a table (<directory>/<code>.json) that maps every
// English text to its own, and a label shows the table's text for what it holds. A text the table
// does not have shows as it is: names, numbers, times. Texts put together at run time use a
// template that the tables translate whole ("{0}/{1} FOUND"). Depends on nlohmann/json.
//
// A table is {"language": "es", "name": "ESPAÑOL", "strings": {"PLAY": "JUGAR", ...}}; English's own
// table lists every text with itself, so both tables hold the same keys.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Strings {
 public:
  // Where the tables are; the language in force stays until the next Use.
  static void SetDirectory(std::filesystem::path directory);
  static const std::filesystem::path& Directory();

  // Puts the table of `language` in force. False, with *error saying why, when it cannot be read or
  // is not a table: the language in force is kept. "en" always succeeds (with no table, every text
  // is its own).
  static bool Use(const std::string& language, std::string* error = nullptr);
  static const std::string& Language();  // "en" until another is used

  // The text for `english` in the language in force, or `english` itself.
  static std::string_view Tr(std::string_view english);
  // A template translated whole, then "{0}", "{1}", ... replaced by the arguments in turn.
  static std::string Format(std::string_view englishTemplate, std::initializer_list<std::string_view> args);

  // The languages with a table in the directory, by code, English first; and a language's own name.
  static std::vector<std::string> Available();
  static std::string NameOf(const std::string& language);

  // The first of `preferred` (codes such as "es-MX" or "es_ES.UTF-8", most wanted first) that has a
  // table, as its two-letter code; "en" when none has.
  static std::string Pick(const std::vector<std::string>& preferred);
};

}  // namespace hh
