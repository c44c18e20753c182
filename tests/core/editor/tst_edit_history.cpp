#include "editor/EditHistory.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Types `typed` into `text` at `at` one character at a time, as the field
// reports it: the whole text after each key.
QString typeInto(EditHistory &history, QString text, qsizetype at, const QString &typed)
{
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A key gives a whole character, a surrogate pair at once.
        const qsizetype length = typed.at(i).isHighSurrogate() ? 2 : 1;
        const QString before = text;
        text.insert(at, typed.mid(i, length));
        at += length;
        i += length - 1;
        history.record(before, text, EditHistory::Kind::Typing);
    }
    return text;
}

// Takes every step back and lists the texts on the way.
QStringList undoAll(EditHistory &history, QString text)
{
    QStringList states;
    while (const auto restored = history.undo(text)) {
        text = restored->text;
        states.append(text);
    }
    return states;
}

} // namespace

class TestEditHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Typing gathers into words with their spaces; Backspace and Delete
    // gather the same way; a step of its own never joins.
    void typingGathersIntoWords_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("undone");

        QTest::newRow("two words")
            << u"[Am]"_s << u"[Am]שלום עולם"_s << QStringList{u"[Am]שלום "_s, u"[Am]"_s};
        QTest::newRow("leading spaces join the word")
            << u"x"_s << u"x  ab cd\nef"_s << QStringList{u"x  ab cd\n"_s, u"x  ab "_s, u"x"_s};
        QTest::newRow("an emoji is one character")
            << QString() << u"a\U0001F3B8b c"_s << QStringList{u"a\U0001F3B8b "_s, QString()};
    }
    void typingGathersIntoWords()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, undone);
        EditHistory history;
        const QString typed = typeInto(history, start, start.size(), end.mid(start.size()));
        QCOMPARE(typed, end);
        QCOMPARE(undoAll(history, typed), undone);
    }

    void deletingGathersIntoWords()
    {
        EditHistory history;
        QString text = u"ab cd ef"_s;
        // Backspace from the end: "ef", then " cd" ... each a step.
        for (int i = 0; i < 5; ++i) {
            const QString before = text;
            text.chop(1);
            history.record(before, text, EditHistory::Kind::Typing);
        }
        QCOMPARE(text, u"ab "_s);
        // Delete at the start.
        for (int i = 0; i < 2; ++i) {
            const QString before = text;
            text.remove(0, 1);
            history.record(before, text, EditHistory::Kind::Typing);
        }
        QCOMPARE(text, u" "_s);
        QCOMPARE(undoAll(history, text), (QStringList{u"ab "_s, u"ab cd"_s, u"ab cd ef"_s}));
    }

    // A caret moved elsewhere, a chord from the bar or typing after an undo
    // start a new step; redo makes the steps again until something new is
    // recorded.
    void stepsOfTheirOwnAndRedo()
    {
        EditHistory history;
        QString text = typeInto(history, u"שלום"_s, 4, u"ab"_s);
        history.closeTyping();
        text = typeInto(history, text, 6, u"cd"_s);
        const QString before = text;
        text = u"[G]"_s + text;
        history.record(before, text, EditHistory::Kind::Whole);
        text = typeInto(history, text, 3, u"x"_s);
        QCOMPARE(text, u"[G]xשלוםabcd"_s);
        QCOMPARE(undoAll(history, text),
                 (QStringList{u"[G]שלוםabcd"_s, u"שלוםabcd"_s, u"שלוםab"_s, u"שלום"_s}));

        auto redone = history.redo(u"שלום"_s);
        QVERIFY(redone);
        QCOMPARE(redone->text, u"שלוםab"_s);
        QCOMPARE(redone->caret, 6);
        const QString typed = typeInto(history, redone->text, 6, u"!"_s);
        QVERIFY(!history.canRedo());
        const auto undone = history.undo(typed);
        QCOMPARE(undone->text, u"שלוםab"_s);
        QCOMPARE(undone->caret, 6);
    }

    // A transposition takes its key back with its text; a key change alone
    // is a step too.
    void aStepCarriesTheKey()
    {
        EditHistory history;
        history.recordWithKey(u"[Am]"_s, u"[A#m]"_s, std::nullopt, u"A#m"_s);
        history.recordWithKey(u"[A#m]"_s, u"[A#m]"_s, u"A#m"_s, u""_s);
        auto undone = history.undo(u"[A#m]"_s);
        QCOMPARE(undone->text, u"[A#m]"_s);
        QCOMPARE(undone->key, std::optional<EditHistory::KeyEntry>(u"A#m"_s));
        undone = history.undo(undone->text);
        QCOMPARE(undone->text, u"[Am]"_s);
        QCOMPARE(undone->key, std::make_optional(EditHistory::KeyEntry()));
        const auto redone = history.redo(u"[Am]"_s);
        QCOMPARE(redone->key, std::optional<EditHistory::KeyEntry>(u"A#m"_s));
    }

    // A text changed behind the history's back empties it instead of
    // undoing the wrong characters.
    void aStrangeTextEmptiesTheHistory()
    {
        EditHistory history;
        const QString text = typeInto(history, u"abc"_s, 3, u"d"_s);
        QVERIFY(!history.undo(u"xyz"_s));
        QVERIFY(!history.canUndo());
        QVERIFY(!history.undo(text));
    }
};

QTEST_APPLESS_MAIN(TestEditHistory)
#include "tst_edit_history.moc"
