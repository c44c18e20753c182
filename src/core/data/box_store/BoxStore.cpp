#include "BoxStore.h"

#include "BoxError.h"

#include <QThread>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

BoxStore::BoxStore()
    : m_diagnostics([](const QString &line) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    })
{
}

BoxStore::~BoxStore()
{
    closeAll();
}

void BoxStore::init(const QString &homeDir)
{
    QString dir = homeDir;
    // "C:\data\" and "C:\data" are the same folder.
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    m_homeDir = dir;
}

void BoxStore::registerEncoding(std::shared_ptr<RecordEncoding> encoding)
{
    m_registry.add(std::move(encoding));
}

Box::OpenOptions BoxStore::openOptions(const QString &key, const QString &recordType)
{
    Box::OpenOptions options;
    options.name = key;
    options.homeDir = m_homeDir;
    options.recordType = recordType;
    options.registry = &m_registry;
    options.syncer = &m_syncer;
    options.diagnostics = m_diagnostics;
    options.readOnly = m_readOnly;
    options.beforeCompactionRename = m_beforeCompactionRename;
    options.recovered = [this](const BoxRecovery &recovery) { recovered(recovery); };
    return options;
}

void BoxStore::recovered(const BoxRecovery &recovery)
{
    if (m_recoveryObserver)
        m_recoveryObserver(recovery);
    else
        m_pendingRecoveries.push_back(recovery);
}

void BoxStore::openBoxInBackground(const QString &name, const QString &recordType,
                                   OpenedInBackground then)
{
    const QString key = name.toLower();
    if (m_boxes.contains(key) || m_pending.count(key) > 0)
        return;
    if (m_homeDir.isEmpty())
        return; // openBox() will say so
    Box::OpenOptions options = openOptions(key, recordType);
    auto recoveries = std::make_shared<std::vector<BoxRecovery>>();
    // Only the opening thread touches the list until the future is ready.
    options.recovered = [recoveries](const BoxRecovery &recovery) {
        recoveries->push_back(recovery);
    };
    options.userThread = QThread::currentThread();
    // The registry, the syncer (which locks) and the diagnostics (which
    // write whole lines to standard error) are safe from the other thread;
    // the registry is not changed while a box is open.
    std::future<std::shared_ptr<Box>> box =
        std::async(std::launch::async, [options = std::move(options), then = std::move(then)] {
            std::shared_ptr<Box> opened = Box::open(options);
            if (then) {
                try {
                    then(opened);
                } catch (...) {
                    // The caller's extra work only; the box is open.
                }
            }
            return opened;
        });
    m_pending.emplace(key, PendingOpen{std::move(box), std::move(recoveries)});
}

void BoxStore::takePending(const QString &key)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    PendingOpen pending = std::move(it->second);
    m_pending.erase(it);
    // The repairs first, as an opening here tells them before it returns or
    // throws; the list is the opening thread's until it has finished.
    pending.box.wait();
    for (const BoxRecovery &recovery : *pending.recoveries)
        recovered(recovery);
    // Throws what the opening threw, as openBox() would have.
    m_boxes.insert(key, pending.box.get());
}

void BoxStore::settlePending(const QString &key) const
{
    auto *self = const_cast<BoxStore *>(this);
    try {
        self->takePending(key);
    } catch (const std::exception &) {
        // Said to whoever opens the box next, who opens it again.
    }
}

void BoxStore::settlePending() const
{
    while (!m_pending.empty())
        settlePending(m_pending.begin()->first);
}

std::shared_ptr<Box> BoxStore::openBox(const QString &name, const QString &recordType)
{
    const QString key = name.toLower();
    takePending(key);
    if (auto it = m_boxes.constFind(key); it != m_boxes.cend()) {
        if ((*it)->recordType() != recordType) {
            throw BoxError(u"The box \"%1\" is already open and of type %2."_s.arg(
                key, (*it)->recordType().isEmpty() ? u"dynamic"_s : (*it)->recordType()));
        }
        return *it;
    }
    if (m_homeDir.isEmpty())
        throw BoxError(u"The store has no data folder yet."_s);
    std::shared_ptr<Box> box = Box::open(openOptions(key, recordType));
    m_boxes.insert(key, box);
    return box;
}

void BoxStore::setRecoveryObserver(RecoveryObserver observer)
{
    m_recoveryObserver = std::move(observer);
    if (!m_recoveryObserver)
        return;
    const std::vector<BoxRecovery> pending = std::exchange(m_pendingRecoveries, {});
    for (const BoxRecovery &recovery : pending)
        m_recoveryObserver(recovery);
}

bool BoxStore::isBoxOpen(const QString &name) const
{
    const QString key = name.toLower();
    settlePending(key);
    return m_boxes.contains(key);
}

std::shared_ptr<Box> BoxStore::box(const QString &name) const
{
    const QString key = name.toLower();
    settlePending(key);
    auto it = m_boxes.constFind(key);
    if (it == m_boxes.cend())
        throw BoxError(u"Box not found. Did you forget to call openBox()?"_s);
    return *it;
}

void BoxStore::closeAll()
{
    settlePending();
    const auto boxes = m_boxes;
    m_boxes.clear();
    for (const auto &box : boxes)
        box->close();
    m_syncer.drain();
}
