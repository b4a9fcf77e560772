#pragma once
// One level as its file describes it: geometry with looks, the places actors start and go, the goal and
// the level's timings. Plain data: LevelLoader fills it, LevelBuilder makes the objects, LevelCheck proves
// it winnable.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Material.h"
#include "platform/gfx/MeshKind.h"
#include "platform/math/Math.h"

namespace Scenes {

struct LevelLook {
    platform::MeshKind mesh = platform::MeshKind::Box;
    platform::Material material;
};

// A box-shaped piece of the level: a floor, a wall, furniture, a table, a prop, water...
struct LevelPiece {
    std::string name;
    platform::Vector3 center{0, 0, 0};
    platform::Vector3 size{1, 1, 1};
    float yaw = 0;  // degrees about the vertical axis
    bool solid = true;
    LevelLook look;
};

struct LevelCommode {
    LevelPiece piece;
    int table = 0;  // index into tables: the table it stands on and falls from
};

// An obstacle that moves by the clock: a bar sliding to and fro along `travel` (centre ± travel), or
// spinning about its vertical axis; one cycle takes `period` seconds, starting `phase` (0..1) into it.
struct LevelMover {
    enum class Kind { Slide, Spin } kind = Kind::Slide;
    LevelPiece piece;
    platform::Vector3 travel{0, 0, 0};
    float period = 4;
    float phase = 0;
};

struct LevelBooster {
    enum class Kind { Speed, Magnet } kind = Kind::Speed;
    platform::Vector3 position{0, 0, 0};
};

struct LevelBot {
    std::string name;
    platform::Vector3 start{0, 0, 0};
};

struct LevelData {
    std::string file;  // where it was read from, for log lines
    std::string name;
    int goal = 1;
    int pickupsPerPoint = 3;  // how many pickups one interest point's surroundings hold
    float warmUpTime = 10;
    float playTime = 90;
    float additionalTime = 20;
    platform::Vector3 spawn{0, 0, 0};
    float spawnYaw = 0;
    platform::Vector3 submitPoint{0, 0, 0};
    std::vector<LevelPiece> floors;
    std::vector<LevelPiece> walls;
    std::vector<LevelPiece> furniture;
    std::vector<LevelPiece> props;
    std::vector<LevelPiece> tables;
    // Walkable slopes: a wedge of `size` (width, rise, run) rising toward its local +z.
    std::vector<LevelPiece> ramps;
    std::optional<LevelCommode> commode;
    std::vector<platform::Vector3> interestPoints;
    std::vector<platform::Vector3> seekerRoute;
    float seekerSpeed = 2;
    std::vector<LevelBot> bots;
    // Extras other modes place.
    std::vector<LevelPiece> water;
    std::vector<LevelMover> movers;
    std::vector<LevelBooster> boosters;
    std::vector<platform::Vector3> coinPoints;
    std::vector<platform::Vector3> gemPoints;
};

}  // namespace Scenes
