#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

// The dressing a place is made of beyond its authored blocks: facades, cars, stalls, cranes,
// containers, boats, trusses, scaffolds, stands, lamps, trees and people seen from afar. Each
// model stands on its origin (base centre), faces +z, and comes as what daylight lights (body)
// and what glows by itself after dark (glow: lit windows, lamp heads, floodlights), so a night
// place is drawn with its lights on. Nothing here is solid: the place builder decides that.
namespace content::art {

struct Model {
    engine::Mesh body;
    engine::Mesh glow;  // drawn unlit; empty when nothing glows
    engine::Mesh pool;  // see-through light on the ground under a lamp; empty when none
};

enum class FacadeStyle {
    House,  // two or three floors of separate windows under a pitched roof
    Block,  // flats or offices: rows of windows, a shop front at street level
    Tower,  // tall, with a band of glass on every floor
    Shed,   // a low industrial hall with a ribbed roof and a roller door
};

struct FacadeSheet {
    glm::vec3 size{12.0f, 12.0f, 10.0f};  // width (x), height, depth (z)
    glm::vec4 wall{0.8f, 0.75f, 0.65f, 1.0f};
    FacadeStyle style = FacadeStyle::Block;
    float litShare = 0.0f;  // of the windows that glow (dusk and night)
    unsigned seed = 1;      // which windows are lit, which shop front
    // Separate windows, a shop front and roof clutter; a plain one (far off, or thinned at low
    // quality) shows one band of glass per floor and costs a tenth of the triangles.
    bool detailed = true;
};

// A building seen from the street: windows on the front and both sides (the back is never seen).
Model Facade(const FacadeSheet& sheet);
// A car parked along z.
engine::Mesh ParkedCar(glm::vec4 paint);
// A box van or a lorry along z.
engine::Mesh Lorry(glm::vec4 paint, float length = 8.0f);
// A handful of standing people in a rough ring of `radius`, from afar: legs, coat, head.
engine::Mesh Crowd(int people, float radius, unsigned seed);
// The coats a crowd's figures wear.
std::vector<glm::vec3> CrowdCoats();
// A market stall under a striped awning, goods on the table.
engine::Mesh Stall(glm::vec4 stripe, unsigned seed);
// A café table under a parasol, with two chairs.
engine::Mesh Parasol(glm::vec4 canvas);
// A street lamp whose head hangs over +z; lit, its head glows and lights a pool on the ground.
Model Lamp(float height, bool lit);
// A round-crowned street tree, or a conifer.
engine::Mesh Tree(float height, bool conifer);
// A tower crane: lattice mast, jib along +x, counter-jib and weight along -x.
engine::Mesh TowerCrane(float height, float jib, glm::vec4 paint);
// A dockside gantry crane whose boom reaches out along +z over the water.
engine::Mesh GantryCrane(float height, glm::vec4 paint);
// Shipping containers in a stack of `columns` side by side and `tiers` high, long along z.
engine::Mesh Containers(int columns, int tiers, unsigned seed);
// A moored boat along z: hull, wheelhouse, mast.
engine::Mesh Boat(float length, glm::vec4 hull);
// One face of a steel truss along x: top and bottom chords, posts and diagonals. `keepMember`
// says which members may stand, from their local bounds (a member the place cannot have is left out).
using KeepMember = std::function<bool(glm::vec3 min, glm::vec3 max)>;
engine::Mesh TrussFace(float length, float height, float bay, glm::vec4 paint, const KeepMember& keepMember);
// Scaffolding on the front of a building of `width` x `height`: standards, ledgers, boards, netting.
engine::Mesh Scaffold(float width, float height, float floor);
// Tiers of stadium seating rising toward -z.
engine::Mesh Stand(float width, int tiers, glm::vec4 seats);
// A floodlight mast with its bank of lamps facing +z.
Model Floodlight(float height, bool lit);
// A bus shelter: roof, back glass, a timetable board.
engine::Mesh Shelter(float width);
// A run of site or security fence along x.
engine::Mesh Fence(float length, float height, glm::vec4 colour);
// A hedge or a planter along x.
engine::Mesh Hedge(float length);
// Traffic cones and a striped police barrier.
engine::Mesh Cordon(float length);
// What a roof carries: a stair head, ducts, vents, a water tank, an aerial.
engine::Mesh RoofClutter(float width, float depth, unsigned seed);
// The moon: a pale disc facing the post.
engine::Mesh Moon(float radius);

}  // namespace content::art
