#pragma once

// The two QML modules are static; every executable that loads the frame
// includes this once so their types are registered.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tunevault_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tunevault_UiPlugin)
