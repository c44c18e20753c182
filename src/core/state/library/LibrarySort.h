#pragma once

#include <QObject>

// The library's sort orders. Declared in a class of its own so that QML and
// debug output see the names; `SortMode::Title` reads as a plain enum.
class LibrarySort : public QObject
{
    Q_OBJECT

public:
    enum class SortMode {
        // By title.
        Title,
        // By artist, then by title among songs of one artist.
        Artist,
    };
    Q_ENUM(SortMode)

    LibrarySort() = delete;
};

using SortMode = LibrarySort::SortMode;
