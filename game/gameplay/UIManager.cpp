#include "game/gameplay/UIManager.h"

#include "engine/platform/event_stream.h"
#include "engine/scene/registry.h"
#include "game/core/GameManager.h"

HH_COMPONENT(UIManager)
HH_OPERATION(UIManager, OnLevelCompletePannelShow)
HH_OPERATION(UIManager, OnLevelFailedPannelShow)

namespace {

void ReportOutcome(const char* result) {
  hh::EventStream::Emit({{"type", "outcome"}, {"result", result}, {"level", GameManager::instance->LevelSelected}});
}

}  // namespace

void UIManager::OnCreate() {
  if (!Instance) Instance = this;
}

void UIManager::OnLevelCompletePannelShow() {
  if (LevelCompletePannel) LevelCompletePannel->SetActive(true);
  ReportOutcome("complete");
}

void UIManager::OnLevelFailedPannelShow() {
  if (LevelFailedPannel) LevelFailedPannel->SetActive(true);
  ReportOutcome("failed");
}
