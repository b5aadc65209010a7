#include "game/frontend/QuitConfirmation.h"

#include "engine/scene/registry.h"
#include "game/frontend/FrontEndSounds.h"

HH_COMPONENT(QuitConfirmation)
HH_OPERATION(QuitConfirmation, Open)
HH_OPERATION(QuitConfirmation, Close)

void QuitConfirmation::Open() {
  if (QuitPannel) QuitPannel->SetActive(true);
  frontend::PlayGenericClick();
}

void QuitConfirmation::Close() {
  if (QuitPannel) QuitPannel->SetActive(false);
  frontend::PlayGenericClick();
}
