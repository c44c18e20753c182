/*
 * StartupSequence is exercised as an ordered list of named steps: run() calls them in the order
 * they were added and reports ok, or the name of the step that threw together with a message. The
 * text of a thrown std::exception becomes the message unchanged, and no step after the failing one
 * runs. An exception of any other type still yields a failure with a non-empty message.
 */
#include "startup/StartupSequence.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

class TestStartupSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsStepsInOrder()
    {
        QStringList ran;
        StartupSequence sequence;
        // name is captured by value because the loop variable refers into a temporary list that is
        // gone before run() calls the lambdas.
        for (const QString &name : {u"store"_s, u"window"_s, u"root view"_s})
            sequence.addStep(name, [&ran, name] { ran.append(name); });

        const auto result = sequence.run();

        QVERIFY(result.ok);
        QCOMPARE(ran, (QStringList{u"store"_s, u"window"_s, u"root view"_s}));
    }

    // A store that cannot be opened must stop the start before any window
    // exists, and say which step failed and why.
    void failingStepStopsTheRest()
    {
        QStringList ran;
        StartupSequence sequence;
        sequence.addStep(u"store"_s, [&ran] {
            ran.append(u"store"_s);
            throw std::runtime_error("box \"songs\" is locked by another process");
        });
        sequence.addStep(u"window"_s, [&ran] { ran.append(u"window"_s); });

        const auto result = sequence.run();

        QVERIFY(!result.ok);
        QCOMPARE(result.failedStep, u"store"_s);
        QCOMPARE(result.message, u"box \"songs\" is locked by another process"_s);
        QCOMPARE(ran, QStringList{u"store"_s});
    }

    void nonStandardExceptionStillReported()
    {
        StartupSequence sequence;
        sequence.addStep(u"odd"_s, [] { throw 42; });
        const auto result = sequence.run();
        QVERIFY(!result.ok);
        QCOMPARE(result.failedStep, u"odd"_s);
        QVERIFY(!result.message.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStartupSequence)
#include "tst_startup_sequence.moc"
