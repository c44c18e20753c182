#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QVariant>

// A map value as stored: untyped keys and values in stored order. QVariantMap
// would sort the keys and allow only strings; versions of a song are an
// ordered map, and their order is the user's.
using BoxMap = QList<QPair<QVariant, QVariant>>;

Q_DECLARE_METATYPE(BoxMap)
