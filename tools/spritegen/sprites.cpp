/*
 * Draws the UI sprites and the application icon from hand-placed shapes. Each recipe makes a
 * canvas, paints its layers from back to front and returns the image; kSprites ties a file name
 * and slicing borders to each UI recipe. Coordinates are pixels with y growing downwards. The
 * plain icons are white, so their shape lives in the alpha channel.
 */
#include "tools/spritegen/sprites.h"

#include "tools/spritegen/raster.h"

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace {

// The palette.
constexpr Color kNight{0.055f, 0.082f, 0.196f, 0.94f};
constexpr Color kDusk{0.118f, 0.173f, 0.361f, 0.94f};
constexpr Color kEdge{0.290f, 0.380f, 0.650f, 1};
constexpr Color kAmber{0.965f, 0.667f, 0.251f, 1};
constexpr Color kEmber{0.835f, 0.467f, 0.137f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow{0.02f, 0.03f, 0.08f, 0.35f};

constexpr int kIcon = 128;
// The centre of a kIcon square. The icons' other coordinates are written for 128 pixels too, so
// changing kIcon alone would not scale them.
constexpr Vec2 kMid{64, 64};

// The inner box is 3 pixels smaller on each side and its corner radius is 3 less, so the rim keeps
// an even width round the corners.
hh::Image Panel() {
  Canvas c(128, 128);
  c.Fill(RoundedBox(kMid, {62, 62}, 30), kEdge);
  c.FillGradient(RoundedBox(kMid, {59, 59}, 27), kDusk, kNight);
  return c.ToImage();
}

// The shadow sits 4 pixels lower than the plate and shows beneath it. The face spans rows 7 to 83
// of a plate spanning 5 to 89, leaving a 2-pixel rim above and 6 below, which makes the button
// look raised.
hh::Image ButtonPlate() {
  Canvas c(128, 96);
  c.Fill(RoundedBox({64, 51}, {62, 42}, 26), kShadow);
  c.Fill(RoundedBox({64, 47}, {62, 42}, 26), kEmber);
  c.FillGradient(RoundedBox({64, 45}, {59, 38}, 23), kAmber, kEmber);
  return c.ToImage();
}

hh::Image RoundedPanel() {
  Canvas c(128, 128);
  c.Fill(RoundedBox(kMid, {62, 62}, 30), Color{kNight.r, kNight.g, kNight.b, 0.8f});
  return c.ToImage();
}

hh::Image Pause() {
  Canvas c(kIcon, kIcon);
  c.Fill(Union(RoundedBox({46, 64}, {11, 38}, 7), RoundedBox({82, 64}, {11, 38}, 7)), kWhite);
  return c.ToImage();
}

hh::Image Help() {
  Canvas c(kIcon, kIcon);
  std::vector<Vec2> hook;
  for (int i = 0; i <= 12; ++i) {  // the question mark's curl, from the left round to the stem
    // Runs from 200 degrees down to -50 in twelve steps; the sine is negated because y grows
    // downwards. The point added after the loop leads the curl back to the middle.
    float a = glm::radians(200.0f - 250.0f * float(i) / 12);
    hook.push_back(Vec2(64, 44) + Vec2(std::cos(a), -std::sin(a)) * 24.0f);
  }
  hook.push_back({64, 76});
  c.Fill(Union(Stroke(hook, 9), Circle({64, 102}, 10)), kWhite);
  return c.ToImage();
}

hh::Image Hand() {
  Canvas c(kIcon, kIcon);
  Sdf hand = RoundedBox({66, 84}, {30, 26}, 14);
  const float tips[4][2] = {{42, 34}, {58, 24}, {74, 26}, {89, 38}};
  // Each finger starts at y 76, inside the palm whose top is at y 58, so no seam shows at its
  // root.
  for (auto& t : tips) hand = SmoothUnion(hand, Capsule({t[0], 76}, {t[0], t[1]}, 8), 4);
  hand = SmoothUnion(hand, Capsule({40, 92}, {20, 66}, 9), 6);  // thumb
  c.Fill(hand, kWhite);
  return c.ToImage();
}

hh::Image Flame() {
  Canvas c(kIcon, kIcon);
  Sdf outer = SmoothUnion(Circle({64, 84}, 32), Polygon({{64, 8}, {92, 70}, {36, 70}}), 14);
  Sdf inner = SmoothUnion(Circle({64, 94}, 14), Polygon({{64, 52}, {76, 90}, {52, 90}}), 8);
  // The inner flame is cut out rather than painted, leaving a clear hole that shows the
  // background.
  c.Fill(Subtract(outer, inner), kWhite);
  return c.ToImage();
}

hh::Image Scissors() {
  Canvas c(kIcon, kIcon);
  Sdf rings = Union(Ring({40, 94}, 15, 5), Ring({88, 94}, 15, 5));
  // The blades cross near (64, 57), and each lower end runs into a ring.
  Sdf blades = Union(Capsule({50, 82}, {86, 18}, 6), Capsule({78, 82}, {42, 18}, 6));
  c.Fill(Union(rings, blades), kWhite);
  return c.ToImage();
}

hh::Image CameraIcon() {
  Canvas c(kIcon, kIcon);
  Sdf body = Union(RoundedBox({64, 72}, {52, 34}, 12), RoundedBox({50, 36}, {16, 8}, 5));
  Sdf lens = Circle({64, 72}, 22);
  c.Fill(Subtract(body, lens), kWhite);
  // The hole has radius 22 and this disc 13, so a clear ring 9 pixels wide marks the lens. The
  // disc is a separate fill because the subtraction would remove it.
  c.Fill(Circle({64, 72}, 13), kWhite);
  return c.ToImage();
}

hh::Image Lock() {
  Canvas c(kIcon, kIcon);
  // The half-plane is negative above y 52 and keeps the top of the ring. The legs stand at 64 - 24
  // and 64 + 24 with the ring's half width as radius, so they continue the arch without a step and
  // end inside the body.
  Sdf shackle = Intersect(Ring({64, 48}, 24, 7), [](Vec2 p) { return p.y - 52; });
  shackle = Union(shackle, Union(Capsule({40, 48}, {40, 66}, 7), Capsule({88, 48}, {88, 66}, 7)));
  Sdf body = Subtract(RoundedBox({64, 86}, {38, 30}, 10), Capsule({64, 80}, {64, 94}, 6));
  c.Fill(Union(shackle, body), kWhite);
  return c.ToImage();
}

hh::Image Star() {
  Canvas c(kIcon, kIcon);
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Starting at -90 degrees points the first tip up. Even points lie on the outer radius and odd
    // ones on the inner, giving five tips.
    float a = glm::radians(-90.0f + 36.0f * float(i));
    float r = i % 2 == 0 ? 56.0f : 23.0f;
    // The centre is at 68 because a five-pointed star reaches further up than down: its tip is at
    // y 12 and its feet near y 113.
    points.push_back(Vec2(64, 68) + Vec2(std::cos(a), std::sin(a)) * r);
  }
  c.Fill(Polygon(points), kAmber);
  return c.ToImage();
}

hh::Image JoystickBase() {
  Canvas c(256, 256);
  c.Fill(Circle({128, 128}, 124), Color{kNight.r, kNight.g, kNight.b, 0.45f});
  c.Fill(Ring({128, 128}, 118, 3), Color{1, 1, 1, 0.55f});
  return c.ToImage();
}

hh::Image JoystickKnob() {
  Canvas c(kIcon, kIcon);
  // The shadow's centre is 4 pixels lower and its radius 2 larger, so it shows 6 pixels below the
  // knob and is hidden above it.
  c.Fill(Circle({64, 68}, 58), kShadow);
  c.FillGradient(Circle(kMid, 56), kAmber, kEmber);
  c.Fill(Ring(kMid, 44, 2), Color{1, 1, 1, 0.5f});
  return c.ToImage();
}

hh::Image Dot() {
  Canvas c(32, 32);
  c.Fill(Circle({16, 16}, 8), kWhite);
  return c.ToImage();
}

hh::Image Disc() {
  Canvas c(kIcon, kIcon);
  c.Fill(Circle(kMid, 62), kWhite);
  return c.ToImage();
}

hh::Image Heart() {
  Canvas c(kIcon, kIcon);
  Sdf lobes = Union(Circle({44, 50}, 26), Circle({84, 50}, 26));
  c.Fill(SmoothUnion(lobes, Polygon({{20, 60}, {108, 60}, {64, 110}}), 6), kWhite);
  return c.ToImage();
}

// White at the edges, clear in the middle: stretched over the screen and tinted, it darkens the
// corners of the view without hiding what is ahead.
hh::Image Vignette() {
  constexpr int kW = 160, kH = 90;
  hh::Image image(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Each axis is scaled to -1..1 by itself, so the clear area is an ellipse that follows the
      // image's proportions.
      const float dx = (x + 0.5f) / kW * 2 - 1, dy = (y + 0.5f) / kH * 2 - 1;
      // Alpha starts to rise at distance 0.55 and is full from 1.15. The corners, near 1.41, are
      // solid, while the middle of a side, near 1, reaches only about 0.55 after squaring.
      const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.6f, 0.0f, 1.0f);
      uint8_t* px = image.At(x, y);
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::lround(255 * edge * edge));
    }
  return image;
}

}  // namespace

hh::Image AppIcon() {
  Canvas c(256, 256);
  const Sdf tile = RoundedBox({128, 128}, {124, 124}, 48);
  c.FillGradient(tile, Color{kNight.r, kNight.g, kNight.b, 1}, Color{kDusk.r, kDusk.g, kDusk.b, 1});
  // Cutting a slightly smaller circle, shifted up and right, leaves a crescent that is thickest at
  // the lower left.
  c.Fill(Subtract(Circle({184, 64}, 30), Circle({198, 54}, 26)), Color{0.93f, 0.94f, 1.0f, 1});  // the moon
  const Sdf house = Union(Polygon({{48, 140}, {128, 68}, {208, 140}}), RoundedBox({128, 180}, {60, 48}, 4));
  c.Fill(Intersect(house, tile), Color{0.02f, 0.03f, 0.08f, 1});
  c.Fill(RoundedBox({104, 168}, {16, 16}, 3), kAmber);  // one lit window: someone is home
  // The door's foot is at 196 + 32 = 228, level with the foot of the house wall.
  c.Fill(RoundedBox({156, 196}, {14, 32}, 3), Color{0.08f, 0.11f, 0.24f, 1});
  return c.ToImage();
}

// The generator uses each name as the PNG's file name. Borders must reach past the rounded
// corners: the panel's end 2 + 30 = 32 pixels in, within its border of 40. Keep the array size
// equal to the rows, since spare entries would have a null draw pointer.
const std::array<SpriteRecipe, 17> kSprites = {{
    {"panel", {40, 40, 40, 40}, Panel},
    {"rounded_panel", {36, 36, 36, 36}, RoundedPanel},
    {"button", {34, 34, 34, 34}, ButtonPlate},
    {"pause", {}, Pause},
    {"help", {}, Help},
    {"hand", {}, Hand},
    {"flame", {}, Flame},
    {"scissors", {}, Scissors},
    {"camera", {}, CameraIcon},
    {"lock", {}, Lock},
    {"star", {}, Star},
    {"joystick_base", {}, JoystickBase},
    {"joystick_knob", {}, JoystickKnob},
    {"dot", {}, Dot},
    {"disc", {}, Disc},
    {"heart", {}, Heart},
    {"vignette", {}, Vignette},
}};

}  // namespace spritegen
