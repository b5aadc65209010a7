/*
 * Checks how SDL events are turned into the engine's pointers, keys and text. The tests build SDL
 * events by hand and pass them to FeedSdlEvent, which hands them to the world's input. A step of
 * the world then delivers the pointer events to the Recorder, set as the input's router, where
 * their ids, phases and positions can be read.
 */
#include "engine/input/sdl_input.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "tests/support/test_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace hh {
namespace {

// Copies each event it is given, so the events can be checked after the step that delivered them.
class Recorder : public PointerRouter {
 public:
  void Route(const PointerEvent& e) override { events.push_back(e); }
  void AfterPointers() override {}
  std::vector<PointerEvent> events;
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A size with unequal sides shows whether x and y are each scaled by their own side.
    hh::testing::World().input().SetScreenSize({1000, 500});
    hh::testing::World().input().SetRouter(&recorder);
  }
  void TearDown() override {
    // The recorder is a member of the fixture and goes with it, so the input must let go of its
    // address first. Renewing the engine then drops pointers a test left down.
    hh::testing::World().input().SetRouter(nullptr);
    hh::testing::RenewEngine();
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  Recorder recorder;
};

TEST_F(SdlInputTest, FingersGetSmallIdsAndScreenPixels) {
  // SDL's finger id can be any large number; the engine's starts at 1. The position becomes 0.25 *
  // 1000 and 0.5 * 500, so (250, 250).
  FeedSdlEvent(hh::testing::World().input(), Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f));
  FeedSdlEvent(hh::testing::World().input(), Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
  FeedSdlEvent(hh::testing::World().input(), Finger(SDL_FINGERUP, 987654321, 0.25f, 0.5f));
  FeedSdlEvent(hh::testing::World().input(), Finger(SDL_FINGERDOWN, 7, 0.5f, 0.1f));  // takes the freed id
  hh::testing::World().Step();
  ASSERT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events[0].id, 1);
  EXPECT_EQ(recorder.events[0].position, Vec2(250, 250));
  EXPECT_EQ(recorder.events[1].id, 2);
  EXPECT_EQ(recorder.events[2].phase, PointerPhase::Up);
  EXPECT_EQ(recorder.events[3].id, 1);
  // Lifts the two fingers that are still down, so that none stays held after the test.
  FeedSdlEvent(hh::testing::World().input(), Finger(SDL_FINGERUP, 42, 0.75f, 0.5f));
  FeedSdlEvent(hh::testing::World().input(), Finger(SDL_FINGERUP, 7, 0.5f, 0.1f));
  hh::testing::World().Step();
}

TEST_F(SdlInputTest, MouseIsPointerZeroAndTouchEmulatedMouseIsSkipped) {
  // SDL also reports touches as mouse events under this id. Taking them in would count one touch
  // twice, once as a finger and once as the mouse.
  FeedSdlEvent(hh::testing::World().input(), Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10));
  // The last argument scales window coordinates to screen pixels: (20, 30) times 2 gives (40, 60).
  FeedSdlEvent(hh::testing::World().input(), Mouse(SDL_MOUSEBUTTONDOWN, 0, 20, 30), {2, 2});
  hh::testing::World().Step();
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].id, kMousePointer);
  EXPECT_EQ(recorder.events[0].position, Vec2(40, 60));
  EXPECT_TRUE(hh::testing::World().input().PointerHeld());
}

TEST_F(SdlInputTest, KeysAndTextArrive) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  // The return value tells whether the event was one the input uses: true for the key here, false
  // for the window event at the end.
  EXPECT_TRUE(FeedSdlEvent(hh::testing::World().input(), key));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text sits in a fixed array inside the event; this copy stays within its size and ends it
  // with a null.
  SDL_strlcpy(text.text.text, "hi", sizeof(text.text.text));
  FeedSdlEvent(hh::testing::World().input(), text);
  hh::testing::World().Step();
  EXPECT_TRUE(hh::testing::World().input().GetKeyDown(Key::W));
  EXPECT_EQ(hh::testing::World().input().TypedText(), "hi");
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(FeedSdlEvent(hh::testing::World().input(), other));
}

}  // namespace
}  // namespace hh
