// The fast UTF-8 check opening a box relies on: it must say exactly what the
// standard's table of well-formed sequences says, wherever a sequence falls
// against the 16-byte blocks it works in.

#include "data/box_store/Utf8Validator.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUtf8Validator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        // clang-format off
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ascii") << "[Am]hello [G]world"_ba << true;
        QTest::newRow("hebrew") << u"שלום עולם"_s.toUtf8() << true;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" "abc"_ba << true;
        QTest::newRow("four bytes") << "\xF0\x9F\x8E\xB8"_ba << true;
        QTest::newRow("highest scalar") << "\xF4\x8F\xBF\xBF"_ba << true;
        QTest::newRow("noncharacter") << "\xEF\xBF\xBE"_ba << true;
        QTest::newRow("nul") << QByteArray(3, '\0') << true;
        QTest::newRow("lone continuation") << "a\x80"_ba << false;
        QTest::newRow("overlong two bytes") << "\xC0\xAF"_ba << false;
        QTest::newRow("overlong C1") << "\xC1\xBF"_ba << false;
        QTest::newRow("overlong three bytes") << "\xE0\x80\xAF"_ba << false;
        QTest::newRow("overlong four bytes") << "\xF0\x80\x80\xAF"_ba << false;
        QTest::newRow("surrogate") << "\xED\xA0\x80"_ba << false;
        QTest::newRow("above U+10FFFF") << "\xF4\x90\x80\x80"_ba << false;
        QTest::newRow("F5 lead") << "\xF5\x80\x80\x80"_ba << false;
        QTest::newRow("FF") << "\xFF"_ba << false;
        QTest::newRow("cut two-byte") << "ab\xD7"_ba << false;
        QTest::newRow("cut three-byte") << "\xE2\x82"_ba << false;
        QTest::newRow("lead then ascii") << "\xD7" "a"_ba << false;
        QTest::newRow("three continuations after a two-byte lead") << "\xD7\x90\x80"_ba << false;
        // clang-format on
    }

    // Each case alone, and again at every offset around the block edges of
    // a long text, where the vector check carries state between blocks.
    void sequences()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(Utf8Validator::isValid(bytes), valid);
        QCOMPARE(Utf8Validator::isValidScalar(bytes), valid);
        QCOMPARE(QByteArrayView(bytes).isValidUtf8(), valid);
        const QByteArray hebrew = u"שיר"_s.toUtf8();
        for (int pad = 0; pad < 40; ++pad) {
            QByteArray around = QByteArray(pad, 'x') + bytes;
            around += QByteArray(40 - pad, 'y');
            QVERIFY2(Utf8Validator::isValid(around) == valid, qPrintable(QString::number(pad)));
            // Ending right after the case: a cut sequence at the very end.
            const QByteArray atEnd = QByteArray(pad, 'x') + hebrew + bytes;
            QVERIFY2(Utf8Validator::isValid(atEnd) == valid, qPrintable(QString::number(pad)));
        }
    }

    // Random mixtures of the bytes that matter, against Qt's own check.
    void agreesWithQtOnRandomBytes()
    {
        static const char pieces[][5] = {
            "a",    " ",    "[",    "\xD7\x90", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB8",
            "\x80", "\xBF", "\xC2", "\xE0",     "\xED",         "\xF4",
            "\xF5", "\xC0", "\xA0", "\x90",     "\xEF\xBB\xBF", "\x00",
        };
        QRandomGenerator random(1613);
        for (int i = 0; i < 20000; ++i) {
            QByteArray bytes;
            const int count = random.bounded(80);
            for (int p = 0; p < count; ++p) {
                const char *piece = pieces[random.bounded(int(std::size(pieces)))];
                bytes.append(piece, qMax<qsizetype>(1, qstrlen(piece)));
            }
            const bool expected = QByteArrayView(bytes).isValidUtf8();
            if (Utf8Validator::isValid(bytes) != expected
                || Utf8Validator::isValidScalar(bytes) != expected)
                QFAIL(bytes.toHex(' ').constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestUtf8Validator)
#include "tst_utf8_validator.moc"
