// How a file name is printed in a line of output: as it is, or, when it
// holds a character that breaks or hides in a line, as a shell's $'...'
// that reads back as the same name.

#include "text/ShellQuote.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestShellQuote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");

        // Left as they are: nothing in them breaks a line.
        QTest::newRow("plain") << u"songs.hive"_s << u"songs.hive"_s;
        QTest::newRow("path with spaces")
            << u"/tmp/my backup/songs.hive"_s << u"/tmp/my backup/songs.hive"_s;
        QTest::newRow("hebrew") << u"שירים של ערב.json"_s << u"שירים של ערב.json"_s;
        QTest::newRow("quote and backslash alone") << u"it's a\\b"_s << u"it's a\\b"_s;
        QTest::newRow("empty") << QString() << QString();

        // Quoted, every special character escaped.
        QTest::newRow("newline") << u"evil\nname.hive"_s << u"$'evil\\nname.hive'"_s;
        QTest::newRow("trailing newline") << u"songs.hive\n"_s << u"$'songs.hive\\n'"_s;
        QTest::newRow("tab and return") << u"a\tb\rc"_s << u"$'a\\tb\\rc'"_s;
        QTest::newRow("quote beside a newline") << u"it's\n"_s << u"$'it\\'s\\n'"_s;
        QTest::newRow("backslash beside a newline") << u"a\\b\n"_s << u"$'a\\\\b\\n'"_s;
        QTest::newRow("other control") << u"bell\x07"_s << u"$'bell\\x07'"_s;
        QTest::newRow("delete") << u"x\x7f"_s << u"$'x\\x7f'"_s;
        QTest::newRow("next line") << u"a\u0085b"_s << u"$'a\\u0085b'"_s;
        QTest::newRow("line separator") << u"a\u2028b"_s << u"$'a\\u2028b'"_s;
        QTest::newRow("hebrew with newline") << u"שיר\nב"_s << u"$'שיר\\nב'"_s;
    }
    void name()
    {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        QCOMPARE(ShellQuote::name(name), printed);
        QVERIFY(!ShellQuote::name(name).contains(u'\n'));
    }
};

QTEST_GUILESS_MAIN(TestShellQuote)
#include "tst_shell_quote.moc"
