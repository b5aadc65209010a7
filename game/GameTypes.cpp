/*
 * Fills the engine's scene registries with the types, callable operations, shared records and
 * scene checks that this game uses. The engine modules register first, then the game's own entries
 * follow, grouped by folder. Within the list a component comes before its operations, and a
 * folder's scene check, where it has one, comes after that folder's entries. A new component or
 * operation has to be added here before a scene file can refer to it.
 */
#include "game/GameTypes.h"

#include "engine/anim/scene_types.h"
#include "engine/audio/scene_types.h"
#include "engine/input/scene_types.h"
#include "engine/nav/scene_types.h"
#include "engine/physics/scene_types.h"
#include "engine/render/scene_types.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/shared_assets.h"
#include "engine/ui/scene_types.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/DoorSound.h"
#include "game/audio/FlightSound.h"
#include "game/audio/FootstepSurface.h"
#include "game/audio/Footsteps.h"
#include "game/audio/KeeperSounds.h"
#include "game/audio/NightAmbience.h"
#include "game/audio/SoundCue.h"
#include "game/audio/SoundManager.h"
#include "game/content/ActivationEvents.h"
#include "game/content/ActivationLoopCheck.h"
#include "game/content/FigureRig.h"
#include "game/content/IdleShake.h"
#include "game/content/KeyframePath.h"
#include "game/content/ObjectSwitch.h"
#include "game/content/PlayerReach.h"
#include "game/content/ShutDoor.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/frontend/BackKey.h"
#include "game/frontend/FrontEndChecks.h"
#include "game/frontend/LevelHandler.h"
#include "game/frontend/LoadingHandler1.h"
#include "game/frontend/LoadingHandler2.h"
#include "game/frontend/LoadingTips.h"
#include "game/frontend/LockedLevelNotice.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/PrivacyOptions.h"
#include "game/frontend/QuitConfirmation.h"
#include "game/frontend/SettingsPanel.h"
#include "game/frontend/SoundToggle.h"
#include "game/gameplay/CarriedItems.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/GameplaySceneChecks.h"
#include "game/gameplay/KeeperCue.h"
#include "game/gameplay/KeeperSense.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/gameplay/ObjectiveReminder.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "game/gameplay/WatchVideos.h"
#include "game/gameplay/WinSummary.h"
#include "game/mechanics/ChangeDot.h"
#include "game/mechanics/ColorTween.h"
#include "game/mechanics/CutRope.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/FinalChck.h"
#include "game/mechanics/GrabThingsScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "game/mechanics/MechanicsSceneChecks.h"
#include "game/mechanics/OpenRespectiveDoor.h"
#include "game/mechanics/PlayerManager.h"
#include "game/mechanics/ScreenShot.h"
#include "game/mechanics/ThrowObject.h"
#include "game/mechanics/opendoor.h"
#include "game/mechanics/rotator.h"
#include "game/monetization/MonetizationData.h"
#include "game/monetization/MonetizationManager.h"
#include "game/monetization/ServerIntegrationManager.h"

void GameTypes::Register() {
  // Scene checks add up, so the list runs once however often it is asked for.
  static bool registered = false;
  // The first call does all the work and later ones return here, so both the app's start and any
  // number of tests may call it. The flag is a plain bool with no lock, so calls belong on one
  // thread.
  if (registered) return;
  // Set before the work rather than after it, so a call made from inside one of the registrations
  // below would return at once instead of starting the list again. It also means that a run cut
  // short by an exception is not repeated.
  registered = true;

  // Scene files name engine components next to the game's own, so the modules' types are part of
  // the same call. Each module keeps its own list behind one function; an engine type is added
  // there, not here.
  hh::RegisterAnimSceneTypes();
  hh::RegisterAudioSceneTypes();
  hh::RegisterInputSceneTypes();
  hh::RegisterNavSceneTypes();
  hh::RegisterPhysicsSceneTypes();
  hh::RegisterRenderSceneTypes();
  hh::RegisterUiSceneTypes();

  // core
  HH_SHARED_ASSET(GameData, "GameData", &GameData::Shared());
  // This is the one place where GameManager is registered as a component. Its operations come in
  // two groups: three here, and the ones for ads and banners in the monetization section further
  // down.
  HH_COMPONENT(GameManager);
  // The macro is given the class and the method and no separate text, so the method's own spelling
  // is the only name passed on. Renaming a method therefore has to go together with the scene
  // files that call it.
  HH_OPERATION(GameManager, ChangeScene);
  HH_OPERATION(GameManager, isGamePaused);
  HH_OPERATION(GameManager, OnWatchVideoReward);
  HH_COMPONENT(PersistentDataManager);
  HH_OPERATION(PersistentDataManager, LoadData);
  HH_OPERATION(PersistentDataManager, SaveData);

  // audio
  HH_COMPONENT(AudioClipsSource);
  HH_COMPONENT(AudioManager);
  HH_OPERATION(AudioManager, StopSingle);
  HH_OPERATION(AudioManager, StopSFx);
  HH_OPERATION(AudioManager, ResumeBgSound);
  // From here to NightAmbience the components have no operations: a scene can place them, but this
  // list gives it nothing to call on them.
  HH_COMPONENT(DoorSound);
  HH_COMPONENT(FlightSound);
  HH_COMPONENT(FootstepSurface);
  HH_COMPONENT(Footsteps);
  HH_COMPONENT(KeeperSounds);
  HH_COMPONENT(NightAmbience);
  HH_COMPONENT(SoundCue);
  HH_OPERATION(SoundCue, Play);
  HH_COMPONENT(SoundManager);
  // Play is also an operation of SoundCue. Operations are registered per class, so the same name
  // may appear under several of them, as Show does for WinSummary and ObjectSwitch.
  HH_OPERATION(SoundManager, Play);
  HH_OPERATION(SoundManager, Pause);
  HH_OPERATION(SoundManager, Resume);
  HH_OPERATION(SoundManager, PersistSetting);
  HH_OPERATION(SoundManager, EffectsVolume);
  HH_OPERATION(SoundManager, MusicVolume);

  // frontend
  HH_COMPONENT(BackKey);
  HH_COMPONENT(LevelHandler);
  HH_OPERATION(LevelHandler, ChangeLevel);
  HH_OPERATION(LevelHandler, BackBtn);
  HH_OPERATION(LevelHandler, LockBtn);
  HH_COMPONENT(LoadingHandler1);
  // GameManager registers a LoadAds of its own below; an event has to name the right component as
  // well as the operation.
  HH_OPERATION(LoadingHandler1, LoadAds);
  HH_OPERATION(LoadingHandler1, ShowNecessaryAds);
  HH_COMPONENT(LoadingHandler2);
  HH_COMPONENT(LoadingTips);
  HH_COMPONENT(LockedLevelNotice);
  HH_OPERATION(LockedLevelNotice, Tell);
  HH_COMPONENT(MainMenuHandler);
  // The names follow no single style, from OnClickPlayButton to nameBackButton and yesBtn. Copy
  // them letter for letter into a scene file, capitals included.
  HH_OPERATION(MainMenuHandler, OnClickPlayButton);
  HH_OPERATION(MainMenuHandler, RewardedVideoScore);
  HH_OPERATION(MainMenuHandler, SettingsButtonClick);
  HH_OPERATION(MainMenuHandler, SettingBackButton);
  HH_OPERATION(MainMenuHandler, SoundOnOffButtonClick);
  HH_OPERATION(MainMenuHandler, MusicOnOffButtonClick);
  HH_OPERATION(MainMenuHandler, InfoButtonClick);
  HH_OPERATION(MainMenuHandler, InfoPanelBackButton);
  HH_OPERATION(MainMenuHandler, ChangeNameButtonClick);
  HH_OPERATION(MainMenuHandler, UpdatePlayerName);
  HH_OPERATION(MainMenuHandler, PrivacyPolicyButtonClick);
  HH_OPERATION(MainMenuHandler, nameBackButton);
  HH_OPERATION(MainMenuHandler, EffectsEnable);
  HH_OPERATION(MainMenuHandler, MusicEnable);
  HH_OPERATION(MainMenuHandler, GetName);
  HH_OPERATION(MainMenuHandler, yesBtn);
  HH_COMPONENT(PrivacyOptions);
  HH_OPERATION(PrivacyOptions, OpenOptions);
  HH_OPERATION(PrivacyOptions, CloseOptions);
  HH_OPERATION(PrivacyOptions, AllowPersonalisedAds);
  HH_OPERATION(PrivacyOptions, RefusePersonalisedAds);
  HH_OPERATION(PrivacyOptions, DismissNotice);
  HH_COMPONENT(QuitConfirmation);
  HH_OPERATION(QuitConfirmation, Open);
  HH_OPERATION(QuitConfirmation, Close);
  HH_COMPONENT(SettingsPanel);
  HH_OPERATION(SettingsPanel, ShowPage);
  HH_OPERATION(SettingsPanel, LookSensitivityChanged);
  HH_OPERATION(SettingsPanel, ControlOpacityChanged);
  HH_OPERATION(SettingsPanel, ToggleInvertLook);
  HH_OPERATION(SettingsPanel, NextControlSize);
  HH_OPERATION(SettingsPanel, ToggleVibration);
  HH_OPERATION(SettingsPanel, ToggleFrameCap);
  HH_OPERATION(SettingsPanel, ToggleGraphics);
  HH_OPERATION(SettingsPanel, ToggleTapInsteadOfHold);
  HH_OPERATION(SettingsPanel, ToggleTextSize);
  HH_OPERATION(SettingsPanel, NextLanguage);
  HH_COMPONENT(SoundToggle);
  HH_OPERATION(SoundToggle, Toggle);
  // Only the function's address is handed over here; the check is not run by this line. Gameplay,
  // mechanics and content each add one in the same way, which makes four, and a second pass
  // through this list would add all four again.
  hh::SceneChecks::Add(&FrontEndChecks::Run);

  // gameplay
  HH_COMPONENT(CarriedItems);
  HH_COMPONENT(GamePlayHandler);
  HH_OPERATION(GamePlayHandler, EnemyActive);
  HH_OPERATION(GamePlayHandler, ActiveSafePlace);
  HH_OPERATION(GamePlayHandler, ActiveItems);
  HH_OPERATION(GamePlayHandler, ActiveCutCams);
  // The opposites are not spelled alike: this one begins with Disactive, while the partner of
  // ActivePartical below begins with Deactive. Neither can be guessed from the other.
  HH_OPERATION(GamePlayHandler, DisactiveCutCams);
  HH_OPERATION(GamePlayHandler, ActivePlayer);
  HH_OPERATION(GamePlayHandler, ActivePartical);
  HH_OPERATION(GamePlayHandler, DeactivePartical);
  HH_COMPONENT(KeeperCue);
  HH_OPERATION(KeeperCue, Heard);
  HH_OPERATION(KeeperCue, Lost);
  HH_COMPONENT(KeeperSense);
  HH_COMPONENT(ObjectiveHandler);
  HH_OPERATION(ObjectiveHandler, WriteText);
  HH_COMPONENT(ObjectiveReminder);
  HH_COMPONENT(TimerScript);
  HH_OPERATION(TimerScript, UpdateTimer);
  HH_COMPONENT(UIManager);
  // Seventeen operations follow for UIManager, the longest list of any component here. Removing
  // one that looks unused in C++ needs a search of the scene files too, since they call operations
  // by name.
  HH_OPERATION(UIManager, OnObjectivePannelShow);
  HH_OPERATION(UIManager, ObjectPannelOKBtnClick);
  HH_OPERATION(UIManager, OnGamePausePannelShow);
  HH_OPERATION(UIManager, OnGameResume);
  HH_OPERATION(UIManager, OnMainMenuButtonClick);
  HH_OPERATION(UIManager, OnRestartLevel);
  HH_OPERATION(UIManager, OnNextLevel);
  HH_OPERATION(UIManager, Help);
  HH_OPERATION(UIManager, OnPuzzlePanelShow);
  HH_OPERATION(UIManager, TimesUp);
  HH_OPERATION(UIManager, WatchVideoPanel);
  HH_OPERATION(UIManager, WatchVideoAd);
  HH_OPERATION(UIManager, nothanks);
  HH_OPERATION(UIManager, OnWatchedVideoSuccessfully);
  HH_OPERATION(UIManager, OnLevelCompletePannelShow);
  HH_OPERATION(UIManager, winLevel);
  HH_OPERATION(UIManager, OnLevelFailedPannelShow);
  HH_COMPONENT(WatchVideos);
  HH_OPERATION(WatchVideos, OpenPanel);
  HH_OPERATION(WatchVideos, ClosePanel);
  HH_COMPONENT(WinSummary);
  HH_OPERATION(WinSummary, Show);
  hh::SceneChecks::Add(&GameplaySceneChecks::Run);

  // mechanics
  HH_COMPONENT(ChangeDot);
  HH_OPERATION(ChangeDot, TakeShot);
  HH_OPERATION(ChangeDot, Waitfor);
  HH_COMPONENT(ColorTween);
  HH_COMPONENT(CutRope);
  HH_OPERATION(CutRope, ActiveCutfun);
  HH_COMPONENT(EnemyScript);
  // Six of EnemyScript's operations are listed here; a seventh, EndCamAnim, is added at the end of
  // this section because it needs a different form.
  HH_OPERATION(EnemyScript, ShakeIt);
  HH_OPERATION(EnemyScript, setEnmeyDes);
  HH_OPERATION(EnemyScript, ClownDie);
  HH_OPERATION(EnemyScript, FadeIIn);
  HH_OPERATION(EnemyScript, FadeOOut);
  HH_OPERATION(EnemyScript, TaskLvl7);
  HH_COMPONENT(FinalChck);
  HH_COMPONENT(GrabThingsScript);
  HH_COMPONENT(LongButtonClick);
  // With these two registered, an event list in a scene can drive the press and the release by
  // name. They belong together, so a scene that wires one will normally need the other.
  HH_OPERATION(LongButtonClick, OnPointerDown);
  HH_OPERATION(LongButtonClick, OnPointerUp);
  HH_COMPONENT(OpenRespectiveDoor);
  // One letter separates this operation, opendoors, from the component opendoor registered a few
  // lines below. They are different things: the operation belongs to OpenRespectiveDoor.
  HH_OPERATION(OpenRespectiveDoor, opendoors);
  HH_COMPONENT(PlayerManager);
  HH_OPERATION(PlayerManager, GrabItem);
  HH_OPERATION(PlayerManager, HitThrowObject);
  HH_COMPONENT(ScreenShot);
  HH_COMPONENT(ThrowObject);
  HH_COMPONENT(opendoor);
  HH_COMPONENT(rotator);
  // Written out instead of using HH_OPERATION because the two names differ: scenes say EndCamAnim,
  // and the method that runs is StartEndCamAnim. Using the macro with the method's name would
  // leave scenes that say EndCamAnim without a match.
  hh::ComponentRegistry::AddOperation<EnemyScript>("EndCamAnim", &EnemyScript::StartEndCamAnim);
  hh::SceneChecks::Add(&MechanicsSceneChecks::Run);

  // content
  HH_COMPONENT(ActivationEvents);
  HH_COMPONENT(FigureRig);
  HH_COMPONENT(IdleShake);
  HH_OPERATION(IdleShake, Open);
  HH_COMPONENT(KeyframePath);
  HH_COMPONENT(ObjectSwitch);
  HH_OPERATION(ObjectSwitch, Show);
  HH_OPERATION(ObjectSwitch, Hide);
  HH_COMPONENT(PlayerReach);
  HH_COMPONENT(ShutDoor);
  hh::SceneChecks::Add(&ActivationLoopCheck::Run);

  // monetization
  HH_OPERATION(GameManager, LoadAds);
  // These add to the GameManager component registered under core, so there is no second
  // HH_COMPONENT for it. They sit here to keep everything about ads and banners together.
  HH_OPERATION(GameManager, FirstLoadingStart);
  HH_OPERATION(GameManager, MainMenuStart);
  HH_OPERATION(GameManager, MainMenuBigBanner);
  HH_OPERATION(GameManager, ExitBigBanner);
  HH_OPERATION(GameManager, LevelSelectionStart);
  HH_OPERATION(GameManager, LoadingStart);
  HH_OPERATION(GameManager, CharacterSelectionStart);
  HH_OPERATION(GameManager, GamePlayStart);
  HH_OPERATION(GameManager, PauseBigBanner);
  HH_OPERATION(GameManager, LevelCompleteBigBanner);
  HH_OPERATION(GameManager, LevelFailBigBanner);
  HH_OPERATION(GameManager, PlayBtnAd);
  HH_OPERATION(GameManager, LevelBtnAd);
  HH_OPERATION(GameManager, PauseBtnAd);
  HH_OPERATION(GameManager, LevelCompleteAd);
  HH_OPERATION(GameManager, LevelFailAd);
  HH_OPERATION(GameManager, HomeBtnAd);
  HH_OPERATION(GameManager, RewardedAd);
  HH_OPERATION(GameManager, HideBanners);
  // Handed over by address, as GameData is above, so the object behind Shared() has to stay in
  // place for as long as scenes can name it.
  HH_SHARED_ASSET(MonetizationData, "MonetizationData", &MonetizationData::Shared());
  // Given with its namespace, unlike the other components in this list, because the class does not
  // live in the global one.
  HH_COMPONENT(HalvornMonetization::MonetizationManager);
  HH_COMPONENT(ServerIntegrationManager);

  // analytics
  HH_COMPONENT(AnalyticsManager);
}
