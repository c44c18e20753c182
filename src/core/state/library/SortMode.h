#pragma once

#include <QObject>

// The library's sort orders. A gadget so that QML and debug output see the
// names; `SortMode::Title` reads the same as a plain enum.
struct LibrarySort
{
    Q_GADGET

public:
    enum class SortMode
    {
        // By title.
        Title,
        // By artist, then by title among songs of one artist.
        Artist,
    };
    Q_ENUM(SortMode)
};

using SortMode = LibrarySort::SortMode;
