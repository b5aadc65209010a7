// A script's NAME for a control: an object's name, or names joined by "/" that end with the object's
// own name, each name before it one of its ancestors in order, the objects between them left out
// ("PausePannel/MainMenuButton" finds Canvas/PausePannel/Card/MainMenuButton). Active objects of the
// current and the kept scenes only.
#pragma once

#include <string>
#include <string_view>

namespace hh {

class GameObject;
class Runtime;

struct ControlMatch {
  GameObject* object = nullptr;
  std::string error;  // set when object is null: nothing fits, or a path fits more than one object
};

// A name alone gives the first active object of that name. A path gives the object whose whole path
// from its scene's root it is, else the one object it fits; several are an error that lists them.
ControlMatch FindControl(const Runtime& runtime, std::string_view name);

}  // namespace hh
