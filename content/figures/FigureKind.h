/*
 * Names the kinds of stick figure and gives them a list, a text name and an archer test, all
 * usable at compile time. The skeletons and the controllers both build their names from the text,
 * and the controllers pick one of two layouts by the archer test.
 */
#pragma once
#include <array>
#include <string_view>

namespace content {

/// Every kind of stick figure the game draws: three archer types and each enemy silhouette.
enum class FigureKind {
    Archer,
    ArcherDouble,
    ArcherElemental,
    SwordFighter,
    Brute,
    Gunner,
    Grenadier,
    Summoner,
    Flyer,
    Burrower,
    Bomber,
};

// Kept by hand: a new enumerator must be added here too, with the size raised. Raising the size
// alone still compiles and leaves a last element of value zero, which is Archer.
inline constexpr std::array<FigureKind, 11> kAllFigureKinds = {
    FigureKind::Archer, FigureKind::ArcherDouble, FigureKind::ArcherElemental, FigureKind::SwordFighter,
    FigureKind::Brute,  FigureKind::Gunner,       FigureKind::Grenadier,       FigureKind::Summoner,
    FigureKind::Flyer,  FigureKind::Burrower,     FigureKind::Bomber,
};

constexpr std::string_view FigureKindName(FigureKind k) {
    switch (k) {
        case FigureKind::Archer:
            return "Archer";
        case FigureKind::ArcherDouble:
            return "ArcherDouble";
        case FigureKind::ArcherElemental:
            return "ArcherElemental";
        case FigureKind::SwordFighter:
            return "SwordFighter";
        case FigureKind::Brute:
            return "Brute";
        case FigureKind::Gunner:
            return "Gunner";
        case FigureKind::Grenadier:
            return "Grenadier";
        case FigureKind::Summoner:
            return "Summoner";
        case FigureKind::Flyer:
            return "Flyer";
        case FigureKind::Burrower:
            return "Burrower";
        case FigureKind::Bomber:
            return "Bomber";
    }
    // Only a value outside the enumerators gets here.
    return "?";
}

constexpr bool IsArcher(FigureKind k) {
    return k == FigureKind::Archer || k == FigureKind::ArcherDouble || k == FigureKind::ArcherElemental;
}

}  // namespace content
