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
    engine::World& world = *this->world;
    engine::GameObject* first = world.CreateObject("first");
    auto* a = first->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance, a);

    engine::GameObject* second = world.CreateObject("second");
    engine::GameObject* sibling = world.CreateObject("sibling", second);
    auto* b = second->template AddComponent<TypeParam>();
    EXPECT_NE(b, nullptr);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_TRUE(sibling->isDestroyed());
    EXPECT_EQ(TypeParam::instance, a);

    world.DestroySceneObjects();  // a scene load
    engine::StepFrame(world, 0.02f);
    EXPECT_EQ(world.Find("first"), first);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(TypeParam::instance, a);

    world.Destroy(first);
    engine::StepFrame(world, 0.02f);
    EXPECT_EQ(TypeParam::instance, nullptr);
}

}  // namespace
