/*
 * Exercises the object tree: copying, waking, frame steps, removal, transforms and lookups. Probe
 * components write each callback to a shared log, and the tests compare that log with the expected
 * order after calls to StepFrame. Awake runs at once on active objects, Start and Update run in a
 * frame step, and Destroy only marks an object until the frame ends. Later tests add components
 * that change the tree from inside their own callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/frame.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Shared by all tests and outliving every World, so callbacks made while a world is torn down can
// still be logged.
std::vector<std::string> g_calls;

class Probe : public Component {
    // The Ref members are named here; the copy test relies on both, one pointing inside the copied
    // tree and one outside it.
    CREASE_COMPONENT(Probe, Component, partner, outside)
  public:
    std::string label;
    int value = 0;
    Ref<Probe> partner;
    Ref<GameObject> outside;
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class ObjectTree : public ::testing::Test {
  protected:
    // The previous fixture's world logs OnDestroy calls as it goes, after its test body has ended,
    // so the log has to be emptied first.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(ObjectTree, CopyRedirectsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outsider = world.CreateObject("outsider");
    GameObject* tmpl = world.CreateTemplate("sheet");
    GameObject* child = world.CreateObject("marker", tmpl);
    auto* a = tmpl->AddComponent<Probe>();
    auto* b = child->AddComponent<Probe>();
    a->label = "a";
    a->value = 7;
    a->partner = b;
    a->outside = outsider;
    b->partner = a;

    // Inside the copy, a to b must become ca to cb, and b to a likewise. The outsider is not part
    // of the copied tree, so that reference stays as it is.
    GameObject* copy = world.Instantiate(*tmpl, nullptr);
    auto* ca = copy->GetComponent<Probe>();
    auto* cb = copy->FindChild("marker")->GetComponent<Probe>();
    ASSERT_NE(ca, a);
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->partner.get(), cb);
    EXPECT_EQ(cb->partner.get(), ca);
    EXPECT_EQ(ca->outside.get(), outsider);
    // The template's own references are untouched.
    EXPECT_EQ(a->partner.get(), b);
}

TEST_F(ObjectTree, TemplatesNeverRunButCopiesWakeAtOnce) {
    GameObject* tmpl = world.CreateTemplate("t");
    tmpl->AddComponent<Probe>()->label = "t";
    engine::StepFrame(world, 0.016f);
    EXPECT_TRUE(g_calls.empty());
    world.Instantiate(*tmpl, nullptr);
    // The label is already in the log line, so fields are copied before Awake runs.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake"}));
    engine::StepFrame(world, 0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake", "t.Start", "t.Update"}));
}

TEST_F(ObjectTree, InactiveObjectWakesWhenFirstActive) {
    GameObject* o = world.CreateObject("o");
    o->SetActive(false);
    // On an inactive object AddComponent does not call Awake; the later SetActive(true) does,
    // without waiting for a frame.
    o->AddComponent<Probe>()->label = "o";
    engine::StepFrame(world, 0.016f);
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Awake"}));
}

TEST_F(ObjectTree, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* o = world.CreateObject("doomed");
    GameObject* child = world.CreateObject("child", o);
    auto* p = child->AddComponent<Probe>();
    p->label = "p";
    g_calls.clear();
    Ref<Probe> ref(p);
    // Only the parent is destroyed, yet the component on its child has to hear OnDestroy.
    world.Destroy(o);
    // Still found until the frame ends.
    EXPECT_EQ(world.Find("doomed/child"), child);
    EXPECT_TRUE(ref);
    engine::StepFrame(world, 0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("doomed"), nullptr);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.OnDestroy"}));  // no Start or Update after the mark
}

TEST_F(ObjectTree, StepsRunInCreationOrder) {
    auto* first = world.CreateObject("x")->AddComponent<Probe>();
    first->label = "1";
    auto* second = world.CreateObject("y")->AddComponent<Probe>();
    second->label = "2";
    // Awake already ran inside AddComponent, before the label was set, so its entries are cleared
    // away.
    g_calls.clear();
    engine::StepFrame(world, 0.016f);
    // Every Start comes before the first Update, rather than each component running both in turn.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1.Start", "2.Start", "1.Update", "2.Update"}));
}

TEST_F(ObjectTree, ParentsComposeTransformsAndReparentKeepsWorldPosition) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localEulerAngles = {0, 0, 90};
    GameObject* child = world.CreateObject("child", parent);
    // A quarter turn takes local (1, 0) to (0, 1), and the parent's offset makes that (10, 1). The
    // same turn points up along -x.
    child->transform().localPosition = {1, 0, 0};
    const Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    const Vector3 up = child->transform().up();
    EXPECT_NEAR(up.x, -1, 1e-5);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
}

TEST_F(ObjectTree, LookupsAmongAncestorsAndDescendants) {
    GameObject* root = world.CreateObject("root");
    auto* rp = root->AddComponent<Probe>();
    GameObject* mid = world.CreateObject("mid", root);
    GameObject* leaf = world.CreateObject("leaf", mid);
    auto* lp = leaf->AddComponent<Probe>();
    // The search upwards begins at the object itself, so leaf finds its own Probe and not the
    // root's; mid has none and climbs.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), lp);
    EXPECT_EQ(mid->GetComponentInParent<Probe>(), rp);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), lp);
    EXPECT_EQ(world.Find("root/mid/leaf"), leaf);
}

}  // namespace

namespace {

// Switches itself off as it wakes, as a screen that starts hidden does.
class HidesOnAwake : public Component {
    CREASE_COMPONENT(HidesOnAwake, Component)
  public:
    // Changes the active state while the engine is still in the middle of waking the object, which
    // is a hard moment for a remembered flag.
    void Awake() override { gameObject().SetActive(false); }
};

// Works out the answer from the activeSelf flags alone, so it does not depend on the remembered
// value under test.
bool ActiveByWalking(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

// The engine remembers whether each object is active in the hierarchy; after
// any mix of switching, moving and copying it must be what walking up says.
TEST_F(ObjectTree, ActiveInHierarchyStaysTrueToTheParentsThroughRandomChanges) {
    // The fixed seed lets a failing step be reached again in the same build.
    std::mt19937 rng(11);
    std::vector<GameObject*> all;
    for (int i = 0; i < 12; ++i)
        all.push_back(world.CreateObject("o" + std::to_string(i),
                                         all.empty() ? nullptr : all[rng() % all.size()]));
    all[3]->AddComponent<HidesOnAwake>();
    GameObject* templ = world.CreateTemplate("template");
    // Copies of this template contain a child that switches itself off during Instantiate.
    world.CreateObject("inside", templ)->AddComponent<HidesOnAwake>();
    for (int step = 0; step < 2000; ++step) {
        GameObject* o = all[rng() % all.size()];
        // Half of the steps toggle an object, a quarter move one and a quarter copy one.
        switch (rng() % 4) {
            case 0:
            case 1:
                o->SetActive(!o->activeSelf());
                break;
            case 2:
                // The chosen parent can be the object itself or one of its descendants. A cycle
                // formed here could keep ActiveByWalking from ever returning.
                o->SetParent(rng() % 5 == 0 ? nullptr : all[rng() % all.size()]);
                break;
            default:
                // The limit is tested before copying, so the list can end slightly above it: 59
                // entries plus a copy with three children make 63. Only direct children of a copy
                // are listed.
                if (all.size() < 60) {
                    GameObject* copy =
                        world.Instantiate(rng() % 2 ? *templ : *o, all[rng() % all.size()]);
                    all.push_back(copy);
                    for (const auto& child : copy->children()) all.push_back(child.get());
                }
        }
        for (const GameObject* each : all)
            ASSERT_EQ(each->activeInHierarchy(), ActiveByWalking(*each))
                << each->name << " after step " << step;
    }
}

}  // namespace

namespace {

// On its removal, takes another object with it.
class TakesAlong : public Component {
    CREASE_COMPONENT(TakesAlong, Component, other)
  public:
    Ref<GameObject> other;
    bool makeOneMore = false;
    void OnDestroy() override {
        g_calls.push_back("taker.OnDestroy");
        // The Ref yields null when it was not set or its object is already gone, and then nothing
        // more is destroyed.
        if (GameObject* o = other.get()) world().Destroy(o);
        // Creates and destroys an object while removal is under way, so the removal pass has to
        // pick up work added during it.
        if (makeOneMore) {
            GameObject* late = world().CreateObject("late");
            auto* p = late->AddComponent<Probe>();
            p->label = "late";
            world().Destroy(late);
        }
    }
};

}  // namespace

TEST_F(ObjectTree, AnObjectDestroyedByAnotherOnDestroyHearsOfItToo) {
    GameObject* earlier = world.CreateObject("earlier");  // made first: its turn has passed
    earlier->AddComponent<Probe>()->label = "earlier";
    GameObject* taker = world.CreateObject("taker");
    auto* t = taker->AddComponent<TakesAlong>();
    t->other = Ref<GameObject>(earlier);
    t->makeOneMore = true;
    // This frame gets Start out of the way, leaving only Update and OnDestroy for the frame under
    // test.
    engine::StepFrame(world, 1.0f / 60);
    g_calls.clear();
    world.Destroy(taker);
    engine::StepFrame(world, 1.0f / 60);
    // A count of exactly 1 catches both a missed callback and a doubled one.
    for (const char* who : {"taker.OnDestroy", "earlier.OnDestroy", "late.OnDestroy"})
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), who), 1) << who;
    EXPECT_EQ(g_calls.front(), "earlier.Update") << "the frame itself ran as usual";
    EXPECT_EQ(world.Find("earlier"), nullptr);
    EXPECT_EQ(world.Find("taker"), nullptr);
    EXPECT_EQ(world.Find("late"), nullptr);
}

TEST_F(ObjectTree, EachComponentHearsOfItsRemovalOnceEvenWhenTheWorldGoes) {
    {
        // A world of its own, so that it ends at the closing brace and the log can be read
        // afterwards. Object a is reached twice, by the teardown and by the taker, but may hear of
        // it once.
        World w;
        GameObject* a = w.CreateObject("a");
        a->AddComponent<Probe>()->label = "a";
        auto* t = w.CreateObject("t")->AddComponent<TakesAlong>();
        t->other = Ref<GameObject>(a);
        g_calls.clear();
    }
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "taker.OnDestroy"), 1);
}
