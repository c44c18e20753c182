#include "LyricsOnly.h"

#include "ChordPattern.h"

#include <QList>
#include <QStringList>
#include <QStringView>

QString LyricsOnly::from(const QString &text)
{
    const QStringView view(text);
    QString storage;
    const QList<ChordPattern::Match> matches =
        ChordPattern::findAll(ChordPattern::matchable(view, storage));
    if (matches.isEmpty())
        return text;

    // The text without its chord marks, and for each of its lines whether a
    // chord was taken out of it. A mark that runs over a line break goes
    // whole and joins the two lines, as it joined them on the sheet.
    QString stripped;
    stripped.reserve(text.size());
    QList<bool> hadChord{false};
    qsizetype copied = 0;
    const auto copyUpTo = [&](qsizetype end) {
        for (const QChar c : view.sliced(copied, end - copied)) {
            stripped += c;
            if (c == u'\n')
                hadChord.append(false);
        }
    };
    for (const ChordPattern::Match &match : matches) {
        copyUpTo(match.start);
        hadChord.last() = true;
        copied = match.end;
    }
    copyUpTo(view.size());

    // A line that held chords and nothing else but spaces was a chord line;
    // it goes with its line break, so no gap is left.
    const QStringList lines = stripped.split(u'\n');
    QStringList kept;
    kept.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!(hadChord.at(i) && lines.at(i).trimmed().isEmpty()))
            kept.append(lines.at(i));
    }
    return kept.join(u'\n');
}
