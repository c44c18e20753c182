#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The screens' way to HebrewCount (QML singleton `HebrewCount`): every count
// a screen shows is a whole sentence in its singular and plural forms,
// picked here by the same rule as the C++ messages.
//
//   HebrewCount.form(n, qsTr("נבחר שיר אחד"), qsTr("נבחרו %1 שירים"))
class HebrewCountForms : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HebrewCount)
    QML_SINGLETON

public:
    explicit HebrewCountForms(QObject *parent = nullptr);

    /// `one` for 1, `none` for 0 when given, else `many` with %1 the count.
    Q_INVOKABLE static QString form(int count, const QString &one, const QString &many,
                                    const QString &none = QString());
};
