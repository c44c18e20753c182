#pragma once

#include <QObject>
#include <QString>

// The base of values loaded from the store (the song list, the tags, ...).
//
// States: Loading until the first load finishes, then Data or Error. A
// provider is loaded on the event-loop turn after it is created, and again
// after invalidate(); several invalidations in one turn cost one reload.
// While a reload runs the previous data stays visible (status stays Data,
// isReloading is true), so lists never flash empty after an edit.
class AsyncProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool isReloading READ isReloading NOTIFY changed)

public:
    enum class Status { Loading, Data, Error };
    Q_ENUM(Status)

    explicit AsyncProvider(QObject *parent = nullptr);

    Status status() const { return m_status; }
    QString error() const { return m_error; }
    bool isReloading() const { return m_reloadPending && m_status != Status::Loading; }

    // Marks the value stale; it reloads on the next turn of the event loop.
    Q_INVOKABLE void invalidate();
    // Loads now, without waiting for the event loop (tests, tools).
    void reloadNow();

Q_SIGNALS:
    void changed();

protected:
    // Replaces the value; throws on failure (the message becomes error()).
    virtual void load() = 0;

private:
    void runLoad();

    Status m_status = Status::Loading;
    QString m_error;
    bool m_reloadPending = false;
};
