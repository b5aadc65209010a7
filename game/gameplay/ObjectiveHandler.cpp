#include "game/gameplay/ObjectiveHandler.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/ui/strings.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/CatalogueEffect.h"
#include "game/gameplay/GamePlayHandler.h"

namespace {

// Bytes in the UTF-8 sequence that starts with `lead`, so a character is never split while typing.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void ObjectiveHandler::OnCreate() {
  if (!Instance) Instance = this;
}

void ObjectiveHandler::OnUpdate() {
  if (!runtime().input().PointerHeld() || check) return;
  check = true;
  StopAllSequences();
  if (_text) _text->text = hh::Strings::Tr(GamePlayHandler::instance->CurrentLevel().Objective);
}

void ObjectiveHandler::WriteText(std::string msg) {
  hh::Log::Info("Write Text");
  // Typed in the language in force; what is typed so far is shown as it is, never looked up again.
  message = hh::Strings::Tr(msg);
  if (!_text) return;
  _text->translate = false;
  _text->text.clear();
  StartSequence(TypeText());
}

hh::Sequence ObjectiveHandler::TypeText() {
  hh::Log::Info("Tupe Text");
  for (size_t at = 0; at < message.size();) {
    const size_t length = CharacterLength(static_cast<unsigned char>(message[at]));
    _text->text += message.substr(at, length);
    if (message[at] != ' ') PlayCatalogueEffect(runtime(), &AudioClipsSource::typewritterEfect);
    at += length;
    co_await hh::NextFrame();
    co_await hh::Wait(letterPause);
  }
}
