#pragma once

// The core's library types, which know nothing of QML, as QML sees them.

#include "state/library/LibrarySort.h"
#include "state/library/SongLibrary.h"

#include <QQmlEngine>

// LibrarySort.Title, LibrarySort.Artist.
struct LibrarySortForeign
{
    Q_GADGET
    QML_FOREIGN(LibrarySort)
    QML_NAMED_ELEMENT(LibrarySort)
    QML_UNCREATABLE("Only the sort orders")
};

// SongLibrary.Loading, SongLibrary.Ready, SongLibrary.Error.
struct SongLibraryForeign
{
    Q_GADGET
    QML_FOREIGN(SongLibrary)
    QML_NAMED_ELEMENT(SongLibrary)
    QML_UNCREATABLE("The library is reached through Library")
};
