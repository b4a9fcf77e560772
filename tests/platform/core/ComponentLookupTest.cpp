// GetComponent and GetComponents find what dynamic_cast would, in the object's order, through the
// lookup's remembered answers as well as the first time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

class Base : public Behaviour {};
class Derived : public Base {};
class Other : public Behaviour {};
struct Interface {
    virtual ~Interface() = default;
    virtual int Answer() const = 0;
};
// The interface comes second, so its part sits at an offset inside the object.
class Implementer : public Behaviour, public Interface {
  public:
    int Answer() const override { return 42; }
};
class Never : public Behaviour {};

// What a plain walk with dynamic_cast finds, as the engine did before it remembered answers.
template <class T>
std::vector<T*> Reference(const GameObject& go) {
    std::vector<T*> out;
    for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void ExpectSameAsCast(const GameObject& go, const char* type) {
    const std::vector<T*> expected = Reference<T>(go);
    EXPECT_EQ(go.GetComponents<T>(), expected) << type;
    EXPECT_EQ(go.GetComponent<T>(), expected.empty() ? nullptr : expected.front()) << type;
}

void ExpectAllSameAsCast(const GameObject& go) {
    ExpectSameAsCast<Component>(go, "Component");
    ExpectSameAsCast<Transform>(go, "Transform");
    ExpectSameAsCast<Behaviour>(go, "Behaviour");
    ExpectSameAsCast<Base>(go, "Base");
    ExpectSameAsCast<Derived>(go, "Derived");
    ExpectSameAsCast<Other>(go, "Other");
    ExpectSameAsCast<Interface>(go, "Interface");
    ExpectSameAsCast<Implementer>(go, "Implementer");
    ExpectSameAsCast<Never>(go, "Never");
}

class ComponentLookupTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
};

TEST_F(ComponentLookupTest, ExactBaseAndInterfaceLookupsMatchDynamicCastInOrder) {
    auto& go = GameObject::Create("mixed");
    auto& other = go.AddComponent<Other>();
    auto& derived = go.AddComponent<Derived>();
    auto& implementer = go.AddComponent<Implementer>();
    auto& base = go.AddComponent<Base>();
    // Asked twice: the first answer is worked out, the second remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ExpectAllSameAsCast(go);
        EXPECT_EQ(go.GetComponent<Base>(), &derived);  // a derived class is found for its base
        EXPECT_EQ(go.GetComponents<Base>(), (std::vector<Base*>{&derived, &base}));
        EXPECT_EQ(go.GetComponent<Behaviour>(), &other);
        EXPECT_EQ(go.GetComponent<Component>(), &go.transform());
        Interface* found = go.GetComponent<Interface>();
        ASSERT_EQ(found, static_cast<Interface*>(&implementer));
        EXPECT_EQ(found->Answer(), 42);
        EXPECT_EQ(go.GetComponent<Never>(), nullptr);
    }
    // The same classes on another object, in another order, from the remembered answers.
    auto& second = GameObject::Create("second");
    second.AddComponent<Base>();
    second.AddComponent<Implementer>();
    second.AddComponent<Derived>();
    ExpectAllSameAsCast(second);
    EXPECT_EQ(other.GetComponent<Implementer>(), &implementer);  // through a component, on its object
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNeverFoundAndNewOnesGoLast) {
    auto& go = GameObject::Create("a");
    auto& first = go.AddComponent<Derived>();
    auto& second = go.AddComponent<Base>();
    ExpectAllSameAsCast(go);
    Destroy(&first);
    engine.Tick(0.02f);
    EXPECT_EQ(go.GetComponents<Base>(), (std::vector<Base*>{&second}));
    EXPECT_EQ(go.GetComponent<Derived>(), nullptr);
    auto& again = go.AddComponent<Derived>();
    EXPECT_EQ(go.GetComponents<Base>(), (std::vector<Base*>{&second, &again}));
    EXPECT_EQ(go.GetComponent<Derived>(), &again);
    ExpectAllSameAsCast(go);

    // A whole object gone: found nowhere, also by the searches over every object.
    auto& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Other>();
    EXPECT_NE(FindObjectOfType<Other>(), nullptr);
    Destroy(&doomed);
    engine.Tick(0.02f);
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Other>().empty());
    EXPECT_EQ(FindObjectsOfType<Base>(), (std::vector<Base*>{&second, &again}));
}

TEST_F(ComponentLookupTest, ChildrenAndParentsAreSearchedWithTheSameAnswers) {
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root.transform());
    auto& grandchild = GameObject::Create("grandchild", &child.transform());
    auto& top = root.AddComponent<Base>();
    auto& middle = child.AddComponent<Implementer>();
    auto& bottom = grandchild.AddComponent<Derived>();
    EXPECT_EQ(grandchild.GetComponentInParent<Implementer>(), &middle);
    EXPECT_EQ(grandchild.GetComponentInParent<Base>(), &bottom);
    EXPECT_EQ(child.GetComponentInParent<Base>(), &top);
    EXPECT_EQ(root.GetComponentInChildren<Interface>(), static_cast<Interface*>(&middle));
    EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{&top, &bottom}));
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{&top}));
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true), (std::vector<Base*>{&top, &bottom}));
}

}  // namespace
