// The registration function of the test library in this folder.
#pragma once

void RegisterLinkedSceneTypes();
