/*
 * Checks how FindControl turns a slash-separated path into one object of the loaded scene. The
 * fixture builds a hierarchy in which the same names recur under different parents and keeps
 * pointers to the objects expected back. The names before the last must be ancestors in the given
 * order, though levels between them may be left out. One test covers paths that lead to an object,
 * the other the error texts for none or several.
 */
#include "app/hushhouse/control_path.h"

#include "engine/core/runtime.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using namespace hh;

namespace {

// Canvas/PausePannel/Card/MainMenuButton, Canvas/LevelCompletePannel/MainMenuButton,
// Left/Panel/OK, Right/Panel/OK and an inactive Hidden/Panel/OK.
class ControlPathTest : public ::testing::Test {
 protected:
  // The builder stores its pointers through this, so it may run only while the fixture lives.
  // Loading the scene at once fills them before a test body starts.
  void SetUp() override {
    Runtime& rt = hh::testing::World();
    rt.Scenes().Register("Menu", [this](Scene& s) {
      GameObject* canvas = s.CreateObject("Canvas");
      pauseButton = s.CreateObject("MainMenuButton", s.CreateObject("Card", s.CreateObject("PausePannel", canvas)));
      completeButton = s.CreateObject("MainMenuButton", s.CreateObject("LevelCompletePannel", canvas));
      leftOk = s.CreateObject("OK", s.CreateObject("Panel", s.CreateObject("Left")));
      s.CreateObject("OK", s.CreateObject("Panel", s.CreateObject("Right")));
      // Only the parent is switched off; its OK child is never switched itself. That makes it a
      // check that activity is judged through the ancestors.
      GameObject* hidden = s.CreateObject("Hidden");
      s.CreateObject("OK", s.CreateObject("Panel", hidden));
      hidden->SetActive(false);
      return true;
    });
    rt.LoadSceneNow("Menu");
  }

  GameObject* pauseButton = nullptr;
  GameObject* completeButton = nullptr;
  GameObject* leftOk = nullptr;
};

// The first four rows reach the same button, with Card or Canvas given or left out. The last row
// is a bare name: two active buttons carry it, yet the first one created is returned without an
// error, unlike a path that fits twice.
TEST_F(ControlPathTest, APathFindsTheOneObjectNamedLastUnderTheNamesBeforeInOrder) {
  struct Case {
    const char* name;
    GameObject* expected;
  };
  for (const Case& c : std::vector<Case>{{"PausePannel/MainMenuButton", pauseButton},
                                         {"Canvas/PausePannel/MainMenuButton", pauseButton},
                                         {"Canvas/PausePannel/Card/MainMenuButton", pauseButton},
                                         {"PausePannel/Card/MainMenuButton", pauseButton},
                                         {"LevelCompletePannel/MainMenuButton", completeButton},
                                         {"Left/Panel/OK", leftOk},
                                         {"MainMenuButton", pauseButton}}) {
    ControlMatch match = FindControl(hh::testing::World(), c.name);
    EXPECT_EQ(match.object, c.expected) << c.name << ": " << match.error;
    EXPECT_EQ(match.error, "") << c.name;
  }
}

// "Pannel" is merely the end of longer names, so names must match whole. The next two rows give
// real ancestors in the wrong order. Panel/OK exists three times, but the inactive one is not
// counted, which leaves 2.
TEST_F(ControlPathTest, NoFitOrSeveralFitsAreClearErrors) {
  struct Case {
    const char* name;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {"Pannel/MainMenuButton", "no active control named Pannel/MainMenuButton"},
           {"PausePannel/Canvas/MainMenuButton", "no active control named PausePannel/Canvas/MainMenuButton"},
           {"Card/PausePannel/MainMenuButton", "no active control named Card/PausePannel/MainMenuButton"},
           {"Canvas/MainMenuButton", "the control path Canvas/MainMenuButton fits 2 active objects "
                                     "(Canvas/PausePannel/Card/MainMenuButton, Canvas/LevelCompletePannel/MainMenuButton); "
                                     "give more of its path"},
           {"Hidden/Panel/OK", "no active control named Hidden/Panel/OK"},
           {"Nothing", "no active control named Nothing"},
           {"Panel/OK", "the control path Panel/OK fits 2 active objects (Left/Panel/OK, Right/Panel/OK); "
                        "give more of its path"}}) {
    ControlMatch match = FindControl(hh::testing::World(), c.name);
    // Several fits must also give null, so that a caller never acts on an arbitrary one of them.
    EXPECT_EQ(match.object, nullptr) << c.name;
    EXPECT_EQ(match.error, c.error);
  }
}

}  // namespace
