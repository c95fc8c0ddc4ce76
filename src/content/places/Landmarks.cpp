/*
 * Builds the set piece that makes a mission's place recognisable, such as a hotel's canopy and
 * signs or a cafe's terrace. A builder per scenery kit looks up its anchor props in the mission by
 * name, sizes simple box and cylinder meshes from them, and appends each result as a named piece
 * with a world position. Shared helpers stand boxes on a base point and spell sign text out of
 * boxes. Once the builder is done, the lines from the player's eye to characters and vehicles are
 * collected, and pieces that would stand in one are removed, except those marked flat. A missing
 * anchor prop adds no pieces and is not an error.
 */
#include "content/places/Landmarks.h"

#include <algorithm>
#include <map>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "content/places/FiringLanes.h"
#include "missions/MissionEntry.h"

namespace content {
namespace {

using engine::Mesh;
// Added to the player's position to get the point the sight lines start from.
constexpr float kEyeHeight = 1.62f;

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// A box standing on `base`.
void Block(Mesh& mesh, glm::vec3 size, glm::vec3 base, glm::vec4 colour) {
    // The box mesh is centred on its origin, so it is raised by half its height; x and z stay
    // centred on the base. A box 0.6 high at base y 0 spans 0 to 0.6.
    mesh.Merge(Mesh::Box(size, colour), At(base + glm::vec3(0, size.y / 2, 0)));
}

// Where a prop stands and how large it is, which is what the builders measure from. The position
// is the middle of the prop in x and z, and any turn of the prop is left out.
struct Block3 {
    glm::vec3 at{0.0f}, size{0.0f};
    float front() const { return at.z + size.z / 2; }  // the face toward the post (+z)
};

// The first prop with the name wins. One without a size counts as a one metre cube, and a name
// that is not found gives an empty result, on which the builders skip their work.
std::optional<Block3> Prop(const MissionEntry& entry, const char* name) {
    for (const PropEntry& prop : entry.environment.props) {
        if (prop.name == name) {
            return Block3{prop.at, prop.size.value_or(glm::vec3(1.0f))};
        }
    }
    return std::nullopt;
}

// The starting position comes first, so someone without a route still yields one point to mark.
std::vector<glm::vec3> RoutePoints(glm::vec3 at, const std::optional<RouteEntry>& route) {
    std::vector<glm::vec3> points{at};
    if (route) {
        for (const RouteWaypoint& p : route->points) {
            points.push_back(p.position);
        }
    }
    return points;
}

// The lines to every character and vehicle, wherever they go: a landmark never hides one.
FiringLanes LanesOf(const MissionEntry& entry) {
    FiringLanes lanes(entry.player.position + glm::vec3(0, kEyeHeight, 0));
    // Filled before the characters are read, because riders look their vehicle up here by name. If
    // two vehicles share a name the later one is kept for riders, though both have their routes
    // marked.
    std::map<std::string, glm::vec3> vehicles;
    for (const VehicleEntry& v : entry.vehicles) {
        vehicles[v.name] = v.at;
        lanes.AddRoute(RoutePoints(v.at, v.route), {0.5f, 1.5f, 3.2f}, 3.0f);
    }
    for (const CharacterEntry& c : entry.characters) {
        // A rider's position is an offset from his vehicle, so the vehicle's position is added;
        // with an unknown vehicle the offset is used as a world position. This marks him where the
        // vehicle starts, and the vehicle's own route was marked in the loop above.
        if (c.ride) {
            const auto found = vehicles.find(*c.ride);
            lanes.AddRoute({c.at + (found == vehicles.end() ? glm::vec3(0.0f) : found->second)},
                           {0.3f, 1.0f, 1.7f}, 2.0f);
        } else {
            lanes.AddRoute(RoutePoints(c.at, c.route), {0.3f, 1.0f, 1.7f}, 2.0f);
        }
    }
    return lanes;
}

// Five by five strokes a letter, top row first.
const std::map<char, const char*>& Font() {
    // The stroke at row r and column c is character r * 5 + c, so each string must be exactly 25
    // long. The map holds just the capitals the signs here spell; a new sign with another letter
    // needs it added, or Letters leaves a gap.
    static const std::map<char, const char*> font{
        {'A', ".XXX.X...XXXXXXX...XX...X"}, {'B', "XXXX.X...XXXXX.X...XXXXX."},
        {'C', ".XXXXX....X....X.....XXXX"}, {'E', "XXXXXX....XXXX.X....XXXXX"},
        {'F', "XXXXXX....XXXX.X....X...."}, {'H', "X...XX...XXXXXXX...XX...X"},
        {'K', "X...XX..X.XXX..X..X.X...X"}, {'L', "X....X....X....X....XXXXX"},
        {'N', "X...XXX..XX.X.XX..XXX...X"}, {'O', ".XXX.X...XX...XX...X.XXX."},
        {'R', "XXXX.X...XXXXX.X..X.X...X"}, {'S', ".XXXXX.....XXX.....XXXXX."},
        {'T', "XXXXX..X....X....X....X.."}, {'U', "X...XX...XX...XX...X.XXX."}};
    return font;
}

// ---- the hotel ----

void Hotel(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    const auto hotel = Prop(entry, "Hotel");
    if (!hotel) {
        return;
    }
    const float front = hotel->front();
    const glm::vec4 crimson{0.62f, 0.06f, 0.1f, 1}, gold{1.0f, 0.8f, 0.32f, 1}, brass{0.78f, 0.6f, 0.25f, 1};
    // The canopy over the door, deep red on brass posts, and the red carpet under it.
    art::Model canopy;
    // The canopy takes 40% of the hotel's width up to 14 m: a 30 m hotel gets 12 m, and from 35 m
    // upward it stays at 14.
    const float width = std::min(14.0f, hotel->size.x * 0.4f), reach = 6.0f;
    Block(canopy.body, {width, 0.6f, reach}, {0, 0, reach / 2}, crimson);
    // A little wider than the canopy, so that their side faces do not lie in one plane and
    // flicker.
    Block(canopy.body, {width + 0.1f, 0.3f, 0.12f}, {0, 0.1f, reach}, brass);
    Block(canopy.glow, {width * 0.9f, 0.1f, 0.14f}, {0, 0.65f, reach - 0.05f}, gold);
    pieces.push_back({"HotelCanopy", std::move(canopy), {hotel->at.x, 4.0f, front}, 0});
    // Each post is a piece of its own, so one that stands in a sight line can go without taking
    // the canopy or the other post with it. Its 4 m height must match the height the canopy is
    // placed at.
    for (float x : {-width / 2 + 0.2f, width / 2 - 0.2f}) {
        art::Model post;
        Block(post.body, {0.18f, 4.0f, 0.18f}, {0, 0, 0}, brass);
        pieces.push_back({"CanopyPost", std::move(post), {hotel->at.x + x, 0, front + reach - 0.2f}, 0});
    }
    art::Model carpet;
    Block(carpet.body, {width * 0.45f, 0.03f, reach + 4.0f}, {0, 0.01f, (reach + 4.0f) / 2}, crimson);
    // The last value marks the piece as flat, which exempts it from the sight line test in For.
    pieces.push_back({"RedCarpet", std::move(carpet), {hotel->at.x, 0, front}, 0, true});
    // The name across the roof, lit letters on a dark frame, and a blade sign down the front.
    art::Model roof;
    // The letters grow with the hotel within limits: 32 m gives cells of 0.8 m, below 24 m they
    // stay at 0.6 and above 40 m at 1.
    const float cell = std::clamp(hotel->size.x / 40.0f, 0.6f, 1.0f);
    // Five letters of six cells each, less the gap after the last: 5 * 6 - 1 = 29. It must follow
    // the word passed to Letters, or the frame no longer fits.
    const float wordWidth = 29.0f * cell;
    Block(roof.body, {wordWidth + 2 * cell, 0.4f, 0.4f}, {0, 0, 0}, {0.12f, 0.1f, 0.12f, 1});
    for (float x : {-wordWidth / 2, 0.0f, wordWidth / 2}) {
        Block(roof.body, {0.3f, 5 * cell + 0.8f, 0.3f}, {x, 0, -0.3f}, {0.12f, 0.1f, 0.12f, 1});
    }
    roof.glow = Landmarks::Letters("HOTEL", cell, 0.3f, gold);
    roof.glow.Transform(At({0, 0.6f, 0.3f}));
    pieces.push_back({"HotelRoofSign", std::move(roof), {hotel->at.x, hotel->size.y, front - 1.5f}, 0});
    art::Model blade;
    const float bladeCell = 0.45f;
    Block(blade.body, {3.4f, 6 * 5 * bladeCell + 1.2f, 0.5f}, {0, 0, 0}, crimson);
    const std::string name = "HOTEL";
    for (size_t i = 0; i < name.size(); ++i) {
        Mesh letter = Landmarks::Letters(name.substr(i, 1), bladeCell, 0.2f, gold);
        // Letters are stacked six cells apart with the first on top, so the word reads downward.
        // With cells of 0.45 the H starts at 0.6 + 4 * 2.7 = 11.4 and the L at 0.6, inside a board
        // 14.7 high.
        letter.Transform(At({0, 0.6f + float(name.size() - 1 - i) * 6 * bladeCell, 0.3f}));
        blade.glow.Merge(letter);
    }
    // The blade's foot hangs at 30% of the hotel's height but never under 6 m, which takes effect
    // for hotels lower than 20 m.
    pieces.push_back(
        {"HotelBlade",
         std::move(blade),
         {hotel->at.x - hotel->size.x * 0.32f, std::max(6.0f, hotel->size.y * 0.3f), front + 0.4f},
         0});
}

// ---- the bank ----

void Bank(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    const auto bank = Prop(entry, "Bank");
    if (!bank) {
        return;
    }
    const glm::vec4 marble{0.95f, 0.94f, 0.9f, 1}, copper{0.32f, 0.62f, 0.52f, 1};
    // Column height follows the bank up to 12 m: a 15 m bank gets 9 m columns. The 6 m held back
    // roughly match the 5.95 m of entablature and pediment stacked on top (2.2 + 5 * 0.75). The
    // bank must be taller than 7.2 m for the column shaft to have any length.
    const float width = bank->size.x * 0.86f, tall = std::min(bank->size.y - 6.0f, 12.0f), depth = 2.6f;
    const float base = 0.6f;  // on the steps
    // The portico: a row of columns on the steps, under an entablature and a stepped pediment.
    constexpr int kColumns = 8;
    for (int i = 0; i < kColumns; ++i) {
        // Spreads the columns evenly from 1 m inside one end to 1 m inside the other; a 40 m
        // portico has them from -19 to 19. The divisor is one less than the count, so at least two
        // columns are needed.
        const float x = -width / 2 + 1.0f + (width - 2.0f) * float(i) / float(kColumns - 1);
        art::Model column;
        Block(column.body, {1.4f, 0.5f, 1.4f}, {0, 0, 0}, marble);
        // The shaft fills what the 0.5 m foot and the 0.7 m capital leave of the height, and is
        // raised by half its length because cylinders are centred on their origin.
        column.body.Merge(Mesh::Cylinder(0.6f, tall - 1.2f, 10, marble),
                          At({0, 0.5f + (tall - 1.2f) / 2, 0}));
        Block(column.body, {1.5f, 0.7f, 1.5f}, {0, tall - 0.7f, 0}, marble);
        pieces.push_back({"BankColumn", std::move(column), {bank->at.x + x, base, bank->front() + 1.0f}, 0});
    }
    art::Model portico;
    Block(portico.body, {width + 1.0f, 2.2f, depth}, {0, 0, 0}, marble);
    for (int step = 0; step < 5; ++step) {
        // Each step loses 19% of the full width, so the fifth is still 24% wide. A sixth would be
        // down to 5% and a seventh negative.
        const float w = (width + 1.0f) * (1.0f - 0.19f * float(step));
        Block(portico.body, {w, 0.75f, depth - 0.2f}, {0, 2.2f + 0.75f * float(step), -0.1f},
              step % 2 ? glm::mix(marble, copper, 0.15f) : marble);
    }
    Mesh name = Landmarks::Letters("BANK", 0.32f, 0.15f, {0.16f, 0.2f, 0.26f, 1});
    name.Transform(At({0, 0.3f, depth / 2 + 0.05f}));
    portico.body.Merge(name);
    pieces.push_back({"BankPortico", std::move(portico), {bank->at.x, base + tall, bank->front() + 1.0f}, 0});
    art::Model roof;
    Block(roof.body, {bank->size.x + 0.6f, 1.8f, bank->size.z + 0.6f}, {0, 0, 0}, copper);
    // Centred on the top of the slab, so the upper half shows as a dome and the lower half sinks
    // into the roof.
    roof.body.Merge(Mesh::Sphere(5.0f, 12, 6, copper), At({0, 1.8f, 0}));
    pieces.push_back({"BankRoof", std::move(roof), {bank->at.x, bank->size.y, bank->at.z}, 0});
}

// ---- the bus station ----

Mesh Bus(glm::vec4 paint) {
    // The bus stands on y 0 with its windscreen at +z. The window band is 6 cm wider than the
    // body, so it shows 3 cm proud on either side instead of being hidden inside the paint.
    Mesh bus;
    Block(bus, {2.6f, 3.0f, 12.0f}, {0, 0.4f, 0}, paint);
    Block(bus, {2.66f, 1.0f, 11.2f}, {0, 1.9f, -0.2f}, {0.1f, 0.12f, 0.16f, 1});
    Block(bus, {2.2f, 1.1f, 0.06f}, {0, 1.8f, 6.0f}, {0.1f, 0.12f, 0.16f, 1});
    Block(bus, {1.8f, 0.35f, 0.08f}, {0, 2.95f, 6.0f}, {1.0f, 0.75f, 0.1f, 1});
    for (float z : {-4.0f, 4.0f}) {
        for (float x : {-1.2f, 1.2f}) {
            Block(bus, {0.3f, 0.9f, 0.9f}, {x, 0, z}, {0.08f, 0.08f, 0.08f, 1});
        }
    }
    return bus;
}

void BusStation(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    const auto terminal = Prop(entry, "Terminal");
    if (!terminal) {
        return;
    }
    const float front = terminal->front();
    const glm::vec4 green{0.1f, 0.55f, 0.32f, 1}, yellow{1.0f, 0.78f, 0.1f, 1};
    // The bays: a long green roof on yellow posts out from the terminal, a bay number's stripe
    // and a painted line in front of each.
    art::Model bays;
    const float width = terminal->size.x + 10.0f, reach = 9.0f;
    Block(bays.body, {width, 0.5f, reach}, {0, 0, reach / 2}, green);
    Block(bays.body, {width + 0.1f, 0.7f, 0.2f}, {0, -0.1f, reach}, yellow);
    Mesh name = Landmarks::Letters("BUS", 0.5f, 0.2f, {0.98f, 0.98f, 0.95f, 1});
    name.Transform(At({0, 0.7f, reach - 0.2f}));
    bays.glow = std::move(name);
    pieces.push_back({"BusBays", std::move(bays), {terminal->at.x, 6.0f, front}, 0});
    art::Model lines;
    // Posts start 1 m inside the left edge and repeat every 8 m. The limit lies 0.1 m past the
    // matching spot on the right, so rounding cannot drop a post that falls exactly there: a 50 m
    // roof has seven, from -24 to 24.
    for (float x = -width / 2 + 1.0f; x <= width / 2 - 0.9f; x += 8.0f) {
        art::Model post;
        Block(post.body, {0.35f, 6.0f, 0.35f}, {0, 0, 0}, yellow);
        pieces.push_back({"BayPost", std::move(post), {terminal->at.x + x, 0, front + reach - 0.5f}, 0});
        // The lines gather in one model, pushed after the loop as a single flat piece, while the
        // posts are pushed one by one and can be removed singly.
        Block(lines.body, {0.25f, 0.03f, 12.0f}, {x + 4.0f, 0.01f, reach + 4.0f}, {0.95f, 0.95f, 0.9f, 1});
    }
    pieces.push_back({"BayLines", std::move(lines), {terminal->at.x, 0, front}, 0, true});
    // Buses waiting nose-in at the bays, each of its own line's colour.
    static constexpr glm::vec4 kLines[] = {
        {0.82f, 0.12f, 0.1f, 1}, {0.1f, 0.5f, 0.3f, 1}, {0.95f, 0.72f, 0.08f, 1}, {0.15f, 0.35f, 0.75f, 1}};
    int line = 0;
    // Starting 4 m past the first post with the same 8 m spacing puts each bus midway between two
    // posts. A 50 m roof takes six, from -20 to 20. Keep this spacing equal to that of the posts.
    for (float x = -width / 2 + 5.0f; x < width / 2 - 3.0f; x += 8.0f, ++line) {
        pieces.push_back(
            {"BayBus", {Bus(kLines[line % 4]), {}, {}}, {terminal->at.x + x, 0, front + 6.5f}, 0});
    }
}

// ---- the embassy ----

void Embassy(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    // The gate posts place everything here, the flag and the guard post included, so without both
    // of them the embassy gets nothing.
    const auto left = Prop(entry, "GatePostL"), right = Prop(entry, "GatePostR");
    if (!left || !right) {
        return;
    }
    const glm::vec4 iron{0.08f, 0.08f, 0.09f, 1}, gilt{0.9f, 0.72f, 0.25f, 1};
    // The gate: iron bars with gilt tips between its posts, under an arch rail.
    art::Model gate;
    // The inner faces of the posts, in world x. The gate mesh is therefore built at its true x,
    // and the piece is placed at x 0; adding a post's x there would shift it twice.
    const float from = left->at.x + left->size.x / 2, to = right->at.x - right->size.x / 2;
    for (float x = from + 0.2f; x < to; x += 0.32f) {
        Block(gate.body, {0.07f, 3.0f, 0.07f}, {x, 0, 0}, iron);
        Block(gate.body, {0.12f, 0.16f, 0.12f}, {x, 3.0f, 0}, gilt);
    }
    for (float y : {0.25f, 1.5f, 2.8f}) {
        Block(gate.body, {to - from, 0.1f, 0.1f}, {(from + to) / 2, y, 0}, iron);
    }
    Block(gate.body, {to - from + 1.8f, 0.5f, 0.5f}, {(from + to) / 2, 3.6f, 0}, iron);
    for (const auto& post : {left, right}) {
        Block(gate.body, {1.1f, 0.5f, 1.1f}, {post->at.x, post->size.y, 0}, gilt);
    }
    // The depth comes from the left post alone, so the two posts are expected to stand at the same
    // z.
    pieces.push_back({"EmbassyGate", std::move(gate), {0, 0, left->at.z}, 0});
    // The flag: a big tricolour high over the gate, seen from across the city.
    if (const auto pole = Prop(entry, "Flag")) {
        art::Model flag;
        constexpr float kMast = 22.0f;
        Block(flag.body, {0.35f, kMast, 0.35f}, {0, 0, 0}, {0.85f, 0.85f, 0.82f, 1});
        Block(flag.body, {0.7f, 0.7f, 0.7f}, {0, kMast, 0}, gilt);
        const glm::vec4 bands[] = {{0.8f, 0.1f, 0.12f, 1}, {0.97f, 0.97f, 0.95f, 1}, {0.1f, 0.45f, 0.25f, 1}};
        for (int b = 0; b < 3; ++b) {
            // The bands hang down from the mast's top, the first one highest: their lower edges
            // are at 19.9, 17.8 and 15.7 m. Their centre at 5.2 starts the cloth just beside the
            // mast.
            Block(flag.body, {10.0f, 2.1f, 0.08f}, {5.2f, kMast - 2.1f * float(b + 1), 0}, bands[b]);
        }
        pieces.push_back({"EmbassyFlag", std::move(flag), {pole->at.x, 0, pole->at.z}, 0});
    }
    // The guard post: a white booth under a striped roof, and the barrier it keeps.
    art::Model booth;
    const glm::vec4 red{0.85f, 0.12f, 0.12f, 1}, white{0.96f, 0.96f, 0.94f, 1};
    Block(booth.body, {2.4f, 2.6f, 2.4f}, {0, 0, 0}, white);
    Block(booth.body, {2.46f, 0.8f, 2.46f}, {0, 1.2f, 0}, {0.2f, 0.3f, 0.4f, 1});
    for (int s = 0; s < 4; ++s) {
        Block(booth.body, {3.0f, 0.25f, 3.0f}, {0, 2.6f + 0.25f * float(s), 0}, s % 2 ? white : red);
    }
    for (int s = 0; s < 8; ++s) {
        // Eight segments of 0.75 m meet end to end as a 6 m bar, alternating colour. The bar is
        // part of the booth's mesh, so the sight line test keeps or removes them together.
        Block(booth.body, {0.75f, 0.22f, 0.22f}, {1.6f + 0.75f * float(s), 1.0f, 0.9f}, s % 2 ? white : red);
    }
    Block(booth.body, {0.3f, 1.0f, 0.3f}, {1.5f, 0, 0.9f}, white);
    pieces.push_back({"GuardPost", std::move(booth), {left->at.x - 12.0f, 0, left->at.z + 2.0f}, 0});
    // A lawn behind the gate, up to the building.
    if (const auto embassy = Prop(entry, "Embassy")) {
        art::Model lawn;
        // Leaves 0.3 m free at the gate and at the building. With the gate at z -20 and the front
        // at -50.6 the lawn is 30 m deep. The floor of 1 m keeps the size positive when the two
        // are close.
        const float depth = std::max(1.0f, left->at.z - embassy->front() - 0.6f);
        Block(lawn.body, {embassy->size.x + 6.0f, 0.03f, depth}, {0, 0.01f, 0}, {0.3f, 0.58f, 0.26f, 1});
        pieces.push_back({"EmbassyLawn",
                          std::move(lawn),
                          {embassy->at.x, 0, embassy->front() + depth / 2 + 0.3f},
                          0,
                          true});
    }
}

// ---- the cafe ----

Mesh Umbrella(glm::vec4 canvas, glm::vec4 trim) {
    // Table, stools, pole and canopy are merged into one mesh measured from the ground, so a set
    // in a sight line disappears whole and leaves no loose stool.
    Mesh umbrella = Mesh::Cylinder(0.55f, 0.06f, 10, {0.95f, 0.95f, 0.92f, 1});
    umbrella.Transform(At({0, 0.78f, 0}));
    Block(umbrella, {0.1f, 0.78f, 0.1f}, {0, 0, 0}, {0.3f, 0.3f, 0.32f, 1});
    Block(umbrella, {0.07f, 2.2f, 0.07f}, {0, 0.78f, 0}, {0.3f, 0.3f, 0.32f, 1});
    umbrella.Merge(Mesh::Cone(2.1f, 0.7f, 12, canvas), At({0, 3.25f, 0}));
    umbrella.Merge(Mesh::Cylinder(2.1f, 0.25f, 12, trim), At({0, 2.95f, 0}));
    for (float x : {-0.85f, 0.85f}) {
        Block(umbrella, {0.45f, 0.45f, 0.45f}, {x, 0, 0}, {0.3f, 0.3f, 0.32f, 1});
    }
    return umbrella;
}

void Cafe(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    const auto cafe = Prop(entry, "Cafe");
    if (!cafe) {
        return;
    }
    const float front = cafe->front();
    // The terrace: rows of umbrellas over tables in front of the cafe, in its colours.
    static constexpr glm::vec4 kCanvas[] = {
        {0.86f, 0.16f, 0.14f, 1}, {0.98f, 0.96f, 0.9f, 1}, {0.1f, 0.5f, 0.42f, 1}, {0.98f, 0.75f, 0.12f, 1}};
    // Counts on across the rows, so the colours do not restart with each one; the trim takes the
    // colour that comes next in the list.
    int i = 0;
    for (int row = 0; row < 3; ++row) {
        const float z = 5.5f + 4.5f * float(row);
        // Odd rows shift by 2.3 m, half the spacing, which staggers the tables. Each row holds
        // nine, 27 in total, whatever the width of the cafe.
        for (float x = -20.0f + 2.3f * float(row % 2); x <= 20.0f; x += 4.6f, ++i) {
            pieces.push_back({"TerraceUmbrella",
                              {Umbrella(kCanvas[i % 4], kCanvas[(i + 1) % 4]), {}, {}},
                              {cafe->at.x + x, 0, front + z},
                              0});
        }
    }
    art::Model sign;
    // The board scales with the cafe but the letters do not: the word is 23 * 0.52, about 12 m, so
    // a cafe narrower than about 17 m has letters reaching past the board.
    Block(sign.body, {cafe->size.x * 0.7f, 3.4f, 0.3f}, {0, 0, 0}, {0.1f, 0.32f, 0.26f, 1});
    sign.glow = Landmarks::Letters("CAFE", 0.52f, 0.2f, {1.0f, 0.9f, 0.62f, 1});
    sign.glow.Transform(At({0, 0.4f, 0.25f}));
    pieces.push_back({"CafeSign", std::move(sign), {cafe->at.x, cafe->size.y - 4.0f, front + 0.1f}, 0});
}

// ---- the rooftop bar ----

void RooftopBar(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    const auto tower = Prop(entry, "BarTower");
    if (!tower) {
        return;
    }
    // Its name in pink neon over the back of the roof, on a frame, with a cyan rule under it.
    art::Model sign;
    // Three letters of six cells less the last gap give 17 cells, here 13.6 m. Change the number
    // along with the word.
    const float cell = 0.8f, width = 17.0f * cell;
    for (float x : {-width / 2, width / 2}) {
        Block(sign.body, {0.25f, 5.6f * cell, 0.25f}, {x, 0, -0.3f}, {0.15f, 0.15f, 0.18f, 1});
    }
    sign.glow = Landmarks::Letters("BAR", cell, 0.25f, {1.0f, 0.3f, 0.72f, 1});
    sign.glow.Transform(At({0, 0.6f, 0}));
    // Merged into the glowing mesh so that it lights up like the letters above it.
    Block(sign.glow, {width + 1.0f, 0.25f, 0.2f}, {0, 0.1f, 0}, {0.2f, 0.95f, 1.0f, 1});
    pieces.push_back({"BarSign",
                      std::move(sign),
                      {tower->at.x, tower->size.y, tower->at.z - tower->size.z / 2 + 2.0f},
                      0});
}

// ---- the helipad ----

void Helipad(const MissionEntry& entry, std::vector<LandmarkPiece>& pieces) {
    const auto pad = Prop(entry, "Pad");
    if (!pad) {
        return;
    }
    // The landing circle: a yellow ring round a white H, painted on the pad.
    art::Model marks;
    // Taken from the shorter side so the circle fits the pad: 20 m gives a radius of 9.2 and
    // leaves 0.8 m at the edge.
    const float radius = std::min(pad->size.x, pad->size.z) * 0.46f;
    const float top = pad->at.y + pad->size.y;
    marks.body = Mesh::Cylinder(radius, 0.03f, 24, {1.0f, 0.8f, 0.1f, 1});
    marks.body.Transform(At({0, top + 0.015f, 0}));
    // A smaller green disc laid over the yellow one leaves a 1 m ring showing. Each layer sits
    // slightly higher than the last, at 0.015, 0.04 and 0.07 m, because surfaces at one height
    // would flicker.
    marks.body.Merge(Mesh::Cylinder(radius - 1.0f, 0.03f, 24, {0.18f, 0.3f, 0.22f, 1}),
                     At({0, top + 0.04f, 0}));
    Mesh h = Landmarks::Letters("H", radius * 0.22f, 0.03f, {0.98f, 0.98f, 0.96f, 1});
    // Turning by -90 degrees lays the letter on its back with its top toward -z. It is five cells
    // or 1.1 radii tall and grows from its foot, so moving the foot 0.55 radii toward +z centres
    // it.
    h.Transform(glm::rotate(At({0, top + 0.07f, radius * 0.55f}), glm::radians(-90.0f), {1, 0, 0}));
    marks.body.Merge(h);
    // The pad's height is already in the mesh, so the piece is placed at y 0.
    pieces.push_back({"PadCircle", std::move(marks), {pad->at.x, 0, pad->at.z}, 0, true});
}

}  // namespace

// The word is centred on x, stands on y 0 and has its depth centred on z, so callers move it into
// place themselves. A character without a glyph, such as a space, still takes up its six cells.
// Empty text gives an empty mesh.
Mesh Landmarks::Letters(const std::string& text, float cell, float depth, glm::vec4 colour) {
    Mesh word;
    const float advance = 6.0f * cell;
    // Each letter is five cells and a gap, and the gap after the last is not counted: five letters
    // span 29 cells and start at -14.5.
    const float start = -(advance * float(text.size()) - cell) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto glyph = Font().find(text[i]);
        if (glyph == Font().end()) {
            continue;
        }
        for (int row = 0; row < 5; ++row) {
            // A run of strokes along a row is one box.
            for (int col = 0; col < 5;) {
                if (glyph->second[row * 5 + col] != 'X') {
                    ++col;
                    continue;
                }
                int end = col;
                // The column is checked first, so a run that reaches the right edge does not read
                // on into the next row.
                while (end < 5 && glyph->second[row * 5 + end] == 'X') {
                    ++end;
                }
                // The middle of the run: strokes in columns 1 to 3 end at 4 and centre on 2.5
                // cells.
                const float x = start + advance * float(i) + cell * (float(col + end) / 2.0f);
                // Rows count from the top, so row 0 is centred 4.5 cells up and row 4 half a cell
                // up.
                word.Merge(Mesh::Box({cell * float(end - col), cell, depth}, colour),
                           At({x, cell * (4.5f - float(row)), 0}));
                col = end;
            }
        }
    }
    return word;
}

// Builds the pieces for the kit first and filters them afterwards, so builders need not know about
// sight lines. A kit without a case here returns an empty list.
std::vector<LandmarkPiece> Landmarks::For(SceneryKit kit, const MissionEntry& entry) {
    std::vector<LandmarkPiece> pieces;
    switch (kit) {
        case SceneryKit::Hotel:
            Hotel(entry, pieces);
            break;
        case SceneryKit::Bank:
            Bank(entry, pieces);
            break;
        case SceneryKit::BusStation:
            BusStation(entry, pieces);
            break;
        case SceneryKit::Embassy:
            Embassy(entry, pieces);
            break;
        case SceneryKit::Cafe:
            Cafe(entry, pieces);
            break;
        case SceneryKit::RooftopBar:
            RooftopBar(entry, pieces);
            break;
        case SceneryKit::Helipad:
            Helipad(entry, pieces);
            break;
        default:
            break;
    }
    const FiringLanes lanes = LanesOf(entry);
    std::erase_if(pieces, [&](const LandmarkPiece& piece) {
        if (piece.flat) {
            return false;
        }
        // The body alone is measured when there is one, so glowing letters that reach beyond it do
        // not count. The test uses one box around the mesh, gaps included: the embassy flag's box
        // runs from the ground to the mast's top and across the cloth's full length, so a line
        // passing under the cloth can still remove it.
        const Mesh& mesh = piece.model.body.Empty() ? piece.model.glow : piece.model.body;
        const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
        return lanes.Blocks(piece.at + lo, piece.at + hi);
    });
    return pieces;
}

}  // namespace content
