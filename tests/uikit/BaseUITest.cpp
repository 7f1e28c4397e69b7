/*
 * Checks when a dialog tells its host that the screen is covered: two frames after it shows, and
 * at once when it is hidden. The tests switch dialog nodes on and off, step frames, and read the
 * flag the fake host keeps.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "uikit/BaseUI.h"
#include "uikit/BaseUIHost.h"

using engine::Node;

namespace {

// The screen around the dialogs: covered or not.
struct Screen : BaseUIHost {
    void dialogShown() override { covered = true; }
    // A plain flag, not a counter, so the first dialog to hide clears it even with another still
    // open.
    void dialogHidden() override { covered = false; }
    bool covered = false;
};

class BaseUITest : public ::testing::Test {
protected:
    BaseUITest() { BaseUIHost::set(&screen); }
    // screen is destroyed before rt, so the host must be unset first or dialogs still in the
    // runtime could reach a dead object.
    ~BaseUITest() override { BaseUIHost::set(nullptr); }

    Node* dialog(const char* name) {
        Node* n = Node::create(name);
        // Inactive before the component is added, so showing begins only when a test activates the
        // node.
        n->setActive(false);
        n->addComponent<BaseUI>();
        return n;
    }

    engine::Runtime rt;
    Screen screen;
};

TEST_F(BaseUITest, TheScreenIsCoveredTwoFramesAfterTheDialogShows) {
    Node* d = dialog("d");
    d->setActive(true);
    rt.frames(1);
    EXPECT_FALSE(screen.covered) << "one frame";
    rt.frames(1);
    EXPECT_TRUE(screen.covered) << "two frames";
    d->setActive(false);
    EXPECT_FALSE(screen.covered) << "at once on hide";
}

TEST_F(BaseUITest, ADialogGoneWithinTwoFramesCoversNothing) {
    Node* d = dialog("d");
    d->setActive(true);
    rt.frames(1);
    d->setActive(false);
    rt.frames(3);
    EXPECT_FALSE(screen.covered);
}

TEST_F(BaseUITest, TheFirstDialogToGoRestoresTheScreen) {
    Node* a = dialog("a");
    Node* b = dialog("b");
    a->setActive(true);
    b->setActive(true);
    rt.frames(2);
    ASSERT_TRUE(screen.covered);
    a->setActive(false);
    EXPECT_FALSE(screen.covered) << "no count of open dialogs";
    b->setActive(false);
    b->setActive(true);
    rt.frames(2);
    ASSERT_TRUE(screen.covered);
    b->destroy();
    rt.frames(1);
    EXPECT_FALSE(screen.covered) << "destroying restores too";
}

TEST_F(BaseUITest, WithoutAHostDialogsChangeNothing) {
    BaseUIHost::set(nullptr);
    Node* d = dialog("d");
    d->setActive(true);
    rt.frames(3);
    d->destroy();
    rt.frames(1);
    EXPECT_FALSE(screen.covered);
}

} // namespace
