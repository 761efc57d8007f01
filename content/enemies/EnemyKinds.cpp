/*
 * Loads enemy tuning from JSON and lets it through only after its numbers have been checked.
 * ReadFolder lists and sorts the files and passes each to Read, which parses one and hands it to
 * Check; Check runs the rules through a Checker that remembers the first fault. Each stage works
 * on a local copy and moves it to the caller at the end, so a refusal changes the error text but
 * leaves the caller's kinds as they were.
 */
#include "content/enemies/EnemyKinds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "content/figures/FigureKind.h"
#include "engine/data/DataFile.h"

namespace content {
namespace {

/// Collects the first fault of a kind's numbers.
class Checker {
  public:
    bool ok = true;
    std::string path, reason;

    // The first fault wins and later ones are dropped, so the order of the calls in Check decides
    // which field is reported. Checks can therefore run on after a failure without hiding its
    // cause.
    void Fail(const std::string& at, const std::string& why) {
        if (!ok) return;
        ok = false;
        path = at;
        reason = why;
    }
    void Positive(const std::string& at, float v) {
        // isfinite turns away infinity and NaN, which a plain comparison with 0 would not do for
        // infinity.
        if (!(std::isfinite(v) && v > 0)) Fail(at, "must be above 0");
    }
    void NotNegative(const std::string& at, float v) {
        if (!(std::isfinite(v) && v >= 0)) Fail(at, "must not be negative");
    }
    // Equal ends are allowed. With low 5 and high 3 the fault is put on the low field, and the
    // reason names the high one.
    void InOrder(const std::string& lowAt, float low, const std::string& highAt, float high) {
        NotNegative(lowAt, low);
        NotNegative(highAt, high);
        if (low > high) Fail(lowAt, "must not be above " + highAt);
    }
    void Percent(const std::string& at, int v) {
        if (v < 0 || v > 100) Fail(at, "must be a percentage between 0 and 100");
    }
    template <class E>
    void Enum(const std::string& at, E e, int count) {
        // A number from a file can be outside the enumerators, so it is tested as an integer.
        // `count` must be the number of enumerators, numbered from 0: a count of 4 accepts 0 to 3.
        // Adding an enumerator means raising the count passed in Check.
        int i = static_cast<int>(e);
        if (i < 0 || i >= count) Fail(at, "expected 0 to " + std::to_string(count - 1));
    }
};

// Archer figures are refused even though their names are valid figure names.
bool KnownEnemyFigure(const std::string& name) {
    for (FigureKind k : kAllFigureKinds)
        if (!IsArcher(k) && FigureKindName(k) == name) return true;
    return false;
}

// Joins the parts as "file: field: reason", for example "a.json: health: must be above 0". Without
// a field the middle part is left out.
std::string Where(const std::string& file, const std::string& path, const std::string& reason) {
    return file + ": " + (path.empty() ? "" : path + ": ") + reason;
}

}  // namespace

std::string EnemyKinds::Folder() {
    return std::string(FORTRESS_ASSETS_DIR) + "/enemies";
}

// Both texts are overwritten in either case: they come back empty when the kind passes.
bool EnemyKinds::Check(const EnemyTuning& kind, std::string& path, std::string& reason) {
    Checker c;
    if (kind.ID.empty()) c.Fail("ID", "must not be empty (it names the kind's template)");
    if (!KnownEnemyFigure(kind.figure)) c.Fail("figure", "\"" + kind.figure + "\" is not an enemy figure");
    c.Positive("figureScale", kind.figureScale);
    if (kind.health <= 0) c.Fail("health", "must be above 0");
    c.NotNegative("walkSpeed", kind.walkSpeed);
    if (kind.walkSpeed > 100) c.Fail("walkSpeed", "must be at most 100 (units per second)");
    c.NotNegative("gravity", kind.gravity);
    c.NotNegative("flyHeight", kind.flyHeight);
    c.Enum("attackType", kind.attackType, 4);
    c.Enum("startBehavior", kind.startBehavior, 5);
    c.Enum("dieBehavior", kind.dieBehavior, 3);
    c.Enum("hitBehavior", kind.hitBehavior, 2);
    c.NotNegative("spawnDelay", kind.spawnDelay);
    c.NotNegative("delayChasePlayerWhenDetect", kind.delayChasePlayerWhenDetect);
    c.Positive("sightDistance", kind.sightDistance);
    c.Positive("bodySize.x", kind.bodySize.x);
    c.Positive("bodySize.y", kind.bodySize.y);
    // A negative maximum needs no test of its own: a minimum of 0 or more is then above it, and a
    // lower minimum fails the first half.
    if (kind.coinGiveMin < 0 || kind.coinGiveMin > kind.coinGiveMax)
        c.Fail("coinGiveMin", "must be 0 or more and not above coinGiveMax");
    if (kind.expMin < 0 || kind.expMin > kind.expMax)
        c.Fail("expMin", "must be 0 or more and not above expMax");

    // Only the numbers of the chosen attack are checked; the other attacks' blocks may hold
    // anything. An unknown attack type matches no case, but the Enum check above has already
    // refused it.
    switch (kind.attackType) {
        case game::ATTACKTYPE::MELEE:
            c.Positive("melee.radiusCheck", kind.melee.radiusCheck);
            c.NotNegative("melee.dealDamage", kind.melee.dealDamage);
            c.Percent("melee.criticalPercent", kind.melee.criticalPercent);
            c.NotNegative("melee.meleeRate", kind.melee.meleeRate);
            if (kind.melee.maxTargetPerHit < 1) c.Fail("melee.maxTargetPerHit", "must be 1 or more");
            break;
        case game::ATTACKTYPE::RANGE:
            c.NotNegative("range.damage", kind.range.damage);
            c.Positive("range.detectDistance", kind.range.detectDistance);
            c.NotNegative("range.shootingRate", kind.range.shootingRate);
            if (kind.range.multiShoot < 1) c.Fail("range.multiShoot", "must be 1 or more");
            c.NotNegative("range.multiShootRate", kind.range.multiShootRate);
            c.Positive("range.bulletSpeed", kind.range.bulletSpeed);
            break;
        case game::ATTACKTYPE::THROW:
            // Written as "not inside the range" so that NaN, which fails both comparisons, is
            // refused too.
            if (!(kind.throwing.angleThrow >= 0 && kind.throwing.angleThrow <= 180))
                c.Fail("throw.angleThrow", "must be between 0 and 180 degrees");
            c.InOrder("throw.throwForceMin", kind.throwing.throwForceMin, "throw.throwForceMax",
                      kind.throwing.throwForceMax);
            c.NotNegative("throw.throwRate", kind.throwing.throwRate);
            c.NotNegative("throw.damage", kind.throwing.damage);
            c.Positive("throw.radiusDetectPlayer", kind.throwing.radiusDetectPlayer);
            break;
        case game::ATTACKTYPE::NONE:
            break;
    }
    // Summoning is separate from the attack type, so a kind with any attack, or none, can also
    // call minions. Here the name only has to be given.
    if (kind.callMinions) {
        if (kind.summon.minion.empty()) c.Fail("summon.minion", "must name the minion's template");
        c.InOrder("summon.delayCallMin", kind.summon.delayCallMin, "summon.delayCallMax",
                  kind.summon.delayCallMax);
        c.InOrder("summon.distanceMin", kind.summon.distanceMin, "summon.distanceMax",
                  kind.summon.distanceMax);
        if (kind.summon.numberMinionMax < 1) c.Fail("summon.numberMinionMax", "must be 1 or more");
        c.Positive("summon.reach", kind.summon.reach);
    }
    path = c.path;
    reason = c.reason;
    return c.ok;
}

bool EnemyKinds::Read(const std::string& path, EnemyTuning& kind, std::string& error) {
    EnemyTuning read;
    engine::DataError err;
    if (!engine::DataFile::Load(path, read, err)) {
        // The loader's error carries its own file and path; faults found by Check know just the
        // field, so the file is added below.
        error = Where(err.file, err.path, err.reason);
        return false;
    }
    std::string field, reason;
    if (!Check(read, field, reason)) {
        error = Where(path, field, reason);
        return false;
    }
    kind = std::move(read);
    return true;
}

bool EnemyKinds::ReadFolder(const std::string& folder, std::vector<EnemyTuning>& kinds, std::string& error) {
    std::error_code ec;
    std::vector<std::string> files;
    // With an error code the iterator does not throw when the folder cannot be opened: it starts
    // at its end, the loop is skipped and the code is tested next.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    if (ec) {
        error = folder + ": cannot list the folder (" + ec.message() + ")";
        return false;
    }
    // Comes after the listing test, or a folder that cannot be opened would be reported as one
    // without kinds.
    if (files.empty()) {
        error = folder + ": no enemy kinds (*.json)";
        return false;
    }
    // Directory order is unspecified. Sorting keeps the order of the kinds, and the file blamed
    // first, the same on each system.
    std::sort(files.begin(), files.end());

    std::vector<EnemyTuning> read(files.size());
    std::map<std::string, std::string> fileOfId;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!Read(files[i], read[i], error)) return false;
        // emplace keeps the earlier entry when the ID is taken, so `it` then names the first file.
        // If a.json and b.json share an ID, the error is put on b.json and mentions a.json.
        auto [it, fresh] = fileOfId.emplace(read[i].ID, files[i]);
        if (!fresh) {
            error =
                Where(files[i], "ID",
                      "\"" + read[i].ID + "\" is the ID of " + it->second + " too; each kind needs its own");
            return false;
        }
    }
    kinds = std::move(read);
    return true;
}

// The match is exact. The pointer leads into the caller's vector and is good only until that
// vector changes; an unknown ID gives null.
const EnemyTuning* EnemyKinds::Find(const std::vector<EnemyTuning>& kinds, const std::string& id) {
    for (const auto& k : kinds)
        if (k.ID == id) return &k;
    return nullptr;
}

}  // namespace content
