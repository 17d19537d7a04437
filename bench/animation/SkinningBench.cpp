// The per-frame CPU cost of a skinned figure of the game's size: 40 bones and 5 000 triangles, every bone
// turned by a 30-keyframe clip. Posing (sampling the clip and writing the bone transforms), cross-fading
// two clips, the joint matrices the GPU takes, the posed bounds that visibility tests, and whole headless
// frames of a scene with ten such figures and a camera (which must not allocate once running).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// Figure() sizes its nodes, joints, clip channels and per-joint boxes by this count, and
// BM_JointMatrices its output buffer, so they stay in step when it changes.
constexpr int kBones = 40;
constexpr int kRings = 51;        // rings of the tube along the figure
// Fifty quads of two triangles in each of the 50 bands between 51 rings: 50 * 50 * 2 = 5 000.
constexpr int kRingVertices = 50;  // 50 rings of 50 quads: 5 000 triangles
constexpr float kDt = 1.0f / 60.0f;

// A tube standing on y, 0.1 high per bone, its bones a chain up the middle; each ring of vertices weighted
// between the two nearest bones. Clips "a" and "b" sway every bone about z and x.
std::shared_ptr<const engine::Model> Figure() {
    auto model = std::make_shared<engine::Model>();
    engine::ModelSkin skin;
    for (int b = 0; b < kBones; ++b) {
        engine::ModelNode node;
        node.name = "Bone " + std::to_string(b);
        // Bone 0 gets parent -1 and is the root; each later bone hangs from the one before it, so
        // turning a bone carries every bone above it.
        node.parent = b - 1;
        node.position = {0, b == 0 ? 0.0f : 0.1f, 0};
        model->nodes.push_back(node);
        skin.joints.push_back(b);
        // The inverse bind undoes the offsets added up along the chain: bone 3 stands at 0.3, so
        // its matrix moves down by 0.3. It must follow the 0.1 spacing of the nodes, or the figure
        // would be distorted even at rest.
        skin.inverseBind.push_back(glm::translate(engine::Mat4(1.0f), Vec3(0, -0.1f * static_cast<float>(b), 0)));
    }
    engine::ModelPart part;
    part.skin = 0;
    const float height = 0.1f * static_cast<float>(kBones - 1);
    for (int r = 0; r < kRings; ++r) {
        const float y = height * static_cast<float>(r) / static_cast<float>(kRings - 1);
        const float along = y / 0.1f;
        // The clamp matters at the top ring, where along reaches about 39: without it the second
        // joint, below + 1, would be 40, past the last bone. With it the ring takes joints 38 and
        // 39, with practically all the weight on 39.
        const int below = std::min(static_cast<int>(along), kBones - 2);
        // The height's fraction between two bones is the upper one's weight. Ring 25 lies at y =
        // 1.95, so along is 19.5 and joints 19 and 20 get half each.
        const float up = along - static_cast<float>(below);
        for (int v = 0; v < kRingVertices; ++v) {
            const float angle = 6.2831853f * static_cast<float>(v) / kRingVertices;
            part.mesh.positions.push_back({0.3f * std::cos(angle), y, 0.3f * std::sin(angle)});
            part.mesh.normals.push_back({std::cos(angle), 0, std::sin(angle)});
            part.mesh.joints.push_back(glm::u8vec4(below, below + 1, 0, 0));
            part.mesh.weights.push_back({1.0f - up, up, 0, 0});
        }
    }
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int v = 0; v < kRingVertices; ++v) {
            const auto a = static_cast<std::uint32_t>(r * kRingVertices + v);
            // The modulo closes the tube: after vertex 49 of a ring comes its vertex 0, not the
            // first vertex of the next ring.
            const auto b = static_cast<std::uint32_t>(r * kRingVertices + (v + 1) % kRingVertices);
            part.mesh.indices.insert(part.mesh.indices.end(), {a, b, a + kRingVertices, b, b + kRingVertices, a + kRingVertices});
        }
    }
    part.mesh.RecalculateBounds();
    part.jointBounds.assign(kBones, engine::Bounds{});
    part.jointHasVertices.assign(kBones, false);
    for (std::size_t v = 0; v < part.mesh.positions.size(); ++v) {
        // Only the first two joint slots are in use; the other two hold joint 0 with no weight and
        // would wrongly stretch that joint's box.
        for (int i = 0; i < 2; ++i) {
            const std::size_t j = part.mesh.joints[v][i];
            // Each box is kept in its joint's own bind space, so it can be moved with the posed
            // joint without visiting the vertices again.
            const Vec3 bind = Vec3(skin.inverseBind[j] * Vec4(part.mesh.positions[v], 1.0f));
            // The first vertex replaces the default box with an empty one at that point, so the
            // joint's origin isn't drawn into the bounds.
            if (!part.jointHasVertices[j]) part.jointBounds[j] = {bind, Vec3(0.0f)};
            part.jointBounds[j].Encapsulate(bind);
            part.jointHasVertices[j] = true;
        }
    }
    model->parts.push_back(std::move(part));
    model->skins.push_back(std::move(skin));
    for (const char* name : {"a", "b"}) {
        engine::ModelClip clip;
        clip.name = name;
        clip.duration = 1.0f;
        const Vec3 axis = name[0] == 'a' ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        for (int b = 0; b < kBones; ++b) {
            engine::ModelChannel channel;
            channel.node = b;
            channel.path = engine::ChannelPath::Rotation;
            for (int k = 0; k < 30; ++k) {
                // Dividing by 29 puts the last of the 30 keys at exactly 1.0, the clip's duration.
                // The sine has then made a full turn, so the last key matches the first and the
                // loop doesn't jump.
                const float t = static_cast<float>(k) / 29.0f;
                // Adding the bone's number as a phase makes neighbouring bones sway out of step,
                // by at most 0.05 radians each.
                const engine::Quat q = glm::angleAxis(0.05f * std::sin(6.2831853f * t + static_cast<float>(b)), axis);
                channel.times.push_back(t);
                channel.values.push_back({q.x, q.y, q.z, q.w});
            }
            clip.channels.push_back(std::move(channel));
        }
        model->clips.push_back(std::move(clip));
    }
    return model;
}

// Two looping states, "a" and "b", that cross-fade over 0.5 s on the bool "b".
std::shared_ptr<const engine::AnimatorController> Controller() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"a", "a", true}, {"b", "b", true}};
    const int b = engine::Animator::StringToHash("b");
    // The leading numbers are positions in states: 0 to 1 while the bool is true, 1 to 0 while it
    // is false.
    controller->transitions = {{0, 1, {{b, true}}, 0.5f}, {1, 0, {{b, false}}, 0.5f}};
    return controller;
}

struct Figures {
    explicit Figures(int count) {
        engine.scenes().Activate([&] {
            auto scene = std::make_unique<engine::Scene>("bench", 1);
            auto& camera = scene->CreateObject("Camera");
            camera.transform().SetPosition({0, 2, -10});
            camera.AddComponent<engine::Camera>();
            for (int i = 0; i < count; ++i) {
                auto& figure = scene->CreateObject("Figure " + std::to_string(i));
                figure.transform().SetPosition({static_cast<float>(i) - 5.0f, 0, 0});
                auto& skinned = figure.AddComponent<engine::SkinnedMeshRenderer>();
                skinned.SetModel(model, "figure");
                auto& animator = figure.AddComponent<engine::Animator>();
                animator.SetController(controller);
                // The scene owns the components; these pointers hold only until the destructor
                // unloads it.
                renderers.push_back(&skinned);
                animators.push_back(&animator);
            }
            return scene;
        }());
        driver.Run(120);  // past first-time growth of every buffer
    }
    ~Figures() { engine.scenes().UnloadCurrent(); }

    // Members are initialised in this order before the constructor's body uses them, and destroyed
    // in reverse: the driver goes before the engine and frames it was given, and the engine before
    // the session.
    const std::shared_ptr<const engine::Model> model = Figure();
    const std::shared_ptr<const engine::AnimatorController> controller = Controller();
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    std::vector<engine::Animator*> animators;
    const engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(engine::SessionSettings());
    engine::Engine engine{[](int) { return std::unique_ptr<engine::Scene>(); }};
    engine::HeadlessFrames frames{kDt, [](engine::Engine&, int) {}};
    engine::FrameDriver driver{engine, frames};
};

void BM_PoseFigure(benchmark::State& state) {
    Figures figures(1);
    // Stepping the animator directly leaves the rest of the frame out of the measured time.
    for (auto _ : state) figures.animators[0]->Step(kDt);
}
BENCHMARK(BM_PoseFigure)->Unit(benchmark::kMicrosecond);

void BM_PoseFigureCrossFading(benchmark::State& state) {
    Figures figures(1);
    engine::Animator& animator = *figures.animators[0];
    bool b = false;
    int frame = 0;
    for (auto _ : state) {
        // Twenty steps last 0.33 s, so the bool flips again before a fade begun at the last flip
        // could finish.
        if (++frame % 20 == 0) animator.SetBool("b", b = !b);  // always inside a 0.5 s fade
        animator.Step(kDt);
    }
}
BENCHMARK(BM_PoseFigureCrossFading)->Unit(benchmark::kMicrosecond);

void BM_JointMatrices(benchmark::State& state) {
    Figures figures(1);
    std::vector<engine::Mat4> joints(kBones);
    for (auto _ : state) {
        figures.renderers[0]->JointMatrices(figures.model->skins[0], joints.data());
        benchmark::DoNotOptimize(joints.data());
    }
}
BENCHMARK(BM_JointMatrices)->Unit(benchmark::kMicrosecond);

void BM_PosedBounds(benchmark::State& state) {
    Figures figures(1);
    for (auto _ : state) benchmark::DoNotOptimize(figures.renderers[0]->bounds());
}
BENCHMARK(BM_PosedBounds)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTenFigures(benchmark::State& state) {
    Figures figures(10);
    long frames = 0;
    // Read after the constructor's 120 warm-up frames, so their allocations don't count.
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        figures.driver.Step();
        ++frames;
    }
    // An average over all measured frames: 3 allocations in 1 000 frames show as 0.003, so even a
    // rare one keeps the counter above zero.
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithTenFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
