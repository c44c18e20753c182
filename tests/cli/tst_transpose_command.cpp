/*
 * Tests the transpose command in process, with standard input, output and error as in-memory
 * buffers so results can be compared byte for byte. runTranspose builds a fresh CliApp holding
 * only the transpose command, puts the word "transpose" before the given arguments, and gathers
 * the exit code, the raw output bytes and the decoded error text. Data-driven rows check exact
 * output for good invocations and, for bad ones, one error line with nothing written. Two more
 * tests cover an output device that refuses writes and the help text.
 */
#include "CliApp.h"
#include "TransposeCommand.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Output stays raw bytes so comparisons see CRLF, byte order marks and NUL bytes exactly; error
// text is decoded because the tests only search it.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Each call makes its own CliApp and buffers, so no state carries from one data row to the next.
Run runTranspose(const QStringList &args, const QByteArray &input)
{
    CliApp cli;
    cli.addCommand(TransposeCommand::command());

    // QBuffer needs a non-const QByteArray pointer, so the const input is copied first.
    QByteArray inBytes = input;
    QByteArray outBytes;
    QByteArray errBytes;
    QBuffer in(&inBytes);
    QBuffer out(&outBytes);
    QBuffer err(&errBytes);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);

    // The subcommand word goes first, as on a real command line.
    QStringList fullArgs{u"transpose"_s};
    fullArgs += args;
    Run run;
    // QBuffer writes straight into outBytes and errBytes, so they can be read as soon as run
    // returns.
    run.exitCode = cli.run(fullArgs, in, out, err);
    run.out = outBytes;
    run.err = QString::fromUtf8(errBytes);
    return run;
}

} // namespace

class TestTransposeCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bytes in, bytes out: only the chords inside brackets change.
    void writesExactBytes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // Am up 2 gives Bm and G up 2 gives A; the Hebrew bytes pass through and no final line
        // feed is added.
        QTest::newRow("hebrew, no final line feed")
            << QStringList{u"2"_s} << QByteArray("[Am]שלום [G]עולם")
            << QByteArray("[Bm]שלום [A]עולם");
        QTest::newRow("CRLF and header kept")
            << QStringList{u"1"_s} << QByteArray("## פזמון\r\n[C]לה [Bb]\r\n")
            << QByteArray("## פזמון\r\n[C#]לה [B]\r\n");
        // "--" ends the options so "-2" is read as a number; for G/B both the chord and its bass
        // move down, giving F/A.
        QTest::newRow("negative after --")
            << QStringList{u"--"_s, u"-2"_s} << QByteArray("[D]x\n[G/B]y\n")
            << QByteArray("[C]x\n[F/A]y\n");
        QTest::newRow("positive after --")
            << QStringList{u"--"_s, u"5"_s} << QByteArray("[C]") << QByteArray("[F]");
        QTest::newRow("explicit plus")
            << QStringList{u"+3"_s} << QByteArray("[A]") << QByteArray("[C]");
        QTest::newRow("0 keeps flats")
            << QStringList{u"0"_s} << QByteArray("[Bb]x [Ebm7]") << QByteArray("[Bb]x [Ebm7]");
        // 2147483648 is 12 × 178956970 + 8, so this shift is −8, the same as +4 modulo 12: C
        // becomes E.
        QTest::newRow("lowest int")
            << QStringList{u"--"_s, u"-2147483648"_s} << QByteArray("[C]") << QByteArray("[E]");
        QTest::newRow("empty input") << QStringList{u"4"_s} << QByteArray() << QByteArray();
        QTest::newRow("byte order mark kept")
            << QStringList{u"1"_s} << QByteArray("\xEF\xBB\xBF[C]x")
            << QByteArray("\xEF\xBB\xBF[C#]x");
        // The explicit length keeps the NUL inside the array; the expected output is one byte
        // longer because C# is longer than C.
        QTest::newRow("NUL byte kept")
            << QStringList{u"1"_s} << QByteArray("[C]\0x", 5) << QByteArray("[C#]\0x", 6);
        // C up 3 lands in Eb, a flat key, so every result is spelled with flats: F becomes Ab, G7
        // becomes Bb7, Am/G becomes Cm/Bb.
        QTest::newRow("spelled by the key landed in")
            << QStringList{u"--spell"_s, u"key"_s, u"--key"_s, u"C"_s, u"3"_s}
            << QByteArray("[C]x [F]y [G7]z [Am/G]") << QByteArray("[Eb]x [Ab]y [Bb7]z [Cm/Bb]");
        // The same options written as one word each; C down 1 lands in B, a sharp key, so F
        // becomes E, not Fb.
        QTest::newRow("spelled by key, a sharp key")
            << QStringList{u"--spell=key"_s, u"--key=C"_s, u"--"_s, u"-1"_s}
            << QByteArray("[C]x [F]y") << QByteArray("[B]x [E]y");
        // With no --key, spelling by key gives sharps: C up 3 is D#.
        QTest::newRow("by key without a key keeps sharps")
            << QStringList{u"--spell"_s, u"key"_s, u"3"_s} << QByteArray("[C]")
            << QByteArray("[D#]");
        QTest::newRow("flats") << QStringList{u"--spell"_s, u"flats"_s, u"1"_s}
                               << QByteArray("[C/G]") << QByteArray("[Db/Ab]");
        QTest::newRow("sharps named") << QStringList{u"--spell"_s, u"sharps"_s, u"1"_s}
                                      << QByteArray("[Bb]") << QByteArray("[B]");
        // At 0 semitones the chord text is kept as written, even when flats are asked for.
        QTest::newRow("flats at 0 keep the text") << QStringList{u"--spell"_s, u"flats"_s, u"0"_s}
                                                  << QByteArray("[A#]") << QByteArray("[A#]");
        QTest::newRow("blank lines and trailing spaces")
            << QStringList{u"1"_s} << QByteArray("\n\n  [C]  \n\n")
            << QByteArray("\n\n  [C#]  \n\n");
    }

    void writesExactBytes()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);

        const Run run = runTranspose(args, input);

        QCOMPARE(run.exitCode, CliApp::kExitOk);
        QCOMPARE(run.out, expected);
        QCOMPARE(run.err, QString());
    }

    // One line on standard error, exit 2, and nothing half-written.
    void rejectsBadInvocations_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("mentions");

        // All rows but the UTF-8 ones feed valid chord text, so each error comes from the
        // arguments alone.
        const QByteArray chords("[C]x\n");
        QTest::newRow("no argument") << QStringList() << chords << u"SEMITONES"_s;
        QTest::newRow("only --") << QStringList{u"--"_s} << chords << u"SEMITONES"_s;
        // Without "--" a leading minus looks like an option, so the message must point to "--".
        QTest::newRow("negative without --") << QStringList{u"-2"_s} << chords << u"--"_s;
        QTest::newRow("word") << QStringList{u"up"_s} << chords << u"'up'"_s;
        QTest::newRow("fraction") << QStringList{u"1.5"_s} << chords << u"'1.5'"_s;
        QTest::newRow("lone sign") << QStringList{u"--"_s, u"-"_s} << chords << u"'-'"_s;
        QTest::newRow("leading space") << QStringList{u" 2"_s} << chords << u"' 2'"_s;
        // One past the largest int; its negative, the lowest int, is accepted above.
        QTest::newRow("beyond int") << QStringList{u"2147483648"_s} << chords << u"'2147483648'"_s;
        QTest::newRow("extra argument") << QStringList{u"2"_s, u"3"_s} << chords << u"'3'"_s;
        QTest::newRow("-- after the number") << QStringList{u"2"_s, u"--"_s} << chords << u"'--'"_s;
        QTest::newRow("unknown spelling")
            << QStringList{u"--spell"_s, u"Flats"_s, u"1"_s} << chords << u"'Flats'"_s;
        QTest::newRow("spelling without a value")
            << QStringList{u"--spell"_s} << chords << u"--spell needs a value"_s;
        QTest::newRow("option after --")
            << QStringList{u"--"_s, u"--spell"_s} << chords << u"'--spell'"_s;
        QTest::newRow("unknown option")
            << QStringList{u"--capo"_s, u"2"_s} << chords << u"--capo"_s;
        QTest::newRow("invalid UTF-8")
            << QStringList{u"1"_s} << QByteArray("[C]\xFF\n") << u"UTF-8"_s;
        QTest::newRow("UTF-8 cut off at the end")
            << QStringList{u"1"_s} << QByteArray("[C]\xD7") << u"UTF-8"_s;
        // Even a shift of 0, which changes no chord, must reject malformed input.
        QTest::newRow("invalid UTF-8 at 0 semitones")
            << QStringList{u"0"_s} << QByteArray("\xC0\xAF") << u"UTF-8"_s;
    }

    void rejectsBadInvocations()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, mentions);

        const Run run = runTranspose(args, input);

        QCOMPARE(run.exitCode, CliApp::kExitError);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY(run.err.endsWith(u'\n'));
        QVERIFY2(run.err.startsWith(u"tunevault-cli: "_s), qPrintable(run.err));
        QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
        // Nothing may reach standard output when the invocation is rejected, not even the part of
        // the input before a bad byte.
        QCOMPARE(run.out, QByteArray());
    }

    void failedWriteIsAnError()
    {
        CliApp cli;
        cli.addCommand(TransposeCommand::command());
        QByteArray inBytes("[C]x");
        QBuffer in(&inBytes);
        in.open(QIODevice::ReadOnly);
        QByteArray outBytes;
        QBuffer out(&outBytes);
        out.open(QIODevice::ReadOnly); // every write fails
        QByteArray errBytes;
        QBuffer err(&errBytes);
        err.open(QIODevice::WriteOnly);

        // A write that fails must end in the error code and a message naming standard output, not
        // a silent success.
        QCOMPARE(cli.run({u"transpose"_s, u"1"_s}, in, out, err), CliApp::kExitError);
        QVERIFY2(QString::fromUtf8(errBytes).contains(u"standard output"_s), errBytes.constData());
    }

    void helpShowsSynopsis()
    {
        // Help goes to standard output with a success code and must show both the synopsis and an
        // example with "--" before a negative shift.
        const Run run = runTranspose({u"--help"_s}, QByteArray("[C]"));

        QCOMPARE(run.exitCode, CliApp::kExitOk);
        const QString help = QString::fromUtf8(run.out);
        QVERIFY2(
            help.contains(u"transpose [--spell sharps|flats|key] [--key KEY] [--] SEMITONES"_s),
            qPrintable(help));
        QVERIFY2(help.contains(u"transpose -- -2"_s), qPrintable(help));
    }
};

QTEST_GUILESS_MAIN(TestTransposeCommand)
#include "tst_transpose_command.moc"
