/*
 * Plays the offer panel's tweens as a chain in which each completion callback starts the next
 * step, so closing takes three pops of 0.2 s, about 0.6 s in all.
 */
#include "game/gameplay/WatchVideos.h"

#include <functional>
#include <utility>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/gameplay/UIManager.h"

namespace {

constexpr float kPopSeconds = 0.2f;  // real time

void Pop(hh::GameObject* target, float scale, std::function<void()> then) {
  hh::Tween::ScaleTo(target, scale, kPopSeconds).SetEase(hh::Ease::OutBounce).SetRealtime().OnComplete(std::move(then));
}

}  // namespace

void WatchVideos::OpenPanel() {
  hh::Ref<WatchVideos> self(this);
  Pop(Watchvideo.Get(), 1, [self] {
    if (!self) return;
    Pop(self->Nothanks.Get(), 1, [&time = self->time()] { time.SetScale(0); });
  });
}

void WatchVideos::ClosePanel() {
  if (closing_) return;
  closing_ = true;
  hh::Ref<WatchVideos> self(this);
  Pop(Nothanks.Get(), 0, [self] {
    // The component may be destroyed while a tween runs, so it is tested before use; the later
    // steps capture only the time object and reach the panel through UIManager.
    if (!self) return;
    Pop(self->Watchvideo.Get(), 0, [&time = self->time()] {
      hh::GameObject& panel = *UIManager::Instance->WatchVideoPannel;
      Pop(&panel.transform().GetChild(0)->gameObject(), 0, [&time] {
        UIManager::Instance->WatchVideoPannel->SetActive(false);
        UIManager::Instance->OnLevelFailedEvent.Invoke();
        time.SetScale(1);
      });
    });
  });
}
