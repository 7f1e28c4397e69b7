#include "content/scenes/StartupScenes.h"

#include "content/art/ItemArt.h"
#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "content/art/StripScroll.h"
#include "content/art/UiParts.h"
#include "content/floor/FactoryFloor.h"
#include "content/scenes/LoadErrorNotice.h"
#include "content/scenes/PlaySceneSeams.h"
#include "content/scenes/SaveFailureNotice.h"
#include "content/screens/GameScreens.h"
#include "core/GameController.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "core/LoadingADSPanel.h"
#include "core/LoadingScene.h"
#include "core/PPTextureManage.h"
#include "core/ResPath.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "floor/BeltScroll.h"
#include "platform/MusicControl.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/WebRequestMonitor.h"
#include "save/ArchiveMgr.h"
#include "screens/GameUIMgr.h"

using namespace engine;
using UiParts::backdrop;
using UiParts::label;
using UiParts::panel;

namespace {

constexpr const char* kUiAtlas = "TexturesOnLoad/UITextureGroups";
constexpr float kBeltWidth = 1200; // its four stripes repeat every quarter of it

// Text ids of the screens built here.
constexpr int kLoadingText = 2102;      // "Loading…"
constexpr int kLoadingVideoText = 2100; // "Loading video…"
constexpr int kPleaseWaitText = 2101;   // "Please wait"

std::string text(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

Node* screenCanvas() {
    Node* canvas = Node::create("Canvas");
    canvas->addComponent<Canvas>();
    return canvas;
}

// The sprites the start-up screens share, kept as one atlas.
void registerArt(Runtime& rt) {
    rt.resources().registerAtlas(kUiAtlas, {ShapeArt::cog("logo", 440, 12, Palette::gold),
                                            ShapeArt::stripes("belt", 120, 40, Palette::treadLight, Palette::tread)});
}

std::shared_ptr<Sprite> uiSprite(const char* name) {
    PPTextureManage* cache = PPTextureManage::getInstance();
    return cache ? cache->LoadAtlasSprite(kUiAtlas, name) : nullptr;
}

// The warm sky of the factory, behind every start-up screen.
Image* sky(Node* canvas) {
    static const auto art = ShapeArt::gradient("loadingSky", 8, 256, Palette::skyTop, Palette::skyBottom);
    Image* back = backdrop(canvas, "Background", Color::white());
    back->setSprite(art);
    return back;
}

void buildLaunch() {
    // Archive events from the very first read reach analytics.
    PlaySceneSeams::bindLaunch();
    // The archive first, so that a save is read however the loader fares.
    Node::create("ArchiveMgr")->addComponent<ArchiveMgr>();
    // The ads supervisor sets the native SDK up and stays for the whole run.
    Node::create("SDKSupervisor")->addComponent<SDKSupervisorDemo>();
    Node::create("GameDataMgr")->addComponent<GameDataMgr>();
    Node* cache = Node::create("PPTextureManage");
    cache->addComponent<PPTextureManage>();
    cache->dontDestroyOnLoad();

    Node* canvas = screenCanvas();
    sky(canvas);
    Text* notice = label(canvas, "Notice", "", {0, 0}, {980, 400}, 44);
    notice->setColor(Palette::ink);
    canvas->addComponent<LoadErrorNotice>(notice);
}

void buildLoading() {
    // The loading screen preloads the items' pictures.
    ItemArt::registerAtlas(Runtime::get().resources());
    Node* canvas = screenCanvas();
    sky(canvas);
    // Two soft glows behind the logo give the background some depth.
    panel(canvas, "GlowHigh", {-260, 520}, {620, 620}, Color::rgb(0xFFFFFF, 0.3f), {0.5f, 0.5f}, 310);
    panel(canvas, "GlowLow", {320, -330}, {520, 520}, Color::rgb(0xFFFFFF, 0.22f), {0.5f, 0.5f}, 260);

    Node* logoNode = Node::create("Logo", canvas);
    auto* logo = logoNode->addComponent<Image>();
    logo->setSprite(uiSprite("logo"));
    logo->setColor(Color(1, 1, 1, 0));
    UiParts::place(logoNode, {0, 280}, {440, 440});
    Text* title = label(canvas, "Title", "Beltworks", {0, -40}, {1000, 150}, 120);
    title->setBold(true);
    title->setOutline(Palette::goldText, 6);

    // A running belt: its stripes slide inside a clipped window.
    Image* belt = panel(canvas, "Belt", {0, -180}, {900, 48}, Palette::frame, {0.5f, 0.5f}, 12);
    belt->node().addComponent<Mask>();
    auto* stripes = Node::create("Stripes", &belt->node())->addComponent<Image>();
    stripes->setSprite(uiSprite("belt"));
    stripes->setRaycastTarget(false);
    UiParts::place(&stripes->node(), {0, 0}, {kBeltWidth, 36});
    stripes->node().addComponent<StripScroll>(kBeltWidth / 4, 180.0f);

    panel(canvas, "BarBack", {0, -520}, {780, 64}, Palette::wallEdge, {0.5f, 0.5f}, 32);
    Image* bar = UiParts::fillBar(canvas, "Bar", {0, -520}, {756, 40}, Palette::buy, {0.5f, 0.5f}, 20);
    bar->setFillAmount(0);
    Text* progress = label(canvas, "Progress", "", {0, -610}, {780, 70}, 44);
    progress->setColor(Palette::ink);

    auto* screen = canvas->addComponent<LoadingScene>();
    screen->Image = logo;
    screen->progressBar = bar;
    screen->progressText = progress;
    screen->caption = text(kLoadingText);
}

// Hidden until a reward dialog waits for a rewarded video.
void buildVideoWait(Node* canvas) {
    Node* overlay = &backdrop(canvas, "LoadingADSPanel", Color(0, 0, 0, 0.6f))->node();
    Image* box = UiParts::card(overlay, "Box", {0, 0}, {720, 320}, Palette::card, {0.5f, 0.5f}, 32);
    label(&box->node(), "Title", text(kLoadingVideoText), {0, 50}, {680, 90}, 52)->setColor(Palette::ink);
    label(&box->node(), "Hint", text(kPleaseWaitText), {0, -60}, {680, 70}, 40)->setColor(Palette::inkSoft);
    overlay->addComponent<LoadingADSPanel>();
    overlay->setActive(false);
}

// Hidden while saves work; it sits just under the top bar and its goal tab.
void buildSaveNotice(Node* canvas) {
    Image* strip = panel(canvas, "SaveNotice", {0, -400}, {980, 96}, Color::rgb(0xB03A2E, 0.9f), {0.5f, 1}, 48);
    Text* line = label(&strip->node(), "Text", "", {0, 0}, {940, 80}, 34);
    strip->node().setActive(false);
    canvas->addComponent<SaveFailureNotice>(&strip->node(), line);
}

void buildPlay() {
    // The frame-loop object carries the network-time service.
    Node* frameLoop = Node::create("GameController");
    frameLoop->addComponent<WebRequestMonitor>();
    frameLoop->addComponent<GameController>();
    GameDataMgr* data = GameDataMgr::getInst();
    ArchiveMgr* archives = ArchiveMgr::getInst();
    if (!data || !data->tablesLoaded() || !archives || !archives->curArchive) {
        Log::error("the play scene needs the tables and the archive; it was entered without them");
        return;
    }
    // The helper first: the game state reports the login day to it while starting.
    Node::create("PlatformHelper")->addComponent<PlatformHelper>();
    Node::create("GameMgr")->addComponent<GameMgr>(archives->curArchive, data->levelData, data->unitData->unitAllData);
    MusicControl::loadClips(ResPath::AssetsDir() / "sounds");
    MusicControl::create();
    buildFactoryFloor(nullptr);
    // The wait overlay goes over the screens' dialogs, which ask for it.
    Node* screens = buildGameScreens(nullptr);
    buildSaveNotice(screens);
    buildVideoWait(screens);
    PlaySceneSeams::bindPlay({.floor = BeltScroll::getInst(), .screens = GameUIMgr::getInst()});
}

} // namespace

namespace StartupScenes {

void registerAll(Runtime& runtime) {
    registerArt(runtime);
    auto& scenes = runtime.scenes();
    scenes.registerScene(kLaunch, [](Scene&) { buildLaunch(); });
    scenes.registerScene(kLoading, [](Scene&) { buildLoading(); });
    scenes.registerScene(kPlay, [](Scene&) { buildPlay(); });
}

void boot(Runtime& runtime) {
    registerAll(runtime);
    runtime.scenes().loadScene(kLaunch);
}

} // namespace StartupScenes
