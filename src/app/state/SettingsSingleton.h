#pragma once

#include "state/settings/Settings.h"

#include <QQmlEngine>

// QML's `Settings`: the program's one Settings object, the one AppState
// holds, so QML and C++ read and change the same values.
struct SettingsSingleton
{
    Q_GADGET
    QML_FOREIGN(Settings)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON

public:
    // Settings has a default constructor, with which Qt 6.4 builds a second,
    // private object unless it finds this create() (tst_frame checks that
    // QML gets the one object).
    static Settings *create(QQmlEngine *, QJSEngine *);
};
