#pragma once

// The core's playlist state, which knows nothing of QML, as QML sees it.

#include "state/playlists/PlaylistLibrary.h"

#include <QQmlEngine>

// PlaylistLibrary.Loading, PlaylistLibrary.Ready, PlaylistLibrary.Error.
struct PlaylistLibraryForeign
{
    Q_GADGET
    QML_FOREIGN(PlaylistLibrary)
    QML_NAMED_ELEMENT(PlaylistLibrary)
    QML_UNCREATABLE("The playlists are reached through Playlists")
};
