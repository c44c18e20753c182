#include "BackgroundRender.h"

#include <QMetaObject>

#include <atomic>
#include <exception>

struct BackgroundRender::Progress::Shared
{
    std::atomic<bool> cancelled = false;
    // Written by the work; read by the interface thread once the thread
    // has ended.
    QString error;
    bool failed = false;
    QPointer<BackgroundRender> owner;
    // The last share told to the interface thread, in thousandths, so a
    // thousand small songs do not post a thousand updates.
    std::atomic<int> toldPermille = -1;
};

bool BackgroundRender::Progress::step(int done, int total) const
{
    if (m_shared->cancelled.load())
        return false;
    const int permille = total > 0 ? std::clamp(done * 1000 / total, 0, 1000) : 0;
    if (m_shared->toldPermille.exchange(permille) != permille) {
        const std::shared_ptr<Shared> shared = m_shared;
        // The QPointer is only read here; the owner clears it from its own
        // thread only after every thread of its runs has ended.
        if (BackgroundRender *owner = shared->owner.data()) {
            QMetaObject::invokeMethod(
                owner,
                [owner, shared, permille] {
                    // A report of a replaced or cancelled run is dropped.
                    if (owner->m_shared == shared && !shared->cancelled.load())
                        owner->setProgress(permille / 1000.0);
                },
                Qt::QueuedConnection);
        }
    }
    return !m_shared->cancelled.load();
}

bool BackgroundRender::Progress::cancelled() const
{
    return m_shared->cancelled.load();
}

BackgroundRender::BackgroundRender(QObject *parent)
    : QObject(parent)
{
}

BackgroundRender::~BackgroundRender()
{
    if (m_shared)
        m_shared->cancelled = true;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    for (const QPointer<QThread> &thread : std::as_const(m_retired)) {
        if (thread) {
            thread->wait();
            delete thread.data();
        }
    }
}

void BackgroundRender::start(Work work)
{
    if (m_thread) {
        m_shared->cancelled = true;
        // Left to end on its own; it deletes itself once it has.
        QThread *old = m_thread;
        connect(old, &QThread::finished, old, &QObject::deleteLater);
        m_retired.append(old);
        m_retired.removeIf([](const QPointer<QThread> &t) { return t.isNull(); });
        m_thread = nullptr;
    }
    auto shared = std::make_shared<Progress::Shared>();
    shared->owner = this;
    m_shared = shared;
    Progress progress;
    progress.m_shared = shared;

    QThread *thread = QThread::create([work = std::move(work), progress, shared] {
        try {
            work(progress);
        } catch (const std::exception &error) {
            shared->failed = true;
            shared->error = QString::fromUtf8(error.what());
        } catch (...) {
            shared->failed = true;
        }
    });
    const bool wasRunning = isRunning();
    m_thread = thread;
    const quint64 run = ++m_run;
    connect(thread, &QThread::finished, this, [this, run] { onThreadFinished(run); });
    setProgress(0);
    thread->start(QThread::LowPriority);
    if (!wasRunning)
        Q_EMIT runningChanged();
}

void BackgroundRender::cancel()
{
    if (m_shared)
        m_shared->cancelled = true;
}

void BackgroundRender::waitForFinished()
{
    if (m_thread) {
        m_thread->wait();
        onThreadFinished(m_run);
    }
}

void BackgroundRender::onThreadFinished(quint64 run)
{
    // The end of a replaced run, or of one already told.
    if (run != m_run || !m_thread)
        return;
    QThread *thread = m_thread;
    const std::shared_ptr<Progress::Shared> shared = m_shared;
    m_thread = nullptr;
    m_shared.reset();
    thread->deleteLater();
    Outcome outcome = Outcome::Done;
    if (shared->cancelled.load())
        outcome = Outcome::Cancelled;
    else if (shared->failed)
        outcome = Outcome::Failed;
    setProgress(outcome == Outcome::Done ? 1 : 0);
    Q_EMIT runningChanged();
    Q_EMIT finished(outcome, shared->error);
}

void BackgroundRender::setProgress(double progress)
{
    if (qFuzzyCompare(progress + 1, m_progress + 1))
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}
