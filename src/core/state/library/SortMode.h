#pragma once

#include <QObject>

// The library's sort orders. A Qt namespace so that QML and debug output
// see the names; `SortMode::Title` reads the same as a plain enum.
namespace LibrarySort {
Q_NAMESPACE

enum class SortMode
{
    // By title.
    Title,
    // By artist, then by title among songs of one artist.
    Artist,
};
Q_ENUM_NS(SortMode)

} // namespace LibrarySort

using SortMode = LibrarySort::SortMode;
