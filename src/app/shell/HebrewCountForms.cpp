/*
 * Hands HebrewCount::form to QML unchanged, so screens and C++ messages pick count forms the same
 * way.
 */
#include "HebrewCountForms.h"

#include "text/HebrewCount.h"

HebrewCountForms::HebrewCountForms(QObject *parent)
    : QObject(parent)
{
}

QString HebrewCountForms::form(int count, const QString &one, const QString &many,
                               const QString &none)
{
    return HebrewCount::form(count, one, many, none);
}
