#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <exception>

class Settings;

// The one way a failure reaches the user (QML singleton `UserMessages`).
// The store and the files report failures as exceptions; the C++ object
// that started the action catches them and reports here, as a fixed Hebrew
// prefix followed by the failure's own description. The frame shows every
// report in its snack bar, so no screen needs its own error path, and a
// test watches one signal.
class UserMessages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default argument: Qt 6.4 would prefer a default constructor over
    // create() and build a second object.
    explicit UserMessages(QObject *parent);

    static UserMessages *instance();
    static UserMessages *create(QQmlEngine *, QJSEngine *);

    void report(const QString &message);
    // prefix + the exception's own description, isolated (BidiText).
    void reportFailure(const QString &prefix, const std::exception &error);
    void reportFailure(const QString &prefix, const QString &description);

    // From now on, tells of every setting the store refuses to keep. Once
    // per Settings object however often it is called.
    void watch(Settings &settings);

    /// The last message reported, for tests and the screenshot tool.
    QString lastMessage() const { return m_last; }

Q_SIGNALS:
    void reported(const QString &message);

private:
    void reportSettingNotStored(const QString &reason);

    QString m_last;
};
