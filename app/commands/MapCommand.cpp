// nightwake map SCENE -o FILE [--content DIR]
// Draws a top-down picture of a level for designers, one panel per storey (y below -2, -2 to 4, above
// 4): floors and walls coloured by storey, the navmesh as built on load, the monster's roaming box, its
// start and its hunting start, the player's start, items and keys by name, doors with the key or switch
// that opens them, hiding places, scares and every trigger volume. Prints the picture's scale and origin
// and one line per label with its place in the world and on the picture. Exit codes: 0 written, 1 the scene
// cannot be loaded or the picture cannot be written, 2 a malformed command line.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "app/commands/MapPicture.h"
#include "enemy/Enemy.h"
#include "engine/app/Session.h"
#include "engine/content/SceneArgument.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "player/HeldItem.h"
#include "player/Interactable.h"
#include "player/PlayerInteraction.h"
#include "world/ActivateDoor.h"
#include "world/BuildLadder.h"
#include "world/OpenDoor.h"
#include "world/ScriptedEvent.h"
#include "world/Update_SE.h"

namespace nightwake {
namespace {

using engine::Vec2;
using engine::Vec3;

// Loads a scene, turns its contents into labels and flat rectangles, and paints them panel by
// panel into one PNG. DrawMap opens the session, builds the scene and hands it to LevelMap, whose
// Draw runs Gather, Layout and DrawPanel in that order. Gather fills the lists and widens the
// shared extents low_ and high_; Layout turns these into the scale and panel sizes that Pixel
// needs; DrawPanel reads both and records where each label landed, for the printed list. StoreyOf
// decides by height alone which panel a thing belongs to.
struct MapSettings {
    std::string scene;
    std::string output;
    std::string content;
};

// StoreyOf returns an index below this, and that index picks the entry in the name and colour
// tables. A change to the height limits there must be made in kStoreyNames too.
constexpr int kStoreys = 3;
constexpr const char* kStoreyNames[kStoreys] = {"below y -2", "y -2 to 4", "above y 4"};
constexpr float kMargin = 24.0f;
constexpr float kTitle = 16.0f;
// Added once to every panel's width. Texts start to the right of their marks, so without it those
// at a panel's right edge would run into the next panel.
constexpr float kLabelRoom = 240.0f;    // pixels right of each panel for the labels of marks near its edge
constexpr float kLongestSide = 900.0f;  // pixels the level's longer side is fitted into

constexpr Rgb kBackground{24, 24, 28};
constexpr Rgb kFloors[kStoreys] = {{40, 60, 90}, {70, 60, 45}, {50, 80, 55}};
constexpr Rgb kWalls[kStoreys] = {{150, 180, 230}, {230, 220, 200}, {180, 230, 180}};
constexpr Rgb kNavmesh{60, 200, 200};
constexpr Rgb kTrigger{200, 200, 80};
constexpr Rgb kDoor{220, 70, 55};
constexpr Rgb kItem{250, 210, 60};
constexpr Rgb kKey{255, 140, 0};
constexpr Rgb kHiding{90, 220, 120};
constexpr Rgb kScare{200, 90, 220};
constexpr Rgb kMonster{255, 40, 40};
constexpr Rgb kPlayer{80, 160, 255};
constexpr Rgb kLabel{240, 240, 240};

// Both limits belong to the middle storey: y -2 and y 4 give 1, y -2.1 gives 0 and y 4.1 gives 2.
int StoreyOf(float y) {
    return y < -2.0f ? 0 : (y <= 4.0f ? 1 : 2);
}

// A slab much wider than it is high is walked on; anything else solid is a wall.
bool IsFloor(const engine::Bounds& box) {
    // Both tests must hold. A 10 x 0.2 x 4 slab passes, as 0.2 is under half of 4. A 3 x 1 x 0.2
    // kerb fails, as 1 is not under 0.1, and a slab 1.5 high fails however wide it is.
    return box.size.y <= 1.0f && box.size.y < 0.5f * std::min(box.size.x, box.size.z);
}

struct Label {
    int storey;
    Vec3 at;
    std::string text;
    Rgb color;
};

class LevelMap {
public:
    // Keeps only a reference, so the scene must outlive the map.
    explicit LevelMap(engine::Scene& scene) : scene_(scene) {}

    // Meant to be called once per LevelMap: the lists, extents and panels are added to and not
    // cleared, so a second call would draw everything twice. Returns false only when the PNG
    // cannot be written, and then prints nothing.
    bool Draw(const std::filesystem::path& file) {
        Gather();
        Layout();
        // The panels stand side by side at equal size, so one scale and one origin serve them all.
        MapPicture picture(static_cast<int>(panelWidth_ * static_cast<float>(panels_.size())),
                           static_cast<int>(panelHeight_), kBackground);
        for (std::size_t panel = 0; panel < panels_.size(); ++panel) DrawPanel(picture, panel);
        if (!picture.WritePng(file)) return false;
        std::printf("%s: %zu storey%s, %zu labels\n", file.string().c_str(), panels_.size(),
                    panels_.size() == 1 ? "" : "s", labels_.size());
        // Holds for the first panel; each later one lies panelWidth_ further right. The position
        // may fall outside the picture when the level does not reach x 0 or z 0.
        const Vec2 origin = Pixel(0, 0.0f, 0.0f);
        std::printf("  one unit is %.2f pixels; in the first panel x 0 is column %.0f, z 0 is row %.0f\n",
                    pixelsPerUnit_, origin.x, origin.y);
        // Filled by DrawPanel, so this must follow the drawing. The pixel given is the text's top
        // left corner, not the cross that marks the place.
        for (const PlacedLabel& label : placed_) {
            std::printf("  \"%s\" at x %.1f, z %.1f (pixel %d, %d)\n", label.text.c_str(), label.world.x,
                        label.world.z, label.pixelX, label.pixelY);
        }
        return true;
    }

private:
    struct Box {
        int storey;
        engine::Bounds bounds;
        Rgb fill;
        bool outlineOnly;
    };
    // A label after drawing: its world position is kept as it was, while the pixel is where
    // FreeSpot put the text, cut to whole numbers.
    struct PlacedLabel {
        std::string text;
        Vec3 world;
        int pixelX;
        int pixelY;
    };

    // Height is dropped and world z goes into the y of the 2D extents. Whatever is to be drawn
    // must pass through here before Layout, or it may fall outside its panel.
    void Extend(Vec3 point) {
        low_ = glm::min(low_, Vec2(point.x, point.z));
        high_ = glm::max(high_, Vec2(point.x, point.z));
    }
    // A storey gets a panel when something has its middle there.
    void Mark(float y) { used_[StoreyOf(y)] = true; }

    // Only floors take this path. They are painted beneath the navmesh, while walls and triggers
    // have lists of their own because they are painted over it.
    void AddBox(const engine::Bounds& bounds, Rgb fill, bool outlineOnly) {
        const int storey = StoreyOf(bounds.center.y);
        boxes_.push_back({storey, bounds, fill, outlineOnly});
        Extend(bounds.min());
        Extend(bounds.max());
        Mark(bounds.center.y);
    }

    void AddLabel(Vec3 at, std::string text, Rgb color) {
        labels_.push_back({StoreyOf(at.y), at, std::move(text), color});
        Extend(at);
        Mark(at.y);
    }

    void Gather() {
        // Passed to every search below, so that objects inactive at load are mapped as well.
        constexpr bool kIncludeInactive = true;
        // Solid geometry first, so that marks and labels are drawn over it.
        for (const engine::Collider* collider :
             scene_.FindObjectsOfType<engine::Collider>(kIncludeInactive)) {
            const engine::Bounds bounds = collider->bounds();
            // Tested before the shape, so a flat trigger is outlined and not filled as a floor.
            // Storeys go by the middle of the bounds: a wall from y 0 to 10 has its middle at 5
            // and shows only in the upper panel.
            if (collider->isTrigger) {
                triggers_.push_back(bounds);
                Mark(bounds.center.y);
                Extend(bounds.min());
                Extend(bounds.max());
            } else if (IsFloor(bounds)) {
                AddBox(bounds, kFloors[StoreyOf(bounds.center.y)], false);
            } else {
                walls_.push_back(bounds);
                Mark(bounds.center.y);
                Extend(bounds.min());
                Extend(bounds.max());
            }
        }
        for (const game::OpenDoor* door : scene_.FindObjectsOfType<game::OpenDoor>(kIncludeInactive)) {
            // Collects all the ways to open the door. One with id "Rust" and a switch named
            // "Lever" ends up as "key: Rust, switch: Lever"; one with neither gets its bare name,
            // without brackets.
            std::string opener = door->id.empty() ? "" : "key: " + door->id;
            for (const game::ActivateDoor* lever :
                 scene_.FindObjectsOfType<game::ActivateDoor>(kIncludeInactive)) {
                if (lever->door.get() == door)
                    opener += (opener.empty() ? "switch: " : ", switch: ") + lever->gameObject().name;
            }
            AddLabel(door->transform().position(),
                     door->gameObject().name + (opener.empty() ? "" : " (" + opener + ")"), kDoor);
        }
        // Names that make an item a key: this fixed one plus whatever the doors, places and
        // ladders below ask for. The list must be complete before the items are looped over, or
        // keys would get the plain item colour.
        std::vector<std::string> keyNames{"Key"};
        for (const game::OpenDoor* door : scene_.FindObjectsOfType<game::OpenDoor>(kIncludeInactive))
            keyNames.push_back(door->id);
        for (const game::Update_SE* place : scene_.FindObjectsOfType<game::Update_SE>(kIncludeInactive)) {
            keyNames.push_back(place->keyName);
            AddLabel(place->transform().position(),
                     "place: " + place->gameObject().name + " (needs " + place->keyName + ")", kScare);
        }
        for (const game::BuildLadder* ladder :
             scene_.FindObjectsOfType<game::BuildLadder>(kIncludeInactive)) {
            keyNames.push_back(ladder->id);
            AddLabel(ladder->transform().position(), "ladder: " + ladder->gameObject().name, kScare);
        }
        for (const game::HeldItem* item : scene_.FindObjectsOfType<game::HeldItem>(kIncludeInactive)) {
            const std::string& name = item->gameObject().name;
            // The match is on the object's whole name, case included.
            const bool key = std::find(keyNames.begin(), keyNames.end(), name) != keyNames.end();
            AddLabel(item->transform().position(), name, key ? kKey : kItem);
        }
        for (const game::Interactable* place :
             scene_.FindObjectsOfType<game::Interactable>(kIncludeInactive)) {
            if (!place->isLetter)
                AddLabel(place->transform().position(), "hide: " + place->gameObject().name, kHiding);
        }
        for (const game::ScriptedEvent* scare :
             scene_.FindObjectsOfType<game::ScriptedEvent>(kIncludeInactive)) {
            if (scare->monsterScare || scare->gateCrash || scare->bigMonster)
                AddLabel(scare->transform().position(), "scare: " + scare->gameObject().name, kScare);
        }
        for (const game::PlayerInteraction* player :
             scene_.FindObjectsOfType<game::PlayerInteraction>(kIncludeInactive))
            AddLabel(player->transform().position(), "player start", kPlayer);
        for (const game::Enemy* enemy : scene_.FindObjectsOfType<game::Enemy>(kIncludeInactive)) {
            AddLabel(enemy->transform().position(), "monster", kMonster);
            AddLabel(game::Enemy::kHuntingStart, "hunting start", kMonster);
            // The flag lets DrawPanel outline the box, and both corners extend the map so that the
            // outline fits even where the level has no geometry.
            roamingBox_ = true;
            Extend(Vec3(game::Enemy::kRoamMinX, 0.0f, game::Enemy::kRoamMinZ));
            Extend(Vec3(game::Enemy::kRoamEndX, 0.0f, game::Enemy::kRoamEndZ));
        }
        // The pointer may be null, in which case the picture simply has no navmesh. The polygons
        // neither extend the map nor give a storey its panel.
        if (const engine::TiledNavMesh* mesh = scene_.System<engine::NavMeshWorld>().navMesh())
            navmesh_ = mesh->Polygons();
    }

    void Layout() {
        for (int storey = 0; storey < kStoreys; ++storey) {
            if (used_[storey]) panels_.push_back(storey);
        }
        // Nothing was found, so the extents still hold their inverted start values. An empty
        // middle storey, two units square around the origin, keeps the sizes below valid.
        if (panels_.empty()) {
            panels_.push_back(1);
            low_ = Vec2(-1.0f);
            high_ = Vec2(1.0f);
        }
        // At least one unit each way, so that a level with a single mark does not divide by zero.
        const Vec2 extent = glm::max(high_ - low_, Vec2(1.0f));
        // A level 60 by 45 gets 900 / 60 = 15 pixels per unit, and panels of 900 + 48 + 240 = 1188
        // by 675 + 48 + 16 = 739. The clamp wins at the extremes: 10 units long gives 40, not 90,
        // and 600 long gives 2, so that panel outgrows kLongestSide.
        pixelsPerUnit_ = std::clamp(kLongestSide / std::max(extent.x, extent.y), 2.0f, 40.0f);
        panelWidth_ = std::ceil(extent.x * pixelsPerUnit_ + 2.0f * kMargin + kLabelRoom);
        panelHeight_ = std::ceil(extent.y * pixelsPerUnit_ + 2.0f * kMargin + kTitle);
    }

    // Top-down, north (+z) up, x to the right.
    Vec2 Pixel(std::size_t panel, float x, float z) const {
        // Rows grow downward, hence high_.y - z. At 15 pixels per unit, with low x -30 and high z
        // 25, the world's origin lands at column 24 + 450 = 474 and row 40 + 375 = 415.
        return {static_cast<float>(panel) * panelWidth_ + kMargin + (x - low_.x) * pixelsPerUnit_,
                kTitle + kMargin + (high_.y - z) * pixelsPerUnit_};
    }
    std::pair<Vec2, Vec2> Rect(std::size_t panel, const engine::Bounds& bounds) const {
        // Top left corner first, then bottom right; the largest z goes with the first because it
        // is the upper edge on the picture.
        return {Pixel(panel, bounds.min().x, bounds.max().z), Pixel(panel, bounds.max().x, bounds.min().z)};
    }

    void DrawPanel(MapPicture& picture, std::size_t panel) {
        const int storey = panels_[panel];
        picture.Text({static_cast<float>(panel) * panelWidth_ + kMargin, 4.0f}, kStoreyNames[storey], kLabel,
                     1);
        // What is painted later covers what came before: floors, navmesh, walls, trigger outlines,
        // roaming box, then labels.
        for (const Box& box : boxes_) {
            if (box.storey != storey) continue;
            const auto [low, high] = Rect(panel, box.bounds);
            picture.FillRect(low, high, box.fill);
        }
        for (const std::vector<Vec3>& polygon : navmesh_) {
            Vec3 mean(0.0f);
            std::vector<Vec2> corners;
            for (const Vec3& corner : polygon) {
                // The average height of the corners decides the storey, so a polygon on a slope or
                // stair appears in one panel only.
                mean += corner / static_cast<float>(polygon.size());
                corners.push_back(Pixel(panel, corner.x, corner.z));
            }
            if (StoreyOf(mean.y) == storey) picture.FillConvex(corners, kNavmesh, 0.35f);
        }
        for (const engine::Bounds& wall : walls_) {
            if (StoreyOf(wall.center.y) != storey) continue;
            const auto [low, high] = Rect(panel, wall);
            picture.FillRect(low, high, kWalls[storey]);
        }
        for (const engine::Bounds& trigger : triggers_) {
            if (StoreyOf(trigger.center.y) != storey) continue;
            const auto [low, high] = Rect(panel, trigger);
            picture.OutlineRect(low, high, kTrigger);
        }
        // The box has no height of its own and is shown on the middle storey; if that storey has
        // no panel, it is not drawn.
        if (roamingBox_ && storey == 1) {
            picture.OutlineRect(Pixel(panel, game::Enemy::kRoamMinX, game::Enemy::kRoamEndZ),
                                Pixel(panel, game::Enemy::kRoamEndX, game::Enemy::kRoamMinZ), kMonster);
        }
        // Starts empty for each panel. Labels are placed in the order Gather added them, so
        // earlier ones keep the spot beside their mark and later ones give way.
        std::vector<std::pair<Vec2, Vec2>> taken;  // text boxes placed in this panel
        for (const Label& label : labels_) {
            if (label.storey != storey) continue;
            const Vec2 at = Pixel(panel, label.at.x, label.at.z);
            picture.Cross(at, 4.0f, label.color);
            const Vec2 textAt = FreeSpot(at + Vec2(7.0f, -4.0f), MapPicture::TextSize(label.text), taken);
            // A text still level with its mark needs no leader line; FreeSpot only ever moves it
            // down.
            if (textAt.y != at.y - 4.0f) picture.Line(at, textAt + Vec2(0.0f, 3.0f), label.color);
            // The backing comes before the text and reaches two pixels beyond it on each side, the
            // same border that FreeSpot reserves.
            picture.FillRect(textAt - Vec2(2.0f), textAt + MapPicture::TextSize(label.text) + Vec2(2.0f),
                             kBackground, 0.75f);
            picture.Text(textAt, label.text, kLabel, 1);
            placed_.push_back({label.text, label.at, static_cast<int>(textAt.x), static_cast<int>(textAt.y)});
        }
    }

    // The first place at or below `want` where a text of `size` overlaps no text placed before; a leader
    // line then ties it to its mark.
    static Vec2 FreeSpot(Vec2 want, Vec2 size, std::vector<std::pair<Vec2, Vec2>>& taken) {
        // Bounds the search: after 40 overlaps the text is put one step further down without
        // another test.
        constexpr int kTries = 40;
        Vec2 at = want;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const auto& box) {
                return at.x < box.second.x && box.first.x < at.x + size.x && at.y < box.second.y &&
                       box.first.y < at.y + size.y;
            });
            if (!overlaps) break;
            // One step clears a text that began at the same height. With texts 7 high, the first
            // at y 100 reserves 98 to 109, and the next moves to 110.
            at.y += size.y + 3.0f;
        }
        taken.push_back({at - Vec2(2.0f), at + size + Vec2(2.0f)});
        return at;
    }

    engine::Scene& scene_;
    std::vector<Box> boxes_;
    std::vector<engine::Bounds> walls_;
    std::vector<engine::Bounds> triggers_;
    std::vector<Label> labels_;
    std::vector<PlacedLabel> placed_;
    std::vector<std::vector<Vec3>> navmesh_;
    bool roamingBox_ = false;
    std::array<bool, kStoreys> used_{};
    std::vector<int> panels_;
    // Low starts huge and high hugely negative, so the first point passed to Extend sets both.
    Vec2 low_{1e9f};
    Vec2 high_{-1e9f};
    float pixelsPerUnit_ = 1.0f;
    float panelWidth_ = 0.0f;
    float panelHeight_ = 0.0f;
};

int DrawMap(const MapSettings& settings) {
    engine::SessionSettings sessionSettings;
    sessionSettings.contentRoot = settings.content;
    // Declared before the scene and held to the end of the function, so the scene is destroyed
    // while the session is still open.
    const engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(sessionSettings);
    if (!session) {
        std::fprintf(stderr, "nightwake map: %s\n", session.problem().c_str());
        return kExitFailure;
    }
    std::unique_ptr<engine::Scene> scene =
        engine::BuildSceneArgument(settings.scene, RegisteredTypes(), std::cerr);
    if (!scene) {
        std::fprintf(stderr, "nightwake map: %s cannot be loaded\n", settings.scene.c_str());
        return kExitFailure;
    }
    if (!LevelMap(*scene).Draw(settings.output)) {
        std::fprintf(stderr, "nightwake map: cannot write %s\n", settings.output.c_str());
        return kExitFailure;
    }
    return kExitOk;
}

CommandRunner AddMapCommand(CLI::App& cli) {
    // Shared because the parser writes into these fields after this function has returned; the
    // returned runner holds a copy of the pointer and reads them once parsing is done.
    auto settings = std::make_shared<MapSettings>();
    CLI::App* map = cli.add_subcommand(
        "map",
        "draw a top-down PNG of a level: walls and floors per storey, navmesh, doors and their keys, "
        "items, hiding places, scares, triggers, the monster's roaming box and starts");
    map->add_option("scene", settings->scene, "scene file or build index")->required();
    map->add_option("-o,--output", settings->output, "the PNG file to write")->required();
    map->add_option("--content", settings->content,
                    "content folder (default: $NIGHTWAKE_CONTENT or content/)");
    return [settings] { return DrawMap(*settings); };
}

// Initialised before main, which puts the command in the registry. The registry is created on
// first use, so the order in which the files initialise does not matter.
const bool registered = RegisterCommand("map", AddMapCommand);

}  // namespace
}  // namespace nightwake
