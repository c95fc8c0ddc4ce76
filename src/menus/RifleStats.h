#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The shop's five bars for each rifle, authored in data/riflestats.json (fill amounts 0..1).
struct RifleStatRow {
    float damage = 0.0f;
    float accuracy = 0.0f;
    float fireRate = 0.0f;
    float range = 0.0f;
    float ammo = 0.0f;
};

class RifleStats {
  public:
    std::vector<RifleStatRow> rows;

    // The row of a rifle, or nothing for a rifle without one.
    std::optional<RifleStatRow> For(int index) const;

    // Reads and checks a file; throws std::runtime_error naming the file, the rifle and the stat.
    static RifleStats Load(const std::filesystem::path& path);
    static RifleStats Parse(std::string_view text, std::string_view source);
    // The shipped table. Cleared when: never (read once, the file does not change).
    static std::shared_ptr<const RifleStats> Shipped();
};
