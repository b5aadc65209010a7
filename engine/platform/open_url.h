// Opens an http:// or https:// address in the user's browser, through the active platform. Other schemes, and text with blanks or control characters, are refused
// with a logged warning. The opener can be replaced for tests and headless runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

// Returns whether the address was accepted and handed to the opener.
using UrlOpener = std::function<bool(const std::string& url)>;

// False when refused or when the opener could not start.
bool OpenUrl(std::string_view url);

bool IsOpenableUrl(std::string_view url);

// An empty opener restores the system one.
void SetUrlOpener(UrlOpener opener);

// Headless runs: accepted addresses are logged ("Open URL: <url>") and recorded, not opened.
void UseHeadlessUrlOpener();
std::vector<std::string> OpenedUrls();  // recorded by the headless opener, oldest first

}  // namespace hh
