// Templates and scenes: fields set by name, references inside a tree, copies, scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// Tests write JSON into a folder of their own, build it through Instantiate or LoadSceneAsync, and
// compare the live objects and log lines with what the JSON asks for. TemplateTest points the
// static resource root at that folder, so the path UI/LoadScene means UI/LoadScene.json inside it.
// Loader and Bar are the components the templates fill, and their Reflect functions tie JSON names
// to members. Instantiate has its result ready on return, while a scene load moves on with Frames,
// so its flags are set and checked between frames.
#define SPEED_KIND(X) X(Slow, 0) X(Fast, 5)
// Templates give the enumerator by name. Fast is 5 although it is second in the list, so a name
// turned into its list position would not compare equal to it.
ENGINE_ENUM(SpeedKind, SPEED_KIND)

struct Bar : engine::Component {
    // Differs from the 0.15 in kLoadScreen, so reading 0.15 back shows that the template's value
    // was applied.
    float value = 0.25f;
    static void Reflect(engine::FieldList<Bar>& f) { f("value", &Bar::value); }
};

struct Loader : engine::Component {
    float baseSliderValue = 0.15f;
    // The tests rely on this 3: it must survive both a template that omits count and one that
    // gives it a text.
    int count = 3;
    std::string title = "untitled";
    SpeedKind kind = SpeedKind::Slow;
    std::vector<std::string> scenes;
    engine::Vector3 offset;
    engine::Ref<Bar> bar;
    engine::Ref<engine::GameObject> panel;
    // Carries a path, not an object: no test writes Prefabs/Coin.json, and LoadScene still builds.
    engine::TemplateRef prefab;
    // Left out of Reflect, so true comes from Awake having seen a resolved bar and not from the
    // JSON.
    bool awakeSawBar = false;
    void Awake() override { awakeSawBar = static_cast<bool>(bar); }
    static void Reflect(engine::FieldList<Loader>& f) {
        // The calls chain, each giving the JSON key and the member it fills. A key that is not
        // listed here is logged as "no such field".
        f("baseSliderValue", &Loader::baseSliderValue)("count", &Loader::count)(
            "title", &Loader::title)("kind", &Loader::kind)("scenes", &Loader::scenes)(
            "offset", &Loader::offset)("bar", &Loader::bar)("panel", &Loader::panel)(
            "prefab", &Loader::prefab);
    }
};

class TemplateTest : public testsupport::WorldTest {
protected:
    std::filesystem::path root;
    std::filesystem::path oldRoot;
    void SetUp() override {
        // Registration ties the "type" text in the JSON to the class. A type that is not
        // registered is logged as unknown.
        engine::ComponentRegistry::Register<Bar>("test.Bar");
        engine::ComponentRegistry::Register<Loader>("test.Loader");
        // The process id separates test processes running side by side, and the test name
        // separates the tests within one process.
        root = std::filesystem::temp_directory_path() /
               ("tpl-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Scenes");
        oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is static and outlives the test, so the old one goes back before the folder it
        // points at is deleted.
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        // Opening an ofstream creates the file but not its directories, so UI or Models has to
        // exist first.
        std::filesystem::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test asks for the template.
        std::ofstream(root / path) << text;
    }
};

// The paths in bar and panel start below the root object and leave out its name. They point at
// objects listed after the component that uses them, so they can be resolved only once the
// children exist.
constexpr const char* kLoadScreen = R"({
  "name": "LoadScene",
  "components": [{"type": "test.Loader", "fields": {
      "baseSliderValue": 0.5, "title": "Loading", "kind": "Fast", "scenes": ["Merge", "City"],
      "offset": [1, 2, 3], "bar": "Canvas/Bar", "panel": "Canvas", "prefab": "Prefabs/Coin"}}],
  "children": [{"name": "Canvas", "children": [
      {"name": "Bar", "transform": {"position": [0, 4, 0]},
       "components": [{"type": "test.Bar", "fields": {"value": 0.15}}]}]}]
})";

TEST_F(TemplateTest, ATemplateFillsFieldsByNameAndResolvesItsOwnPaths) {
    Write("UI/LoadScene.json", kLoadScreen);
    engine::GameObject* go = engine::Instantiate("UI/LoadScene");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "LoadScene(Clone)");
    auto* loader = go->GetComponent<Loader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_FLOAT_EQ(loader->baseSliderValue, 0.5f);
    EXPECT_EQ(loader->count, 3) << "a field the template omits keeps the class's value";
    EXPECT_EQ(loader->title, "Loading");
    EXPECT_EQ(loader->kind, SpeedKind::Fast);
    EXPECT_EQ(loader->scenes, (std::vector<std::string>{"Merge", "City"}));
    EXPECT_EQ(loader->offset, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(loader->prefab.path, "Prefabs/Coin");
    ASSERT_TRUE(loader->bar);
    EXPECT_FLOAT_EQ(loader->bar->value, 0.15f);
    // Find gives a transform, so the comparison goes through its gameObject to check that panel is
    // the very Canvas of this tree.
    EXPECT_EQ(loader->panel.Get(), &go->transform().Find("Canvas")->gameObject());
    EXPECT_TRUE(loader->awakeSawBar) << "references resolve before Awake";
    // Neither Canvas nor the root gives a transform, so Bar's own y of 4 comes out unchanged.
    EXPECT_FLOAT_EQ(loader->bar->transform().position().y, 4);
}

TEST_F(TemplateTest, UnknownFieldsTypesAndPathsAreErrorsThatNameTheTemplate) {
    // Holds four faults: an unknown key, a text for an int, a path to no object and an
    // unregistered type. Each must leave its own log line, so one fault may not stop the build.
    Write("UI/Bad.json", R"({"name": "Bad", "components": [
        {"type": "test.Loader", "fields": {"nosuch": 1, "count": "three", "bar": "Missing/Bar"}},
        {"type": "test.Unknown"}]})");
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate("UI/Bad");
    ASSERT_NE(go, nullptr) << "a faulty template still gives what it can";
    EXPECT_TRUE(log.Contains("template UI/Bad: field 'Bad/test.Loader.nosuch': no such field"));
    EXPECT_TRUE(log.Contains("count"));
    EXPECT_TRUE(log.Contains("no object at 'Missing/Bar'"));
    EXPECT_TRUE(log.Contains("unknown component type 'test.Unknown'"));
    // The text "three" is refused without touching the member, which keeps its default.
    EXPECT_EQ(go->GetComponent<Loader>()->count, 3);
}

struct WrongKindCase {
    const char* name;
    const char* text;
    const char* rootName;  // the built root's name
    const char* error;     // a line the build logs
};

// Inherits the resource folder and Write from TemplateTest and adds the case as a parameter.
class TemplateWrongKindTest : public TemplateTest,
                              public ::testing::WithParamInterface<WrongKindCase> {};

// A name or component type of another kind than a text is an error line, never an exception.
TEST_P(TemplateWrongKindTest, AMemberOfTheWrongKindIsAnErrorAndTheTreeStillBuilds) {
    const WrongKindCase& c = GetParam();
    Write("UI/Odd.json", c.text);
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate("UI/Odd");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), c.rootName);
    EXPECT_TRUE(log.Contains(c.error)) << c.name;
}

// A root whose name is unusable falls back to GameObject, and Instantiate adds (Clone). In
// child_name_an_object the fault is in the child, so the root is still A(Clone). The lambda turns
// the case name into the test's suffix, which googletest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Members, TemplateWrongKindTest,
    ::testing::Values(
        WrongKindCase{"name_a_list", R"({"name": [1, 2]})", "GameObject(Clone)",
                      "an object's name must be a text"},
        WrongKindCase{"name_a_number", R"({"name": 7, "children": []})", "GameObject(Clone)",
                      "an object's name must be a text"},
        WrongKindCase{"child_name_an_object", R"({"name": "A", "children": [{"name": {}}]})",
                      "A(Clone)", "an object's name must be a text"},
        WrongKindCase{"type_a_list", R"({"name": "A", "components": [{"type": ["test.Bar"]}]})",
                      "A(Clone)", "unknown component type ''"},
        WrongKindCase{"type_a_number", R"({"name": "A", "components": [{"type": 3}]})",
                      "A(Clone)", "unknown component type ''"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TemplateTest, AMissingOrMalformedTemplateGivesNull) {
    Write("UI/Broken.json", "{ not json");
    engine::LogCapture log;
    EXPECT_EQ(engine::Instantiate("UI/Nothing"), nullptr);
    EXPECT_EQ(engine::Instantiate("UI/Broken"), nullptr);
    EXPECT_EQ(engine::Instantiate("../etc/passwd"), nullptr) << "paths stay inside the folder";
    // At least one error for each of the three calls. A call may log more than one, hence the
    // lower bound.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(TemplateTest, ATemplateBeyondTheContentLimitIsRefusedWithTheLimit) {
    Write("UI/LoadScene.json", kLoadScreen);
    // Runs on every way out of the test. The limit is static, so 100 would otherwise stay in force
    // for later tests in this process.
    struct LimitBack {
        ~LimitBack() { engine::Files::SetReadLimitForTests(engine::Files::FileKind::Content, 0); }
    } limitBack;
    // kLoadScreen is several hundred bytes long, well over this limit.
    engine::Files::SetReadLimitForTests(engine::Files::FileKind::Content, 100);
    engine::LogCapture log;
    EXPECT_EQ(engine::Instantiate("UI/LoadScene"), nullptr);
    EXPECT_TRUE(log.Contains("more than the 100 bytes a content file may be"));
    EXPECT_TRUE(log.Contains("resource 'UI/LoadScene' could not be read"));
}

TEST_F(TemplateTest, CopyingALiveTreeMapsInnerReferencesAndKeepsOuterOnes) {
    Write("UI/LoadScene.json", kLoadScreen);
    engine::GameObject* original = engine::Instantiate("UI/LoadScene");
    auto* outside = world.CreateObject("Outside")->AddComponent<Bar>();
    auto* loader = original->GetComponent<Loader>();
    // This text is not in the JSON, so finding it in the copy shows that the live object was
    // copied and not the template file.
    loader->title = "changed at run time";

    engine::GameObject* copy = engine::Instantiate(*original);
    auto* copied = copy->GetComponent<Loader>();
    ASSERT_NE(copied, loader);
    EXPECT_EQ(copied->title, "changed at run time");
    ASSERT_TRUE(copied->bar);
    // A reference to an object inside the copied tree must move to its counterpart in the copy, or
    // the copy would drive the original's Bar.
    EXPECT_NE(copied->bar.Get(), loader->bar.Get());
    EXPECT_TRUE(copied->bar->transform().IsChildOf(&copy->transform()));

    // Outside is not part of the tree and has no counterpart in a copy, so the reference must keep
    // its target. Copying through a component returns the matching component of the new object.
    loader->bar = engine::Ref<Bar>(outside);
    Loader* second = engine::Instantiate(*loader);
    EXPECT_EQ(second->bar.Get(), outside);
}

TEST_F(TemplateTest, ASceneLoadsOverSeveralFramesAndWaitsForItsActivation) {
    Write("Scenes/City.json", std::string(R"({"objects": [)") + kLoadScreen + "]}");
    auto op = world.LoadSceneAsync("City");
    // Set before any frame runs, so the load cannot activate first.
    op->allowSceneActivation = false;
    Frames(10);
    // A held load stops at 0.9, and the last tenth comes with the activation. Code that waits for
    // 1 while holding the load back would wait forever.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.Find("LoadScene"), nullptr) << "objects wait for the activation";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // Scene objects keep their plain name, without the (Clone) that Instantiate adds.
    engine::GameObject* go = world.Find("LoadScene");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->scene(), world.GetSceneByName("City"));
}

TEST_F(TemplateTest, AHeldBackLoadHoldsBackTheLoadsAskedForAfterIt) {
    Write("Scenes/A.json", R"({"objects": [{"name": "FromA"}]})");
    Write("Scenes/B.json", R"({"objects": [{"name": "FromB"}]})");
    auto a = world.LoadSceneAsync("A");
    auto b = world.LoadSceneAsync("B");
    // Holding back A alone is enough to stop B, whose own flag is untouched. Once A is released, a
    // single frame finishes both.
    a->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(b->IsDone());
    a->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(a->IsDone());
    EXPECT_TRUE(b->IsDone());
    EXPECT_NE(world.Find("FromB"), nullptr);
}

TEST_F(TemplateTest, ASingleLoadReplacesAllButTheKeptObjects) {
    Write("Scenes/Next.json", R"({"objects": [{"name": "New"}]})");
    auto* kept = world.CreateObject("Kept");
    world.DontDestroyOnLoad(kept);
    // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle after the
    // Single load and could not be tested.
    engine::Ref<engine::GameObject> dropped(world.CreateObject("Dropped"));
    auto op = world.LoadSceneAsync("Next", engine::LoadSceneMode::Single);
    Frames(4);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(dropped);
    EXPECT_EQ(world.Find("Kept"), kept);
    EXPECT_NE(world.Find("New"), nullptr);
}

TEST_F(TemplateTest, AMissingSceneEndsAsAFailedLoad) {
    engine::LogCapture log;
    auto op = world.LoadSceneAsync("Nowhere");
    Frames(1);
    // A failed load also counts as done, so code waiting on IsDone ends. It has to look at
    // failed() to tell the two apart.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(TemplateTest, ASceneLoadCanBeMadeToTakeRealTime) {
    Write("Scenes/Slow.json", R"({"objects": []})");
    world.SetSceneLoadSeconds(3);
    auto op = world.LoadSceneAsync("Slow");
    Frames(90);  // 1.5 s
    // Half of the 3 seconds gives half of the 0.9 reached before activation, 0.45. The tolerance
    // allows for a frame or so of difference.
    EXPECT_NEAR(op->progress(), 0.45f, 0.02f);
    // 185 frames in all are about 3.08 s, just past the 3 seconds asked for.
    Frames(95);
    EXPECT_TRUE(op->IsDone());
}

}  // namespace

namespace {

// A material's named floats come from the template's "floats" object and survive a copy; the
// drawn colour of one marked locked ("colorType" 1) is its grey.
TEST_F(TemplateTest, AMaterialsFloatsAreReadFromTheTemplateAndDrawALockedOneGrey) {
    // SetUp above registers just Bar and Loader, and this template names engine.MeshRenderer.
    engine::RegisterEngineComponents();
    Write("Models/Box.json", R"({"name": "Box", "components": [{"type": "engine.MeshRenderer",
        "fields": {"material": {"color": [0.9, 0.12, 0.1, 1], "floats": {"colorType": 1,
                                                                          "_Glow": 0.25}}}}]})");
    engine::GameObject* go = engine::Instantiate("Models/Box");
    ASSERT_NE(go, nullptr);
    engine::GameObject* copy = engine::Instantiate(*go);
    ASSERT_NE(copy, nullptr);
    // The same checks run on the built object and its copy, so a float lost in copying fails here.
    for (engine::GameObject* o : {go, copy}) {
        auto* r = o->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        const engine::Material& m = r->sharedMaterial();
        EXPECT_FLOAT_EQ(m.GetFloat(engine::Material::kColorType), 1);
        EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.25f);
        const engine::Color drawn = m.DrawnColor();
        EXPECT_FLOAT_EQ(drawn.r, drawn.g);
        EXPECT_FLOAT_EQ(drawn.g, drawn.b);
        // The grey is the weighted sum of the channels times 0.8: 0.2691 + 0.07044 + 0.0114 =
        // 0.35094, which gives about 0.2808. Alpha is not part of it and stays 1.
        EXPECT_NEAR(drawn.r, (0.299f * 0.9f + 0.587f * 0.12f + 0.114f * 0.1f) * 0.8f, 1e-5f);
        EXPECT_FLOAT_EQ(drawn.a, 1);
    }
    // Unset or 0: drawn in its own colour.
    engine::Material plain;
    plain.color = {0.9f, 0.12f, 0.1f, 1};
    EXPECT_EQ(plain.DrawnColor(), plain.color);
    // An explicit 0 must act like a missing entry, so what counts is the value and not whether the
    // name is there.
    plain.SetFloat(engine::Material::kColorType, 0);
    EXPECT_EQ(plain.DrawnColor(), plain.color);
}

}  // namespace
