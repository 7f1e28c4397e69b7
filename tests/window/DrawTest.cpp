/*
 * Draws hand-built command lists through the window backend, reads the frame back and compares
 * single pixels or counts of drawn pixels in a region. Most tests follow one path: fill a
 * DrawList, call capture(), then look up points with pixel() or inkIn(). Positions are in window
 * units with the origin at the bottom left and y growing upward, while texture data is listed top
 * row first, so many checks are about keeping those two directions apart. The last tests cover
 * state that outlives a frame: texture uploads, minimising and the cache of rendered labels.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL_events.h>

#include "PngFile.h"
#include "WindowFixture.h"
#include "engine/backend/sdl/PngWriter.h"

namespace engine::testing {
namespace {

// A texture from rows of 0xRRGGBB values, top row first.
std::shared_ptr<Texture> textureOf(int width, int height, std::vector<std::uint32_t> rgb) {
    // The loop writes into the buffer that create() made, so rgb must not hold more than width *
    // height values.
    auto t = Texture::create("test", width, height);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        Color c = Color::rgb(rgb[i]);
        // The cast truncates, so a channel may end up one step below its original byte. Colour
        // checks therefore go through near() rather than an exact comparison.
        t->rgba[i * 4] = static_cast<std::uint8_t>(c.r * 255);
        t->rgba[i * 4 + 1] = static_cast<std::uint8_t>(c.g * 255);
        t->rgba[i * 4 + 2] = static_cast<std::uint8_t>(c.b * 255);
        t->rgba[i * 4 + 3] = 255;
    }
    return t;
}

// A point given in a rectangle's own 0..1 square.
Vec2 inside(Rect r, Vec2 st) { return {r.x + r.width * st.x, r.y + r.height * st.y}; }

// The environment variable lets a caller keep the picture at a chosen place; without it the file
// goes to the temporary directory.
std::filesystem::path screenshotPath() {
    if (const char* chosen = std::getenv("BELTWORKS_SCREENSHOT")) return chosen;
    return std::filesystem::temp_directory_path() / "beltworks_window_smoke.png";
}

using DrawTest = WindowFixture;

TEST_F(DrawTest, DrawsQuadsFillsAndTextInSixScriptsToAScreenshot) {
    const Color red = Color::rgb(0xE03030), blue = Color::rgb(0x3050E0);
    DrawList& list = backend->drawList();

    const char* words[] = {"Gold", "Золото", "金币", "ゴールド", "골드", "ذهب"};
    std::vector<Rect> textBoxes;
    for (int i = 0; i < 6; ++i) {
        DrawText text;
        // The rows step down from y 1700 to 950. Boxes are 120 high and 150 apart, so 30 units
        // stay free between them and the ink of one word is not counted for its neighbour.
        text.box = {40, 1700.0f - i * 150, 480, 120};
        text.fontSize = 72;
        text.runs = {{words[i], Color::rgb(0xFFD040)}};
        textBoxes.push_back(text.box);
        list.commands.push_back(text);
    }
    DrawText mixed; // colour runs mixing scripts on one line
    mixed.box = {40, 700, 480, 120};
    mixed.fontSize = 48;
    mixed.runs = {{"Gold ", Color::white()}, {"ذهب", Color::rgb(0x60E060)}, {" 金币", Color::rgb(0x60A0FF)}};
    list.commands.push_back(mixed);

    DrawText wrapped; // breaks into lines, set at the box's top-left
    wrapped.box = {40, 250, 480, 400};
    wrapped.fontSize = 40;
    wrapped.hAlign = HAlign::Left;
    wrapped.vAlign = VAlign::Top;
    wrapped.runs = {{"Upgrade the belt to sell ", Color::white()}, {"more gold", Color::rgb(0xFFD040)}};
    list.commands.push_back(wrapped);
    DrawText corner; // bold, set at the box's bottom-right
    corner.box = {600, 50, 440, 300};
    corner.fontSize = 56;
    corner.bold = true;
    corner.hAlign = HAlign::Right;
    corner.vAlign = VAlign::Bottom;
    corner.runs = {{"x2 ", Color::white()}, {"ذهب كثير", Color::rgb(0x60E060)}};
    list.commands.push_back(corner);

    const Rect checker{600, 1500, 400, 400}, solid{600, 1100, 400, 300}, radial{600, 700, 300, 300},
        strip{600, 400, 400, 200};
    DrawQuad textured = quadAt(checker, Color::white());
    // Red and blue over blue and red: a flip in either direction would swap the colours at the
    // sampled points, so this also checks orientation.
    textured.texture = textureOf(2, 2, {0xE03030, 0x3050E0, 0x3050E0, 0xE03030});
    list.commands.push_back(textured);
    list.commands.push_back(quadAt(solid, Color::rgb(0x30C050)));
    DrawQuad pie = quadAt(radial, Color::rgb(0xF0E020));
    pie.fill = FillMethod::Radial360;
    // Origin and direction are left at their defaults, which must fill the bottom-left quarter.
    pie.fillAmount = 0.25f;
    list.commands.push_back(pie);
    DrawQuad bar = quadAt(strip, Color::rgb(0xD040D0));
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    list.commands.push_back(bar);

    Texture image = capture();
    // Stops here if nothing was captured, because the checks below read pixels from the image.
    ASSERT_FALSE(image.rgba.empty());
    EXPECT_TRUE(near(pixel(image, inside(checker, {0.25f, 0.75f})), red)) << "the texture's top-left shows top-left";
    EXPECT_TRUE(near(pixel(image, inside(checker, {0.75f, 0.75f})), blue));
    EXPECT_TRUE(near(pixel(image, inside(checker, {0.25f, 0.25f})), blue));
    EXPECT_TRUE(near(pixel(image, inside(solid, {0.5f, 0.5f})), Color::rgb(0x30C050)));
    EXPECT_TRUE(near(pixel(image, inside(radial, {0.25f, 0.25f})), Color::rgb(0xF0E020))) << "filled quarter";
    EXPECT_TRUE(near(pixel(image, inside(radial, {0.75f, 0.75f})), background)) << "outside the quarter";
    EXPECT_TRUE(near(pixel(image, inside(strip, {0.25f, 0.5f})), Color::rgb(0xD040D0)));
    EXPECT_TRUE(near(pixel(image, inside(strip, {0.75f, 0.5f})), background));
    for (std::size_t i = 0; i < textBoxes.size(); ++i)
        EXPECT_GT(inkIn(image, textBoxes[i]), 300) << "no text drawn for " << words[i];
    EXPECT_GT(inkIn(image, mixed.box), 300);
    // This strip covers y 20 to 220, just under the wrapped text's box, which begins at y 250.
    EXPECT_EQ(inkIn(image, {40, 20, 480, 200}), 0) << "text stays in its boxes";
    // The box tops out at y 650. The first line is looked for in y 600 to 650, the second in 545
    // to 590, and everything from 450 down to 250 must be blank.
    EXPECT_GT(inkIn(image, {40, 600, 240, 50}), 300) << "wrapped text starts top-left";
    EXPECT_GT(inkIn(image, {40, 545, 480, 45}), 300) << "and goes on in a second line";
    EXPECT_EQ(inkIn(image, {40, 250, 480, 200}), 0) << "that ends well above the bottom";
    // The box spans x 600 to 1040 and y 50 to 350. Ink is expected in its lower right part and
    // none above y 150.
    EXPECT_GT(inkIn(image, {820, 50, 220, 100}), 300) << "bottom-right text";
    EXPECT_EQ(inkIn(image, {600, 150, 440, 200}), 0);

    const auto path = screenshotPath();
    ASSERT_TRUE(backend->saveScreenshot(path));
    auto saved = readPng(path);
    ASSERT_TRUE(saved) << path << " is not a valid PNG";
    EXPECT_EQ(saved->width, kWidth);
    EXPECT_EQ(saved->height, kHeight);
    // PNG is lossless, so the file must give back the captured bytes exactly, without a tolerance.
    EXPECT_TRUE(saved->rgba == image.rgba) << "the file holds the frame's pixels";
}

TEST_F(DrawTest, ScreenshotOfAnUnreadableImageFailsCleanly) {
    Texture broken;
    broken.width = 4;
    broken.height = 4; // but no pixels
    EXPECT_FALSE(PngWriter::write(std::filesystem::temp_directory_path() / "beltworks_broken.png", broken));
    // Here the image is valid and the directory is missing, so the failure comes from the file
    // side instead of the pixel data.
    EXPECT_FALSE(PngWriter::write("/nonexistent-dir/shot.png", *textureOf(1, 1, {0xFFFFFF})));
}

// One row of the fill table: how a quad is filled, with points that must show its colour and
// points that must show the background.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method. Radial counts 0 bottom, 1 right, 2 top, 3 left;
    // horizontal has 0 left and 1 right; vertical has 0 bottom and 1 top.
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> filled; // points in the quad's 0..1 square
    std::vector<Vec2> empty;
};

TEST_F(DrawTest, FillsCoverTheRightPart) {
    // The centres of the four quarters. A radial fill of 0.25 covers exactly one of them, so a
    // wrong origin or direction shows up as the wrong quarter.
    const Vec2 bl{0.25f, 0.25f}, br{0.75f, 0.25f}, tl{0.25f, 0.75f}, tr{0.75f, 0.75f};
    // Clockwise from the bottom sweeps bottom left, top left, top right, bottom right, so 0.75
    // leaves only the last one empty. The straight fills use 0.3 and are sampled at 0.1 from their
    // starting side and at the middle, on either side of the edge.
    const std::vector<FillCase> cases{
        {"radial bottom clockwise", FillMethod::Radial360, 0, true, 0.25f, {bl}, {br, tl, tr}},
        {"radial bottom counter", FillMethod::Radial360, 0, false, 0.25f, {br}, {bl, tl, tr}},
        {"radial right clockwise", FillMethod::Radial360, 1, true, 0.25f, {br}, {bl, tl, tr}},
        {"radial right counter", FillMethod::Radial360, 1, false, 0.25f, {tr}, {bl, br, tl}},
        {"radial top clockwise", FillMethod::Radial360, 2, true, 0.25f, {tr}, {bl, br, tl}},
        {"radial top counter", FillMethod::Radial360, 2, false, 0.25f, {tl}, {bl, br, tr}},
        {"radial left clockwise", FillMethod::Radial360, 3, true, 0.25f, {tl}, {bl, br, tr}},
        {"radial left counter", FillMethod::Radial360, 3, false, 0.25f, {bl}, {br, tl, tr}},
        {"radial three quarters", FillMethod::Radial360, 0, true, 0.75f, {bl, tl, tr}, {br}},
        {"radial empty", FillMethod::Radial360, 0, true, 0, {}, {bl, br, tl, tr}},
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, {{0.1f, 0.5f}}, {{0.5f, 0.5f}}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, {{0.9f, 0.5f}}, {{0.5f, 0.5f}}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.3f, {{0.5f, 0.1f}}, {{0.5f, 0.5f}}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.3f, {{0.5f, 0.9f}}, {{0.5f, 0.5f}}},
        {"no fill method", FillMethod::None, 0, true, 0.1f, {bl, br, tl, tr}, {}},
    };
    const Rect area{200, 600, 500, 400};
    const Color ink = Color::rgb(0xF08020);
    for (const auto& c : cases) {
        DrawQuad q = quadAt(area, ink);
        q.fill = c.method;
        q.fillOrigin = c.origin;
        q.fillClockwise = c.clockwise;
        q.fillAmount = c.amount;
        backend->drawList().commands = {q};
        Texture image = capture();
        for (Vec2 p : c.filled) EXPECT_TRUE(near(pixel(image, inside(area, p)), ink)) << c.name << " at " << p.x << "," << p.y;
        for (Vec2 p : c.empty) EXPECT_TRUE(near(pixel(image, inside(area, p)), background)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(DrawTest, TurnedQuadFillsAlongItsOwnSides) {
    DrawQuad q; // a diamond: corners bottom, right, top, left
    // Corner 0 to corner 1 is the quad's own horizontal axis, and corner 0 to corner 3 its
    // vertical one. Point (450, 650) lies at 0.25 along the first and is filled; (550, 750) lies
    // at 0.75 and is not. Filling by screen x would also split the diamond, but along a vertical
    // line through its middle.
    q.corners[0] = {500, 500};
    q.corners[1] = {700, 700};
    q.corners[2] = {500, 900};
    q.corners[3] = {300, 700};
    q.color = Color::rgb(0x30C050);
    q.fill = FillMethod::Horizontal;
    q.fillAmount = 0.5f;
    backend->drawList().commands = {q};
    Texture image = capture();
    EXPECT_TRUE(near(pixel(image, {450, 650}), q.color)) << "the half next to corners 0 and 3";
    EXPECT_TRUE(near(pixel(image, {550, 750}), background)) << "the half next to corners 1 and 2";
    // This point is within the diamond's bounding box, so it would be coloured if the quad were
    // drawn as an upright rectangle.
    EXPECT_TRUE(near(pixel(image, {320, 520}), background)) << "outside the diamond";
}

// One row of the texture table: the coordinates given to the quad's corners, a small texture
// listed top row first, and the colour expected at points of the quad.
struct UvCase {
    const char* name;
    Vec2 uvMin, uvMax;
    int width, height;
    std::vector<std::uint32_t> texels;
    std::vector<std::pair<Vec2, std::uint32_t>> samples;
};

TEST_F(DrawTest, TextureCoordinatesShowUprightAndRepeat) {
    const std::uint32_t R = 0xE03030, G = 0x30C050, B = 0x3050E0, W = 0xF0F0F0;
    // The coordinate at a point is uvMin plus its share of the range, wrapped into 0..1. In
    // "scrolled half across", x 0.75 gives 1.25, wraps to 0.25 and shows R. In "below zero", x
    // 0.125 gives -1.25, wraps to 0.75 and shows B. All samples fall on texel centres, where
    // blending between neighbours does not alter the colour.
    const std::vector<UvCase> cases{
        {"upright", {0, 0}, {1, 1}, 2, 2, {R, G, B, W},
         {{{0.25f, 0.75f}, R}, {{0.75f, 0.75f}, G}, {{0.25f, 0.25f}, B}, {{0.75f, 0.25f}, W}}},
        {"scrolled half across", {0.5f, 0}, {1.5f, 1}, 2, 1, {R, B}, {{{0.25f, 0.5f}, B}, {{0.75f, 0.5f}, R}}},
        {"scrolled half up", {0, 0.5f}, {1, 1.5f}, 1, 2, {R, B}, {{{0.5f, 0.75f}, B}, {{0.5f, 0.25f}, R}}},
        {"below zero", {-1.5f, 0}, {0.5f, 1}, 2, 1, {R, B},
         {{{0.125f, 0.5f}, B}, {{0.375f, 0.5f}, R}, {{0.625f, 0.5f}, B}, {{0.875f, 0.5f}, R}}},
    };
    const Rect area{100, 500, 800, 800};
    for (const auto& c : cases) {
        DrawQuad q = quadAt(area, Color::white());
        q.texture = textureOf(c.width, c.height, c.texels);
        q.uvMin = c.uvMin;
        q.uvMax = c.uvMax;
        backend->drawList().commands = {q};
        Texture image = capture();
        for (auto [at, rgb] : c.samples)
            EXPECT_TRUE(near(pixel(image, inside(area, at)), Color::rgb(rgb), 0.05f)) << c.name << " at " << at.x << "," << at.y;
    }
}

TEST_F(DrawTest, ClipRectHidesEverythingOutsideIt) {
    DrawQuad q = quadAt({0, 0, kWidth, kHeight}, Color::rgb(0x30C050));
    // The quad covers the whole window, so the clip alone decides what shows: x 100 to 300 and y
    // 100 to 400. The points (290, 390) and (150, 450) lie on either side of its top edge.
    q.clip = Rect{100, 100, 200, 300};
    DrawText text;
    text.box = {0, 1500, kWidth, 300};
    text.fontSize = 120;
    text.runs = {{"Clipped", Color::white()}};
    // This clip lies in the bottom-left corner, far from the text's box at y 1500, so no part of
    // the word may appear.
    text.clip = Rect{0, 0, 10, 10};
    backend->drawList().commands = {q, text};
    Texture image = capture();
    EXPECT_TRUE(near(pixel(image, {150, 150}), Color::rgb(0x30C050)));
    EXPECT_TRUE(near(pixel(image, {290, 390}), Color::rgb(0x30C050)));
    EXPECT_TRUE(near(pixel(image, {50, 150}), background));
    EXPECT_TRUE(near(pixel(image, {150, 450}), background));
    EXPECT_TRUE(near(pixel(image, {150, kHeight - 150}), background)) << "clip measured from the bottom";
    EXPECT_EQ(inkIn(image, text.box), 0);
}

TEST_F(DrawTest, GreyQuadsAreDesaturated) {
    const Rect left{100, 800, 300, 300}, right{600, 800, 300, 300};
    DrawQuad textured = quadAt(left, Color::white());
    textured.texture = textureOf(1, 1, {0xFF0000});
    textured.grey = true;
    DrawQuad solid = quadAt(right, Color::rgb(0x0000FF));
    solid.grey = true;
    backend->drawList().commands = {textured, solid};
    Texture image = capture();
    // Grey is a weighted sum of the channels: pure red gives 0.299 and pure blue 0.114. A plain
    // average would give 0.333 for both. One quad has a texture and the other only a colour, so
    // both kinds are covered.
    EXPECT_TRUE(near(pixel(image, left.center()), {0.299f, 0.299f, 0.299f}));
    EXPECT_TRUE(near(pixel(image, right.center()), {0.114f, 0.114f, 0.114f}));
}

TEST_F(DrawTest, ChangedTextureIsUploadedAgain) {
    auto texture = textureOf(1, 1, {0xFF0000});
    DrawQuad q = quadAt({100, 100, 200, 200}, Color::white());
    q.texture = texture;
    backend->drawList().commands = {q};
    // This capture has to come first: it gets the red pixels uploaded, so that the later change
    // meets an existing copy.
    EXPECT_TRUE(near(pixel(capture(), {200, 200}), Color::rgb(0xFF0000)));
    texture->rgba = {0, 0, 255, 255};
    // The quad still points at the same texture object with the same size, so the new bytes need
    // this call to be noticed.
    texture->markChanged();
    EXPECT_TRUE(near(pixel(capture(), {200, 200}), Color::rgb(0x0000FF)));
}

TEST_F(DrawTest, BrokenTextureIsSkipped) {
    auto texture = Texture::create("broken", 4, 4);
    texture->rgba.resize(3); // damaged: fewer bytes than pixels
    DrawQuad q = quadAt({100, 100, 200, 200}, Color::white());
    q.texture = texture;
    // The damaged quad comes first, so the second one appears only if drawing carries on past it.
    backend->drawList().commands = {q, quadAt({400, 100, 200, 200}, Color::rgb(0x30C050))};
    Texture image = capture();
    EXPECT_TRUE(near(pixel(image, {200, 200}), background));
    EXPECT_TRUE(near(pixel(image, {500, 200}), Color::rgb(0x30C050))) << "the rest of the frame still draws";
}

TEST_F(DrawTest, FramesRedrawTheSceneUnlessMinimised) {
    DrawList& list = backend->drawList();
    list.commands = {quadAt({0, 0, 100, 100}, Color::white())};
    runtime->frame(1.0 / 60);
    EXPECT_TRUE(list.commands.empty()) << "each frame draws the scene's own list (none here)";

    list.commands = {quadAt({0, 0, 100, 100}, Color::white())};
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    // SDL window events carry the id of the window they concern, so it is set to the backend's own
    // window.
    minimised.window.windowID = backend->window().id();
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // Queued before frame(), so the same call both learns of the minimising and skips the drawing.
    // The hand-made command staying in the list is the proof, since a drawn frame would have
    // replaced it.
    SDL_PushEvent(&minimised);
    runtime->frame(1.0 / 60);
    EXPECT_TRUE(backend->paused());
    EXPECT_EQ(list.commands.size(), 1u) << "nothing is drawn while minimised";
}

TEST_F(DrawTest, StaticLabelsAreRenderedOnce) {
    DrawText label;
    label.box = {100, 100, 600, 100};
    label.runs = {{"Upgrade", Color::white()}};
    backend->drawList().commands = {label};
    // The first present renders the label and puts its texture in the cache; the count is read
    // only after the second.
    backend->present();
    label.box.x = 300; // moving a label keeps its texture
    label.runs[0].color.a = 0.5f; // and so does fading it
    backend->drawList().commands = {label};
    backend->present();
    EXPECT_EQ(backend->drawer().texts().size(), 1u);
    // New wording needs a new texture. The count becomes 2 because the entry for the old wording
    // is still kept at this point.
    label.runs[0].text = "Upgrade!";
    backend->drawList().commands = {label};
    backend->present();
    EXPECT_EQ(backend->drawer().texts().size(), 2u);
}

} // namespace
} // namespace engine::testing
