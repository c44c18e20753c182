#include "BoxStore.h"

#include "BoxError.h"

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

std::shared_ptr<Box> BoxStore::openBox(const QString &name, const QString &recordType)
{
    const QString key = name.toLower();
    if (auto it = m_boxes.constFind(key); it != m_boxes.cend()) {
        if ((*it)->recordType() != recordType) {
            throw BoxError(u"The box \"%1\" is already open and of type %2."_s.arg(
                key, (*it)->recordType().isEmpty() ? u"dynamic"_s : (*it)->recordType()));
        }
        return *it;
    }
    if (m_homeDir.isEmpty())
        throw BoxError(u"The store has no data folder yet."_s);
    Box::OpenOptions options;
    options.name = key;
    options.homeDir = m_homeDir;
    options.recordType = recordType;
    options.registry = &m_registry;
    options.syncer = &m_syncer;
    options.diagnostics = m_diagnostics;
    options.readOnly = m_readOnly;
    options.beforeCompactionRename = m_beforeCompactionRename;
    options.recovered = [this](const BoxRecovery &recovery) {
        if (m_recoveryObserver)
            m_recoveryObserver(recovery);
        else
            m_pendingRecoveries.push_back(recovery);
    };
    std::shared_ptr<Box> box = Box::open(options);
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
    return m_boxes.contains(name.toLower());
}

std::shared_ptr<Box> BoxStore::box(const QString &name) const
{
    const QString key = name.toLower();
    auto it = m_boxes.constFind(key);
    if (it == m_boxes.cend())
        throw BoxError(u"Box not found. Did you forget to call openBox()?"_s);
    return *it;
}

void BoxStore::closeAll()
{
    const auto boxes = m_boxes;
    m_boxes.clear();
    for (const auto &box : boxes)
        box->close();
    m_syncer.drain();
}
