/*
 * Keeps the edited text in text_ and passes edits through SetText, which limits, shows and
 * announces them. The UI service holds which field is focused; while it is this one, OnUpdate
 * applies the frame's typing.
 */
#include "engine/ui/input_field.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_service.h"

namespace hh {
namespace {

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx): é is two bytes but counts as
// one.
size_t CountCharacters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

void PopCharacter(std::string& utf8) {
  while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.pop_back();
  if (!utf8.empty()) utf8.pop_back();
}

// Cuts between characters, not inside one; a limit of 0 or less cuts nothing.
std::string Limited(const std::string& utf8, int limit) {
  if (limit <= 0) return utf8;
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80) ++len;
    if (CountCharacters(out) >= static_cast<size_t>(limit)) break;
    out.append(utf8, i, len);
    i += len;
  }
  return out;
}

}  // namespace

void InputField::SetText(const std::string& text) {
  std::string limited = Limited(text, characterLimit);
  // OnUpdate calls this each frame while focused, so unchanged text must not raise onValueChanged.
  if (limited == text_) {
    Show();
    return;
  }
  text_ = std::move(limited);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetActive(text_.empty());
}

bool InputField::IsFocused() const { return runtime().ui().Focused() == this; }

void InputField::Focus() {
  if (IsFocused() || !interactable) return;
  runtime().ui().SetFocus(this);
  runtime().input().StartTextInput();
}

void InputField::EndEdit() {
  if (!IsFocused()) return;
  // Focus is cleared before the listeners run, so an EndEdit from one of them returns at once.
  runtime().ui().SetFocus(nullptr);
  runtime().input().StopTextInput();
  onEndEdit.Invoke(text_);
}

void InputField::Type(const std::string& text) {
  Focus();
  SetText(text);
  EndEdit();
}

void InputField::OnStart() { Show(); }

void InputField::OnUpdate() {
  if (!IsFocused()) return;
  std::string edited = text_ + runtime().input().TypedText();
  if (runtime().input().GetKeyDown(Key::Backspace)) PopCharacter(edited);
  SetText(edited);
  // Read last, so onEndEdit gets the text typed in the same frame.
  if (runtime().input().GetKeyDown(Key::Enter)) EndEdit();
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

}  // namespace hh
