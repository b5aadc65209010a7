// InputField: an editable line of text. A tap focuses it and turns on the platform's text input
// (an on-screen keyboard on phones); typed text and Backspace edit it; Enter, a tap elsewhere or
// EndEdit ends the edit and runs onEndEdit with the text. The text shows in textComponent, and the
// placeholder object shows while the text is empty.
#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>

namespace hh {

class InputField : public Selectable {
 public:
  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("text", text_);
    v("characterLimit", characterLimit);
    v("onValueChanged", onValueChanged);
    v("onEndEdit", onEndEdit);
  }

  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  int characterLimit = 0;  // characters; 0 is no limit
  EventList onValueChanged;
  EventList onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);

  bool IsFocused() const;
  void Focus();
  void EndEdit();
  // What the script's "type" step does: focus, replace the text, end the edit.
  void Type(const std::string& text);

  void OnStart() override;
  void OnUpdate() override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Show();

  std::string text_;
};

}  // namespace hh
