// What scene files can name from the audio module: the AudioSource component and clips ("clip": NAME).
// Scene files can name them once RegisterAudioSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterAudioSceneTypes();

}  // namespace hh
