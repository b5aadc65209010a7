#include "game/frontend/MainMenuHandler.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/frontend/FrontEndSounds.h"

#include <functional>

namespace {

constexpr float kPlayPulseScale = 0.95f, kPlayPulseSeconds = 0.75f;
constexpr float kLogoPulseScale = 0.9f, kLogoPulseSeconds = 4;
constexpr float kInfoOpenScale = 0.88f, kNameOpenScale = 0.86f;
constexpr float kInfoSeconds = 0.25f, kNameOpenSeconds = 0.25f, kNameCloseSeconds = 0.5f;

GameManager* Manager() { return GameManager::instance.Get(); }

void SetActive(const hh::Ref<hh::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// A panel's first child: the box that scales in and out.
hh::GameObject* Box(const hh::Ref<hh::GameObject>& panel) {
  hh::Transform* child = panel ? panel->transform().GetChild(0) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

// Scales a panel's box; `done` runs when the tween completes (at once when there is no box). A tween
// still running on the box is dropped first, so a panel reopened while closing stays open.
void ScaleBox(const hh::Ref<hh::GameObject>& panel, float scale, float seconds, hh::Ease ease,
              std::function<void()> done = {}) {
  hh::GameObject* box = Box(panel);
  if (!box) {
    if (done) done();
    return;
  }
  hh::Tween::Kill(box);
  hh::Tween tween = hh::Tween::ScaleTo(box, scale, seconds).SetEase(ease);
  if (done) tween.OnComplete(std::move(done));
}

void BigBanner(bool status) {
  if (GameManager* manager = Manager()) manager->MainMenuBigBanner(status);
}

// Code points that draw nothing of their own or steer the layout: line breaks, controls, zero-width
// and direction marks.
bool Invisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The next code point of valid UTF-8 at `i`, advancing past it; 0xFFFFFFFF (one byte skipped) for a
// byte that starts none.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFFFFFF;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFFFFFF;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFFFFFF;
  }
  i += length;
  return c;
}

// A name as the tag shows it: printable characters only, line breaks and tabs as single spaces,
// no spaces at either end. Bytes that are not UTF-8 are dropped.
std::string Printable(const std::string& name) {
  std::string shown;
  bool space = false;
  for (size_t i = 0; i < name.size();) {
    size_t start = i;
    char32_t c = NextCodePoint(name, i);
    if (c == 0xFFFFFFFF) continue;
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
    if (blank) {
      space = !shown.empty();
      continue;
    }
    if (Invisible(c)) continue;
    if (space) shown += ' ';
    space = false;
    shown.append(name, start, i - start);
  }
  return shown;
}

}  // namespace

void MainMenuHandler::OnCreate() {
  if (!Instance) Instance = this;
}

void MainMenuHandler::OnStart() {
  if (PersistentDataManager::instance) PersistentDataManager::instance->LoadData();
  // The last confirmed name, back from the store; the scene's own text until one is confirmed.
  hh::Prefs& prefs = runtime().prefs();
  if (prefs.HasKey(kPlayerNameKey)) {
    userName = Printable(prefs.GetString(kPlayerNameKey));
    ShowName();
  }
  GameManager* manager = Manager();
  if (manager) {
    manager->sceneloadinngCheck = true;
    manager->isGamePaused(false);
  }
  if (PlayButton) hh::Tween::ScaleTo(PlayButton.Get(), kPlayPulseScale, kPlayPulseSeconds).SetYoyo();
  if (Logo) hh::Tween::ScaleTo(Logo.Get(), kLogoPulseScale, kLogoPulseSeconds).SetYoyo();
  frontend::PlayMusic(runtime(), &AudioClipsSource::MainMenuClip);
  if (manager) manager->MainMenuStart();
}

void MainMenuHandler::OnClickPlayButton() {
  if (GameManager* manager = Manager()) manager->ChangeScene("Loading2");
  frontend::PlayGenericClick(runtime());
  if (GameManager* manager = Manager()) manager->PlayBtnAd();
}

void MainMenuHandler::RewardedVideoScore() {}

void MainMenuHandler::SettingsButtonClick() {
  SetActive(SettingPanel, true);
  BigBanner(true);
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::SettingBackButton() {
  BigBanner(false);
  SetActive(SettingPanel, false);
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::SoundOnOffButtonClick() { frontend::PlayGenericClick(runtime()); }

void MainMenuHandler::MusicOnOffButtonClick() { frontend::PlayGenericClick(runtime()); }

void MainMenuHandler::InfoButtonClick() {
  SetActive(InfoPannel, true);
  BigBanner(true);
  ScaleBox(InfoPannel, kInfoOpenScale, kInfoSeconds, hh::kDefaultEase);
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::InfoPanelBackButton() {
  hh::Ref<hh::GameObject> panel = InfoPannel;
  ScaleBox(InfoPannel, 0, kInfoSeconds, hh::Ease::InBack, [panel] {
    BigBanner(false);
    SetActive(panel, false);
  });
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::ChangeNameButtonClick() {
  SetActive(ChangeNamePannel, true);
  ScaleBox(ChangeNamePannel, kNameOpenScale, kNameOpenSeconds, hh::Ease::OutBounce);
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::UpdatePlayerName(std::string /*playerName*/) {}

void MainMenuHandler::PrivacyPolicyButtonClick() {
  // The platform opens http(s) addresses only and logs a warning for anything else.
  hh::OpenUrl(PrivacyPolicyLink);
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::nameBackButton() {
  hh::Ref<hh::GameObject> panel = ChangeNamePannel;
  ScaleBox(ChangeNamePannel, 0, kNameCloseSeconds, hh::Ease::InBounce, [panel] { SetActive(panel, false); });
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::EffectsEnable() {
  SoundManager* sound = Singleton<SoundManager>::Instance(runtime());
  if (sound && SoundSlider) sound->EffectsVolume(SoundSlider->Value());
}

void MainMenuHandler::MusicEnable() {
  SoundManager* sound = Singleton<SoundManager>::Instance(runtime());
  if (sound && musicSlider) sound->MusicVolume(musicSlider->Value());
}

// A name is shown as the player typed it, never looked up in the strings tables.
void MainMenuHandler::ShowName() {
  if (!getname) return;
  getname->text = userName;
  getname->translate = false;
}

void MainMenuHandler::GetName() {
  userName = Printable(setname ? setname->text : std::string());
  ShowName();
  time().SetScale(1);
  hh::Log::Info("STRING IS...." + (getname ? getname->text : std::string()));
  runtime().prefs().SetString(kPlayerNameKey, userName, /*flush=*/true);
  hh::Ref<hh::GameObject> panel = ChangeNamePannel;
  ScaleBox(ChangeNamePannel, 0, kNameCloseSeconds, hh::Ease::InBounce, [panel] { SetActive(panel, false); });
  frontend::PlayGenericClick(runtime());
}

void MainMenuHandler::yesBtn() { runtime().RequestQuit(); }
