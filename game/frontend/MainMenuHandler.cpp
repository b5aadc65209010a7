#include "game/frontend/MainMenuHandler.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/frontend/FrontEndSounds.h"

#include <functional>

HH_COMPONENT(MainMenuHandler)
HH_OPERATION(MainMenuHandler, OnClickPlayButton)
HH_OPERATION(MainMenuHandler, RewardedVideoScore)
HH_OPERATION(MainMenuHandler, SettingsButtonClick)
HH_OPERATION(MainMenuHandler, SettingBackButton)
HH_OPERATION(MainMenuHandler, SoundOnOffButtonClick)
HH_OPERATION(MainMenuHandler, MusicOnOffButtonClick)
HH_OPERATION(MainMenuHandler, InfoButtonClick)
HH_OPERATION(MainMenuHandler, InfoPanelBackButton)
HH_OPERATION(MainMenuHandler, ChangeNameButtonClick)
HH_OPERATION(MainMenuHandler, UpdatePlayerName)
HH_OPERATION(MainMenuHandler, PrivacyPolicyButtonClick)
HH_OPERATION(MainMenuHandler, nameBackButton)
HH_OPERATION(MainMenuHandler, EffectsEnable)
HH_OPERATION(MainMenuHandler, MusicEnable)
HH_OPERATION(MainMenuHandler, GetName)
HH_OPERATION(MainMenuHandler, yesBtn)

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

}  // namespace

void MainMenuHandler::OnCreate() {
  if (!Instance) Instance = this;
}

void MainMenuHandler::OnStart() {
  if (PersistentDataManager::instance) PersistentDataManager::instance->LoadData();
  GameManager* manager = Manager();
  if (manager) {
    manager->sceneloadinngCheck = true;
    manager->isGamePaused(false);
  }
  if (PlayButton) hh::Tween::ScaleTo(PlayButton.Get(), kPlayPulseScale, kPlayPulseSeconds).SetYoyo();
  if (Logo) hh::Tween::ScaleTo(Logo.Get(), kLogoPulseScale, kLogoPulseSeconds).SetYoyo();
  frontend::PlayMusic(&AudioClipsSource::MainMenuClip);
  if (manager) manager->MainMenuStart();
}

void MainMenuHandler::OnClickPlayButton() {
  if (GameManager* manager = Manager()) manager->ChangeScene("Loading2");
  frontend::PlayGenericClick();
  if (GameManager* manager = Manager()) manager->PlayBtnAd();
}

void MainMenuHandler::RewardedVideoScore() {}

void MainMenuHandler::SettingsButtonClick() {
  SetActive(SettingPanel, true);
  BigBanner(true);
  frontend::PlayGenericClick();
}

void MainMenuHandler::SettingBackButton() {
  BigBanner(false);
  SetActive(SettingPanel, false);
  frontend::PlayGenericClick();
}

void MainMenuHandler::SoundOnOffButtonClick() { frontend::PlayGenericClick(); }

void MainMenuHandler::MusicOnOffButtonClick() { frontend::PlayGenericClick(); }

void MainMenuHandler::InfoButtonClick() {
  SetActive(InfoPannel, true);
  BigBanner(true);
  ScaleBox(InfoPannel, kInfoOpenScale, kInfoSeconds, hh::kDefaultEase);
  frontend::PlayGenericClick();
}

void MainMenuHandler::InfoPanelBackButton() {
  hh::Ref<hh::GameObject> panel = InfoPannel;
  ScaleBox(InfoPannel, 0, kInfoSeconds, hh::Ease::InBack, [panel] {
    BigBanner(false);
    SetActive(panel, false);
  });
  frontend::PlayGenericClick();
}

void MainMenuHandler::ChangeNameButtonClick() {
  SetActive(ChangeNamePannel, true);
  ScaleBox(ChangeNamePannel, kNameOpenScale, kNameOpenSeconds, hh::Ease::OutBounce);
  frontend::PlayGenericClick();
}

void MainMenuHandler::UpdatePlayerName(std::string /*playerName*/) {}

void MainMenuHandler::PrivacyPolicyButtonClick() {
  // The platform opens http(s) addresses only and logs a warning for anything else.
  hh::OpenUrl(PrivacyPolicyLink);
  frontend::PlayGenericClick();
}

void MainMenuHandler::nameBackButton() {
  hh::Ref<hh::GameObject> panel = ChangeNamePannel;
  ScaleBox(ChangeNamePannel, 0, kNameCloseSeconds, hh::Ease::InBounce, [panel] { SetActive(panel, false); });
  frontend::PlayGenericClick();
}

void MainMenuHandler::EffectsEnable() {
  SoundManager* sound = Singleton<SoundManager>::Instance();
  if (sound && SoundSlider) sound->EffectsVolume(SoundSlider->Value());
}

void MainMenuHandler::MusicEnable() {
  SoundManager* sound = Singleton<SoundManager>::Instance();
  if (sound && musicSlider) sound->MusicVolume(musicSlider->Value());
}

void MainMenuHandler::GetName() {
  userName = setname ? setname->text : std::string();
  if (getname) getname->text = userName;
  hh::Time::SetScale(1);
  hh::Log::Info("STRING IS...." + (getname ? getname->text : std::string()));
  hh::Prefs::Get().SetString(kPlayerNameKey, userName, /*flush=*/true);
  if (getname) getname->text = userName;
  hh::Ref<hh::GameObject> panel = ChangeNamePannel;
  ScaleBox(ChangeNamePannel, 0, kNameCloseSeconds, hh::Ease::InBounce, [panel] { SetActive(panel, false); });
  frontend::PlayGenericClick();
}

void MainMenuHandler::yesBtn() { hh::World().RequestQuit(); }
