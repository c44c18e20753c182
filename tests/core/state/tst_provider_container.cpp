// The state container: one object per provider, created on first read;
// loaded values reload after invalidation while the old value stays shown.

#include "state/AsyncProvider.h"
#include "state/ProviderContainer.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

int g_created = 0;

class CountingProvider : public QObject
{
public:
    explicit CountingProvider(ProviderContainer &) { ++g_created; }
};

// A loaded list whose source the test controls.
class NumbersProvider : public AsyncProvider
{
public:
    explicit NumbersProvider(ProviderContainer &) {}
    QList<int> source;
    bool fail = false;
    int loads = 0;
    QList<int> value;

protected:
    void load() override
    {
        ++loads;
        if (fail)
            throw std::runtime_error("disk gone");
        value = source;
    }
};

// Reads another provider while it is being built.
class DependentProvider : public QObject
{
public:
    explicit DependentProvider(ProviderContainer &c)
        : numbers(c.read<NumbersProvider>())
    {
    }
    NumbersProvider &numbers;
};

} // namespace

class TestProviderContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdOnceOnFirstRead()
    {
        g_created = 0;
        ProviderContainer container;
        QVERIFY(!container.has<CountingProvider>());
        CountingProvider &a = container.read<CountingProvider>();
        CountingProvider &b = container.read<CountingProvider>();
        QCOMPARE(&a, &b);
        QCOMPARE(g_created, 1);
    }

    void providersMayReadProviders()
    {
        ProviderContainer container;
        auto &dependent = container.read<DependentProvider>();
        QCOMPARE(&dependent.numbers, &container.read<NumbersProvider>());
        container.clear(); // newest first: no dangling reference on the way out
    }

    void loadsOnTheNextTurnThenShowsData()
    {
        ProviderContainer container;
        auto &numbers = container.read<NumbersProvider>();
        numbers.source = {1, 2};
        QCOMPARE(numbers.status(), AsyncProvider::Status::Loading);
        QTRY_COMPARE(numbers.status(), AsyncProvider::Status::Data);
        QCOMPARE(numbers.value, (QList<int>{1, 2}));
    }

    // Several invalidations in one turn cost one reload, and the previous
    // value is shown until it completes.
    void invalidationReloadsOnceKeepingTheOldValue()
    {
        ProviderContainer container;
        auto &numbers = container.read<NumbersProvider>();
        QTRY_COMPARE(numbers.status(), AsyncProvider::Status::Data);
        const int loadsBefore = numbers.loads;
        numbers.source = {3};
        numbers.invalidate();
        numbers.invalidate();
        numbers.invalidate();
        QCOMPARE(numbers.status(), AsyncProvider::Status::Data);
        QVERIFY(numbers.isReloading());
        QCOMPARE(numbers.value, QList<int>{});
        QTRY_VERIFY(!numbers.isReloading());
        QCOMPARE(numbers.loads, loadsBefore + 1);
        QCOMPARE(numbers.value, QList<int>{3});
    }

    void failedLoadReportsItsError()
    {
        ProviderContainer container;
        auto &numbers = container.read<NumbersProvider>();
        numbers.fail = true;
        QSignalSpy spy(&numbers, &AsyncProvider::changed);
        QTRY_COMPARE(numbers.status(), AsyncProvider::Status::Error);
        QCOMPARE(numbers.error(), u"disk gone"_s);
        numbers.fail = false;
        numbers.reloadNow();
        QCOMPARE(numbers.status(), AsyncProvider::Status::Data);
        QVERIFY(numbers.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"
