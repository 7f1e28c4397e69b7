#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// A second base ahead of Component puts the looked-for part away from the
// component's own address, as a game class with a mixin does.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
class Plain : public Component {};
class Marked : public Tagged, public Component {};
class MarkedFurther : public Marked {};

// Lookups are remembered per class: the first answer and every later one must agree.
TEST(ComponentLookup, FindsTheRightPartAndMissesAlikeOnEveryAsk) {
    Runtime rt;
    Node* plain = Node::create("plain");
    plain->addComponent<Plain>();
    Node* marked = Node::create("marked");
    marked->addComponent<Plain>();
    Marked* m = marked->addComponent<Marked>();
    m->tag = 7;
    Node* further = Node::create("further", marked);
    MarkedFurther* f = further->addComponent<MarkedFurther>();
    f->tag = 9;

    for (int ask = 0; ask < 3; ++ask) {
        SCOPED_TRACE(ask);
        EXPECT_EQ(plain->getComponent<Tagged>(), nullptr);
        EXPECT_EQ(plain->getComponent<Marked>(), nullptr);
        ASSERT_EQ(marked->getComponent<Tagged>(), static_cast<Tagged*>(m));
        EXPECT_EQ(marked->getComponent<Tagged>()->tag, 7);
        EXPECT_EQ(marked->getComponent<Marked>(), m);
        EXPECT_EQ(further->getComponent<Tagged>(), static_cast<Tagged*>(f));
        EXPECT_EQ(further->getComponent<MarkedFurther>(), f);
        EXPECT_EQ(marked->getComponent<MarkedFurther>(), nullptr);
        std::vector<Tagged*> all;
        marked->getComponentsInChildren<Tagged>(all);
        EXPECT_EQ(all, (std::vector<Tagged*>{m, f}));
    }
}

} // namespace
