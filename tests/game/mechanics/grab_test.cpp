/*
 * Checks how the player takes items: contact offers an item, the grab counts it, and special items
 * get handling of their own. Item registers an object with the selected level, Reach reports the
 * contact to both sides, and GrabItem then does the taking. Levels and items have to be set up
 * before the first frame, and the task flag after it, since level set-up clears that flag. Most
 * tests call the contact handlers directly; the first one goes through real physics.
 */
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/raw_image.h"
#include "game/mechanics/CutRope.h"
#include "game/mechanics/GrabThingsScript.h"
#include "game/mechanics/PlayerManager.h"
#include "game/mechanics/ThrowObject.h"
#include "game/mechanics/rotator.h"
#include "tests/game/mechanics/mechanics_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class GrabTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    pm = player->AddComponent<PlayerManager>();
    pm->GrabButton = Make("GrabButton", false);
    pm->RopCutButton = Make("RopCutButton", false);
    pm->LastScene = Make("LastScene", false);
    pm->PhotoCam = Make("PhotoCam", false);
    pm->CamImage = Make("CamImage");
    // The image object is active, but its child is inactive and its RawImage disabled, so a test
    // can tell that the photo view switched both on.
    Make("CamImageChild", false)->transform().SetParent(&pm->CamImage->transform());
    pm->CamImage->AddComponent<hh::RawImage>()->SetEnabled(false);
    pm->Hands = Make("Hands", false);
    pm->Flame = Make("FlameHolder", false);
    level->Partical = Make("Partical");
  }
  hh::GameObject* Item(const std::string& name) {
    hh::GameObject* item = rt.CreateObject(name);
    item->SetTag("itemstoGrab");
    item->AddComponent<hh::SphereCollider>()->isTrigger = true;
    item->AddComponent<GrabThingsScript>();
    // Goes into the list of the level selected at this moment, so SetLevel has to come before
    // Item.
    level->GameLevels[static_cast<size_t>(manager->LevelSelected)].LevelItems.emplace_back(item);
    return item;
  }
  // The player walks into the item's volume: both sides see the contact.
  void Reach(hh::GameObject* item) {
    // The player needs a SphereCollider before this call, because the result of GetComponent is
    // dereferenced unchecked. That is why the tests add one first, and again after each Restart.
    item->GetComponent<GrabThingsScript>()->OnTriggerStay(*player->GetComponent<hh::SphereCollider>());
    pm->OnTriggerStay(*item->GetComponent<hh::SphereCollider>());
  }
  void Take(hh::GameObject* item) {
    Reach(item);
    pm->GrabItem();
  }

  PlayerManager* pm = nullptr;
};

TEST_F(GrabTest, WalkingIntoAnItemsVolumeOffersItAndWalkingOutWithdrawsIt) {
  player->AddComponent<hh::CapsuleCollider>();
  // This test uses no Reach: the colliders and the kinematic body let physics report the contacts
  // by itself as the player is moved.
  player->AddComponent<hh::Rigidbody>()->isKinematic = true;
  hh::GameObject* box = Item("Box");
  box->transform().SetPosition({0, 0, 3});
  rt.RunFor(0.1);
  EXPECT_FALSE(pm->GrabButton->ActiveSelf());
  player->transform().SetPosition({0, 0, 2.8f});
  rt.RunFor(0.1);
  EXPECT_TRUE(box->GetComponent<GrabThingsScript>()->GrabMe);
  EXPECT_TRUE(pm->GrabButton->ActiveSelf());
  // Six metres from the item, so the volumes part and the offer has to be withdrawn on both sides.
  player->transform().SetPosition({0, 0, -3});
  rt.RunFor(0.1);
  EXPECT_FALSE(pm->GrabButton->ActiveSelf());
  EXPECT_FALSE(box->GetComponent<GrabThingsScript>()->GrabMe);
  // Coming back must offer the item again; leaving may not use it up.
  player->transform().SetPosition({0, 0, 2.8f});
  rt.RunFor(0.1);
  EXPECT_TRUE(pm->GrabButton->ActiveSelf());
}

// A level index with the task flag before and after all three items are taken.
struct LastItemCase {
  int levelIndex;
  bool itemCheckBefore;
  bool itemCheckAfter;
};

TEST_F(GrabTest, TakingTheLastOfThreeItemsMarksTheTaskDoneExceptOnLevelsTwoAndFive) {
  // Index 0 sets the flag with the last item. Index 2 leaves it as it was, false or true, and
  // index 5 turns a set flag off.
  const LastItemCase cases[] = {{0, false, true}, {2, false, false}, {2, true, true}, {5, true, false}};
  for (const LastItemCase& c : cases) {
    Restart();
    SetLevel(c.levelIndex);
    player->AddComponent<hh::SphereCollider>();
    hh::GameObject* items[] = {Item("A"), Item("B"), Item("C")};
    rt.Step();
    level->itemCheck = c.itemCheckBefore;
    for (hh::GameObject* item : items) Take(item);
    EXPECT_EQ(pm->itemToSteal, 0) << c.levelIndex;
    EXPECT_EQ(level->itemsCount, 3) << c.levelIndex;
    EXPECT_EQ(level->itemCheck, c.itemCheckAfter) << c.levelIndex;
    EXPECT_FALSE(items[2]->ActiveSelf());
    EXPECT_FALSE(level->Partical->ActiveSelf());
  }
}

TEST_F(GrabTest, ALevelWithoutItemsTakesNothingAndLeavesTheTask) {
  player->AddComponent<hh::SphereCollider>();
  rt.Step();
  // Raises the offer by hand, so it is the missing items and not a missing offer that stops the
  // grab.
  pm->grabItem = true;
  pm->GrabItem();
  EXPECT_FALSE(level->itemCheck);
  EXPECT_EQ(level->itemsCount, 0);
}

TEST_F(GrabTest, TheCameraGoesToTheHandUntaggedAndOpensThePhotoView) {
  player->AddComponent<hh::SphereCollider>();
  hh::GameObject* camera = Item("Camera");
  camera->AddComponent<rotator>();
  // The hand is moved off the origin, so the position check shows that the camera was carried to
  // it and not just given a new parent.
  hand->transform().SetPosition({1, 2, 3});
  rt.Step();
  Take(camera);
  EXPECT_TRUE(level->camcheck);
  EXPECT_EQ(camera->transform().Parent(), &hand->transform());
  EXPECT_EQ(camera->transform().Position(), hh::Vec3(1, 2, 3));
  EXPECT_EQ(camera->Tag(), "Untagged");
  EXPECT_FALSE(camera->ActiveSelf());
  // With its rotator, collider and grab script off and its tag gone, the held camera can no longer
  // be offered as an item.
  EXPECT_FALSE(camera->GetComponent<rotator>()->Enabled());
  EXPECT_FALSE(camera->GetComponent<hh::SphereCollider>()->Enabled());
  EXPECT_FALSE(camera->GetComponent<GrabThingsScript>()->Enabled());
  EXPECT_TRUE(pm->PhotoCam->ActiveSelf());
  EXPECT_TRUE(pm->LastScene->ActiveSelf());
  EXPECT_TRUE(pm->CamImage->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_TRUE(pm->CamImage->GetComponent<hh::RawImage>()->Enabled());
}

TEST_F(GrabTest, TheGlassShowsTheGlassViewAndTheRopeCutButton) {
  player->AddComponent<hh::SphereCollider>();
  auto* rope = rt.CreateObject("Rope")->AddComponent<CutRope>();
  rope->MYGlass = Make("MYGlass", false);
  // The exact name, with one s, is what tells this item from the others, as Item builds them all
  // alike. The same goes for Camera and Flame.
  hh::GameObject* glass = Item("Glas");
  rt.Step();
  Take(glass);
  EXPECT_FALSE(glass->ActiveSelf());
  EXPECT_TRUE(rope->MYGlass->ActiveSelf());
  EXPECT_TRUE(pm->RopCutButton->ActiveSelf());
}

TEST_F(GrabTest, TheFlameStaysVisibleOnThePlayerTurnedOverAndCounts) {
  player->AddComponent<hh::SphereCollider>();
  hh::GameObject* flame = Item("Flame");
  rt.Step();
  Take(flame);
  EXPECT_TRUE(flame->ActiveSelf());
  EXPECT_EQ(flame->transform().Parent(), &head->transform());
  const hh::Vec3 p = flame->transform().Position();
  EXPECT_NEAR(p.x, 0.38f, 1e-5f);
  EXPECT_NEAR(p.y, -0.5120001f, 1e-5f);
  EXPECT_NEAR(p.z, 1.09f, 1e-5f);
  // Compared as an angle, because a half turn about x can also be written as half turns about y
  // and z.
  EXPECT_NEAR(hh::AngleBetween(flame->transform().localRotation, hh::EulerDegrees({180, 0, 0})), 0.0f, 0.1f);
  // Unlike the camera, the flame keeps its item tag, so the tag alone cannot show that it has been
  // taken.
  EXPECT_EQ(flame->Tag(), "itemstoGrab");
  EXPECT_EQ(level->itemsCount, 1);
}

TEST_F(GrabTest, TheCarriedFlameIsNotOfferedAgainNorCountedTwice) {
  player->AddComponent<hh::SphereCollider>();
  hh::GameObject* flame = Item("Flame");
  // With a second item still to take, counting the flame twice would make two of two and wrongly
  // mark the task done.
  Item("CarKeys");
  rt.Step();
  Take(flame);
  // One fixed step lets physics run once with the flame in its new place.
  rt.Step(hh::testing::World().time().FixedDelta());
  auto* grab = flame->GetComponent<GrabThingsScript>();
  // The first pass has the player still in the flame's volume; the second reports an exit first,
  // which must not make the flame available again.
  for (bool leftAndCameBack : {false, true}) {
    if (leftAndCameBack) grab->OnTriggerExit(*player->GetComponent<hh::SphereCollider>());
    Reach(flame);
    pm->GrabItem();
    EXPECT_FALSE(grab->GrabMe) << leftAndCameBack;
    EXPECT_FALSE(pm->GrabButton->ActiveSelf()) << leftAndCameBack;
    EXPECT_EQ(level->itemsCount, 1) << leftAndCameBack;
    EXPECT_FALSE(level->itemCheck) << leftAndCameBack;
  }
}

TEST_F(GrabTest, LevelFiveShowsTheHandsAndLevelSevenTheFlame) {
  for (int index : {5, 7}) {
    Restart();
    SetLevel(index);
    rt.Step();
    EXPECT_EQ(pm->Hands->ActiveSelf(), index == 5);
    EXPECT_EQ(pm->Flame->ActiveSelf(), index == 7);
  }
}

TEST_F(GrabTest, RotatorTurnsItsObjectByItsVectorEveryFrame) {
  auto* r = rt.CreateObject("Spinner")->AddComponent<rotator>();
  r->Rotate = {0, 10, 0};
  // Three frames at 10 degrees give 30, so Rotate is an amount for each frame. Taken as degrees
  // per second it would give only 0.5.
  rt.Step(1.0 / 60, 3);
  EXPECT_NEAR(r->transform().LocalEulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
