/*
 * Shows or hides the quit panel when one is set, playing the click either way.
 */
#include "game/frontend/QuitConfirmation.h"

#include "game/frontend/FrontEndSounds.h"

void QuitConfirmation::Open() {
  if (QuitPannel) QuitPannel->SetActive(true);
  frontend::PlayGenericClick(runtime());
}

void QuitConfirmation::Close() {
  if (QuitPannel) QuitPannel->SetActive(false);
  frontend::PlayGenericClick(runtime());
}
