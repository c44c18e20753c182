#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

// One long piece of drawing (a whole songbook, a preview page) on a thread
// of its own, so the window keeps drawing and answering while it runs. The
// work reports its steps through a Progress, which is also how it hears of
// a cancel: a step that returns false asks the work to stop.
//
// The interface thread never waits for the work, except when this object
// is destroyed. A cancel is a request: the run stays `running` until the
// work has stopped, and then its end is told (Cancelled) as any other. A
// new start replaces the run in progress: that one is cancelled and left
// to end on its own, and its end is never told. Destroying the object
// cancels every run still going and waits for them, so no work outlives
// the screen that asked for it.
class BackgroundRender : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Done,
        Cancelled,
        // The work threw; `error` says what it said.
        Failed,
    };
    Q_ENUM(Outcome)

    // What the work sees of its run. Safe to call from the work's thread.
    class Progress
    {
    public:
        // `done` of `total` steps are finished. False once the run was
        // cancelled: the work should stop.
        bool step(int done, int total) const;
        bool cancelled() const;

    private:
        friend class BackgroundRender;
        struct Shared;
        std::shared_ptr<Shared> m_shared;
    };

    using Work = std::function<void(const Progress &)>;

    explicit BackgroundRender(QObject *parent = nullptr);
    ~BackgroundRender() override;

    bool isRunning() const { return m_thread != nullptr; }
    // 0 to 1: the share of the steps the work has reported done.
    double progress() const { return m_progress; }

    void start(Work work);
    void cancel();
    // Blocks until the current run (if any) has ended and tells its end.
    // For tests and tools; the screen never waits.
    void waitForFinished();

Q_SIGNALS:
    void runningChanged();
    void progressChanged();
    void finished(BackgroundRender::Outcome outcome, const QString &error);

private:
    void onThreadFinished(quint64 run);
    void setProgress(double progress);

    QThread *m_thread = nullptr;
    std::shared_ptr<Progress::Shared> m_shared;
    // Counts the starts, so the end of a replaced run is told apart.
    quint64 m_run = 0;
    // Replaced runs (already cancelled) still ending, waited for on
    // destruction.
    QList<QPointer<QThread>> m_retired;
    double m_progress = 0;
};
