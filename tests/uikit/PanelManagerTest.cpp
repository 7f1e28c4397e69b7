/*
 * Checks the panel manager: which panel is current, which names wait on the stack, which nodes are
 * visible and which views are told about it. Table cases run small text commands through the
 * manager, advancing one frame after each so that deferred destruction has happened, then compare
 * the final state. Views write to a shared log, which shows the order of enter, exit and reinit
 * calls. The last tests use a bare fixture to cover the manager's own creation and missing
 * templates.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/screens/UICanvasPrefab.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "uikit/UIBase/PanelManager.h"

using namespace CommonWorkFlow::UIBase;
using engine::Node;

namespace {

// Global because the manager creates the views itself, leaving no way to hand them a log. The
// fixture clears it for each case.
std::vector<std::string> viewLog;

// A panel view that writes what the manager does to it.
class LoggingView : public BaseView {
public:
    void OnEnter() override {
        // Written before the base call, so an entry keeps its place even if the base were to
        // trigger further view calls. The name is the one the panel was opened under, not that of
        // its template.
        viewLog.push_back(node().name() + ":enter");
        BaseView::OnEnter();
    }
    void OnExit() override {
        viewLog.push_back(node().name() + ":exit");
        BaseView::OnExit();
    }
    void OnReInit() override { viewLog.push_back(node().name() + ":reinit"); }
};

// One manager operation: "open NAME TYPE [destroy]", "pre NAME TYPE [destroy]",
// "close", "closeSome", "closeAll", "mark" (clears the view log).
struct PanelCase {
    const char* name;
    std::vector<const char*> steps;
    const char* current;                // "" for none
    std::vector<std::string> stack;     // bottom first
    std::vector<std::string> shown;     // panels visible at the end
    std::vector<std::string> gone;      // panels with no node left
    std::vector<std::string> viewCalls; // since the last "mark"
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures rather
// than raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// Words not matched here, including \"notdisable\", mean the type that leaves the panel below
// shown.
OpenPanelType typeNamed(const std::string& s) {
    if (s == "mul") return OpenPanelType::Open_Mul;
    if (s == "single") return OpenPanelType::Open_Single;
    if (s == "function") return OpenPanelType::Open_Single_WithFunction;
    return OpenPanelType::Open_NotDisable;
}

class PanelManagerTest : public ::testing::TestWithParam<PanelCase> {
protected:
    PanelManagerTest() {
        viewLog.clear();
        // Has to be registered before the first PanelManager::instance() call, which builds the
        // canvas from it.
        registerUICanvasPrefab(rt.resources());
        rt.resources().registerPrefab("Panels/plain", [](Node* p) { return Node::create("plain", p); });
        rt.resources().registerPrefab("Panels/empty", [](Node*) -> Node* { return nullptr; });
    }

    // Words missing from a step leave their strings unset, so \"close\" parses as well as a full
    // \"open\" line. Pre-opening goes straight to the window switch, whereas the other operations
    // pass through the manager.
    void run(const std::string& step) {
        std::istringstream in(step);
        std::string op, name, type, flag;
        in >> op >> name >> type >> flag;
        auto* windows = PanelManager::instance()->windowswitch.get();
        if (op == "open")
            PanelManager::instance()->OpenPanel<LoggingView>(name, "Panels/plain", typeNamed(type), nullptr,
                                                             flag == "destroy");
        else if (op == "pre")
            windows->PerOpenWindow<LoggingView>(name, "Panels/plain", typeNamed(type), nullptr, flag == "destroy");
        else if (op == "close")
            PanelManager::instance()->CloseCurrentPanel();
        else if (op == "closeSome")
            PanelManager::instance()->CloseSomePanel();
        else if (op == "closeAll")
            PanelManager::instance()->CloseAllPanel();
        else if (op == "mark")
            viewLog.clear();
        else
            FAIL() << "unknown step " << step;
        // Without this frame a destroyed panel could still be found by name, both by the next step
        // and by the final checks.
        rt.frames(1); // deferred destroys happen
    }

    Node* panel(const std::string& name) { return PanelManager::instance()->UITransform()->find(name); }
    // Counts direct children by name, because find() returns a single node and would hide a
    // duplicate.
    int copies(const std::string& name) {
        int n = 0;
        Node* ui = PanelManager::instance()->UITransform();
        for (std::size_t i = 0; i < ui->childCount(); ++i) n += ui->child(i)->name() == name;
        return n;
    }

    engine::Runtime rt;
};

TEST_P(PanelManagerTest, StackAndPanels) {
    const PanelCase& c = GetParam();
    for (const char* step : c.steps) run(step);
    const WindowSwitch& w = *PanelManager::instance()->windowswitch;
    EXPECT_EQ(w.curPanel ? w.curPanel->name : "", c.current);
    EXPECT_EQ(w.preStack, c.stack);
    for (const auto& name : c.shown) {
        // Fatal, since the next line dereferences the node.
        ASSERT_NE(panel(name), nullptr) << name;
        EXPECT_TRUE(panel(name)->activeSelf()) << name << " shown";
    }
    // Panels that exist but are not listed as shown must be hidden; those without a node are
    // skipped.
    for (const std::string n : {"A", "B", "C", "BuildFuncPanel"})
        if (panel(n) && std::find(c.shown.begin(), c.shown.end(), n) == c.shown.end())
            EXPECT_FALSE(panel(n)->activeSelf()) << n << " hidden";
    for (const auto& name : c.gone) EXPECT_EQ(panel(name), nullptr) << name << " destroyed";
    for (const std::string n : {"A", "B", "C"}) EXPECT_LE(copies(n), 1) << "one node per name";
    // An expected log is compared only when the case lists one or ends with \"mark\"; other cases
    // leave the calls unchecked.
    if (!c.viewCalls.empty() || std::string(c.steps.back()) == "mark") EXPECT_EQ(viewLog, c.viewCalls);
}

// In the case on the first entry's flag the stack grows to B, A, B under C. The first close brings
// B back with its original entry, which has no destroy flag, so the second close merely hides it
// and shows A, and the third can show B again. In the case of a popped name without entry, closing
// A destroys and forgets it; closing B then pops the name A, finds no entry and leaves nothing
// current.
const PanelCase kCases[] = {
    {"OpeningPushesAndHidesTheCurrent", {"open A mul", "open B mul"}, "B", {"A"}, {"B"}, {}, {}},
    {"ReopeningByNameReusesTheNode", {"open A mul", "open B mul", "open A mul"}, "A", {"A", "B"}, {"A"}, {}, {}},
    {"ReopeningTheCurrentPushesNothing",
     {"open A mul", "mark", "open A mul"}, "A", {}, {"A"}, {}, {"A:enter", "A:reinit"}},
    {"NotDisableLeavesTheOneBelowShown", {"open A mul", "open B notdisable"}, "B", {"A"}, {"A", "B"}, {}, {}},
    {"ClosingBringsBackTheOneBelow",
     {"open A mul", "open B notdisable", "mark", "close"}, "A", {}, {"A"}, {}, {"B:exit", "A:enter", "A:reinit"}},
    {"SingleKeepsBuildFuncPanel",
     {"open A mul", "open BuildFuncPanel mul", "open B mul", "open C single"},
     "C", {"A", "BuildFuncPanel"}, {"C"}, {}, {}},
    {"SingleWithoutBuildFuncPanelEmptiesTheStack",
     {"open A mul", "open B mul", "open C single"}, "C", {}, {"C"}, {}, {}},
    {"SingleWithFunctionLeavesTheCurrentAlone", {"open A mul", "open B function"}, "B", {}, {"A", "B"}, {}, {}},
    {"CloseSomeClosesTwoOfThree",
     {"open A mul", "open B mul", "open C mul", "closeSome"}, "A", {}, {"A"}, {}, {}},
    {"CloseSomeStopsWhenNothingIsOpen", {"open A mul", "closeSome"}, "", {}, {}, {}, {}},
    {"ClosingWithAnEmptyStackLeavesNothingCurrent", {"open A mul", "close", "close"}, "", {}, {}, {}, {}},
    {"CloseAllHidesTheCurrentAndForgetsTheStack",
     {"open A mul", "open B mul", "closeAll"}, "", {}, {}, {}, {}},
    {"TheDestroyFlagDestroysAndForgets", {"open A mul", "open B mul destroy", "close"}, "A", {}, {"A"}, {"B"}, {}},
    // B's first entry (kept) has no flag; the reopening's entry has it while it is current.
    {"TheLatestOpeningsFlagHoldsWhileCurrent",
     {"open B mul", "open B mul destroy", "close"}, "", {}, {}, {"B"}, {}},
    {"TheFirstEntrysFlagHoldsWhenCurrentAgain",
     {"open B mul", "open A mul", "open B mul destroy", "open C mul", "close", "close", "close"},
     "B", {}, {"B"}, {}, {}},
    {"APoppedNameWithoutEntryLeavesNothingCurrent",
     {"open A mul destroy", "open B mul", "open A mul destroy", "close", "close"}, "", {}, {}, {"A"}, {}},
    {"PreOpenOverAPanelLeavesItCurrent",
     {"open A mul", "mark", "pre B mul"}, "A", {}, {"A"}, {}, {"A:exit", "B:enter", "B:exit", "A:enter", "A:reinit", "B:reinit"}},
    {"PreOpenWithDestroyLeavesNoNode", {"open A mul", "pre B mul destroy"}, "A", {}, {"A"}, {"B"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PanelManagerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Registers nothing up front, so each test decides which templates exist before the manager is
// first used.
class PanelManagerSetUpTest : public ::testing::Test {
protected:
    engine::Runtime rt;
};

TEST_F(PanelManagerSetUpTest, TheManagerMakesItsCanvasOnFirstUse) {
    registerUICanvasPrefab(rt.resources());
    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    // The manager lives on the canvas node, while panels go under that node's \"UI\" child.
    EXPECT_EQ(manager->node().name(), "UI_Canvas");
    EXPECT_EQ(manager->UITransform()->name(), "UI");
    EXPECT_EQ(PanelManager::instance(), manager) << "one manager";
    EXPECT_EQ(WindowSwitch::instance(), manager->windowswitch.get());
}

TEST_F(PanelManagerSetUpTest, ATemplateThatMakesNothingChangesNothing) {
    registerUICanvasPrefab(rt.resources());
    rt.resources().registerPrefab("Panels/plain", [](Node* p) { return Node::create("plain", p); });
    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager->OpenPanel<BaseView>("A", "Panels/plain"), nullptr);
    EXPECT_EQ(manager->OpenPanel<BaseView>("B", "Panels/none"), nullptr);
    // Pre-opening normally closes the panel again. When no panel was made that closing step must
    // not happen, or it would close A instead.
    manager->windowswitch->PerOpenWindow<BaseView>("C", "Panels/none");
    EXPECT_EQ(manager->windowswitch->curPanel->name, "A");
    // A was not pushed either, so a failed opening leaves no stray name to return to.
    EXPECT_TRUE(manager->windowswitch->preStack.empty());
    EXPECT_TRUE(manager->UITransform()->find("A")->activeSelf());
}

TEST_F(PanelManagerSetUpTest, WithoutItsTemplateTheManagerStillWorks) {
    rt.resources().registerPrefab("Panels/plain", [](Node* p) { return Node::create("plain", p); });
    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->OpenPanel<BaseView>("A", "Panels/plain"), nullptr);
    // Even without the canvas template there has to be a node for panels to hang from.
    EXPECT_EQ(manager->UITransform()->find("A")->parent(), manager->UITransform());
}

} // namespace
