/*
 * Runs one scenario for five service components: the first instance takes the static pointer and
 * outlives a scene load, and a later one destroys its own object without replacing it. The steps
 * build on each other, ending with the first object's destruction, which clears the pointer.
 */
#include <gtest/gtest.h>

#include "engine/ui/frame.h"
#include "services/zk_ad.h"
#include "services/zk_bridge.h"
#include "services/zk_fa.h"
#include "services/zk_promo.h"
#include "services/zk_so.h"
#include "test_support.h"

using namespace services;

namespace {

template <class T>
class Singleton : public testing_services::ServicesTest {};

using ServiceComponents = ::testing::Types<ZKBridge, ZKAD, ZKFA, ZKSO, ZKPROMO>;
TYPED_TEST_SUITE(Singleton, ServiceComponents);

TYPED_TEST(Singleton, TheFirstStaysAcrossSceneLoadsALaterOneDestroysItself) {
    engine::World& w = *this->world;
    engine::GameObject* first = w.CreateObject("first");
    auto* a = first->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance, a);

    engine::GameObject* second = w.CreateObject("second");
    engine::GameObject* sibling = w.CreateObject("sibling", second);
    auto* b = second->template AddComponent<TypeParam>();
    // The rejected component still comes back non-null; the rejection shows only in the destroyed
    // flags, which are set before a frame has run.
    EXPECT_NE(b, nullptr);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_TRUE(sibling->isDestroyed());
    EXPECT_EQ(TypeParam::instance, a);

    w.DestroySceneObjects();  // a scene load
    engine::StepFrame(w, 0.02f);
    EXPECT_EQ(w.Find("first"), first);
    EXPECT_EQ(w.Find("second"), nullptr);
    EXPECT_EQ(TypeParam::instance, a);

    w.Destroy(first);
    engine::StepFrame(w, 0.02f);
    EXPECT_EQ(TypeParam::instance, nullptr);
}

}  // namespace
