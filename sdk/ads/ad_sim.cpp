/*
 * Reads JSON settings into a fresh record and makes it the process-wide one only when the whole
 * document is valid. Values are inherited in layers: the default entry starts from the built-in
 * values, and each unit or placement starts from that default. Lookups fall back to the default
 * entry for names that are not listed. Inside the parser, faults travel up as text that says where
 * they arose, and empty text means success.
 */
#include "sdk/ads/ad_sim.h"

#include "engine/platform/atomic_file.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sdk {
namespace {

using Json = nlohmann::json;

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
AdSimSettings& Current() {
  static AdSimSettings settings;
  return settings;
}

// Reads the keys of one entry over `base`; empty text on success.
std::string ReadEntry(const Json& j, const std::string& where, AdSimEntry base, AdSimEntry& out) {
  if (!j.is_object()) return where + ": expected an object";
  for (auto& [key, value] : j.items()) {
    if (key == "fill" || key == "failShow") {
      if (!value.is_boolean()) return where + ".\"" + key + "\": expected true or false";
      (key == "fill" ? base.fill : base.failShow) = value.get<bool>();
    } else if (key == "latency" || key == "video") {
      // The type is tested first because reading a text as a double would throw. Zero is accepted.
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
        return where + ".\"" + key + "\": expected a number of seconds, 0 or more";
      (key == "latency" ? base.latency : base.video) = value.get<double>();
    } else {
      return where + ": unknown key \"" + key + "\" (fill, latency, video, failShow)";
    }
  }
  // Reached only when every key was good, so a fault leaves `out` untouched.
  out = base;
  return {};
}

std::string ReadTable(const Json& j, const std::string& name, const AdSimEntry& base,
                      std::map<std::string, AdSimEntry, std::less<>>& out) {
  if (!j.is_object()) return "\"" + name + "\": expected an object of entries by name";
  for (auto& [key, value] : j.items()) {
    AdSimEntry entry;
    if (std::string e = ReadEntry(value, "\"" + name + "\".\"" + key + "\"", base, entry); !e.empty()) return e;
    out[key] = entry;
  }
  return {};
}

}  // namespace

bool AdSim::LoadText(std::string_view text, std::string& error) {
  // The last argument turns exceptions off; malformed text gives a discarded value, caught below.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "ad simulation settings: not a JSON object";
    return false;
  }
  AdSimSettings parsed;
  for (auto& [key, value] : doc.items())
    if (key != "default" && key != "units" && key != "placements") {
      error = "ad simulation settings: unknown key \"" + key + "\" (default, units, placements)";
      return false;
    }
  std::string fault;
  // Must come before the tables, which copy its result. With a default latency of 2, a unit that
  // gives only "fill": false gets latency 2 as well.
  if (doc.contains("default")) fault = ReadEntry(doc["default"], "\"default\"", {}, parsed.defaults);
  if (fault.empty() && doc.contains("units")) fault = ReadTable(doc["units"], "units", parsed.defaults, parsed.units);
  if (fault.empty() && doc.contains("placements"))
    fault = ReadTable(doc["placements"], "placements", parsed.defaults, parsed.placements);
  if (!fault.empty()) {
    error = "ad simulation settings: " + fault;
    return false;
  }
  Current() = std::move(parsed);
  return true;
}

bool AdSim::LoadFile(const std::string& path, std::string& error) {
  std::string text;
  if (!hh::ReadWholeFile(path, text, error)) {
    error = "ad simulation settings: " + error;
    return false;
  }
  if (!LoadText(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void AdSim::Set(AdSimSettings settings) { Current() = std::move(settings); }
void AdSim::Restore() { Current() = {}; }
const AdSimSettings& AdSim::Settings() { return Current(); }

AdSimEntry AdSim::ForUnit(std::string_view unit) {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = Current().units.find(unit);
  return it == Current().units.end() ? Current().defaults : it->second;
}

AdSimEntry AdSim::ForPlacement(std::string_view placement) {
  auto it = Current().placements.find(placement);
  return it == Current().placements.end() ? Current().defaults : it->second;
}

}  // namespace sdk
