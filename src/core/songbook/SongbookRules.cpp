/*
 * Decides, per song, which version is printed, how far it is transposed and whether it is set in
 * two columns, and gives the index helpers: the first sung line, Hebrew title order and the letter
 * a text is grouped under. Every function is static and reads only its arguments. Title order goes
 * through one collator per thread, made the first time that thread compares.
 */
#include "SongbookRules.h"

#include "domain/ChordParser.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QCollator &hebrewCollator()
{
    // QCollator is not safe to share between threads while it is being
    // set up; one per thread, made once.
    thread_local const QCollator collator = [] {
        // Numeric mode compares digit runs by value, so a title ending in 2 comes before one
        // ending in 10; case is ignored for Latin titles.
        QCollator c{QLocale(QLocale::Hebrew, QLocale::Israel)};
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

QString SongbookRules::versionToPrint(const Song &song, const SongEntry *entry,
                                      const BookTemplate &bookTemplate)
{
    // The entry's version wins only when the song still has a version of that name; a name the
    // song lacks falls through to the template's choice.
    if (entry && entry->versionName && song.versions.contains(*entry->versionName))
        return *entry->versionName;
    if (!bookTemplate.versionToExport.isEmpty()
        && song.versions.contains(bookTemplate.versionToExport))
        return bookTemplate.versionToExport;
    // With no match, the key of the first stored version pair is used.
    return song.versions.isEmpty() ? QString() : song.versions.entries().first().first;
}

int SongbookRules::transposeSteps(const SongEntry *entry, const BookTemplate &bookTemplate)
{
    // The entry's steps are used only when the entry is given and holds a value; otherwise the
    // template's steps apply.
    const qint64 steps =
        entry && entry->transposeSteps ? *entry->transposeSteps : bookTemplate.exportTransposeSteps;
    // A stored number may be anything; twelve steps are the same chords.
    return int(steps % 12);
}

bool SongbookRules::twoColumns(const SongEntry *entry, const BookTemplate &bookTemplate,
                               int lineCount)
{
    // An entry's stored choice, false included, overrides the template entirely.
    if (entry && entry->twoColumns)
        return *entry->twoColumns;
    if (!bookTemplate.allowTwoColumns)
        return false;
    // With a threshold of 40, a song of 39 lines stays in one column and a song of 40 goes to two.
    return bookTemplate.twoColumnThreshold <= 0 || lineCount >= bookTemplate.twoColumnThreshold;
}

QString SongbookRules::firstLine(const QString &chordText)
{
    for (QStringView line : QStringView(chordText).split(u'\n')) {
        if (line.trimmed().isEmpty() || ChordParser::isHeader(line))
            continue;
        QString sung;
        for (const ChordBlock &block : ChordParser::parseLine(line))
            sung += block.text();
        sung = sung.simplified();
        // A line made only of chords yields no text here, so the search moves on to the next line.
        if (!sung.isEmpty())
            return sung;
    }
    return {};
}

bool SongbookRules::titleLess(const QString &a, const QString &b)
{
    return hebrewCollator().compare(a, b) < 0;
}

QList<std::shared_ptr<const Song>>
SongbookRules::sortedByTitle(QList<std::shared_ptr<const Song>> songs)
{
    std::stable_sort(songs.begin(), songs.end(),
                     [](const auto &a, const auto &b) { return titleLess(a->title, b->title); });
    return songs;
}

QString SongbookRules::indexLetter(const QString &text)
{
    // Leading spaces and punctuation are skipped. A digit or a symbol such as `$` gives "#", and
    // so does a text with nothing else in it, or an empty text.
    for (const QChar c : text) {
        if (c.isSpace() || c.isPunct())
            continue;
        if (!c.isLetter())
            return u"#"_s;
        switch (c.unicode()) {
        case 0x05DA:
            return QString(QChar(0x05DB)); // ך
        case 0x05DD:
            return QString(QChar(0x05DE)); // ם
        case 0x05DF:
            return QString(QChar(0x05E0)); // ן
        case 0x05E3:
            return QString(QChar(0x05E4)); // ף
        case 0x05E5:
            return QString(QChar(0x05E6)); // ץ
        default:
            // Any other letter is grouped in upper case, so "abc" comes under "A".
            return QString(c).toUpper();
        }
    }
    return u"#"_s;
}
