#include "ChordProWriter.h"

#include "ChordProReader.h"

using namespace Qt::StringLiterals;

namespace {

// Which section a header opens: what other programs show as a chorus or a
// bridge is named so; anything else is a verse with its label.
QString sectionFor(const QString &label)
{
    const QString lower = label.toLower();
    for (const QString &word : {u"chorus"_s, u"refrain"_s, u"פזמון"_s}) {
        if (lower.startsWith(word))
            return u"chorus"_s;
    }
    for (const QString &word : {u"bridge"_s, u"גשר"_s}) {
        if (lower.startsWith(word))
            return u"bridge"_s;
    }
    return u"verse"_s;
}

bool isBlankLine(const QString &line)
{
    return line.trimmed().isEmpty();
}

// "## label" read back as a section start gives "## " and the trimmed
// label; any other header is carried verbatim.
std::optional<QString> sectionLabel(const QString &line)
{
    if (!line.startsWith(u"## "_s))
        return std::nullopt;
    const QString label = line.mid(3);
    if (label.isEmpty() || label != label.trimmed())
        return std::nullopt;
    return label;
}

// A value is one line: a line break in a title must not start a line the
// reader would take for a directive of its own.
QString directive(const QString &name, QString value)
{
    value.replace(u'\n', u' ');
    value.replace(u'\r', u' ');
    return u"{"_s + name + u": "_s + value + u"}\n"_s;
}

void writeBody(QString &out, const QString &text)
{
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(u'\n');
    qsizetype first = 0;
    while (first < lines.size() && isBlankLine(lines[first]))
        ++first;
    qsizetype last = lines.size();
    while (last > first && isBlankLine(lines[last - 1]))
        --last;
    QString open;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (const auto label = sectionLabel(line)) {
            if (!open.isEmpty())
                out += u"{end_of_"_s + open + u"}\n"_s;
            open = sectionFor(*label);
            out += directive(u"start_of_"_s + open, *label);
        } else if (const auto fact =
                       i >= first && i < last ? ChordProReader::metadataLine(line) : std::nullopt) {
            out += directive(fact->name, fact->value);
        } else if (i < first || i >= last || !ChordProReader::readsAsItself(line)) {
            out += directive(ChordProReader::kLineDirective.toString(), line);
        } else {
            out += line + u'\n';
        }
    }
    if (!open.isEmpty())
        out += u"{end_of_"_s + open + u"}\n"_s;
}

} // namespace

QString ChordProWriter::write(const QList<std::shared_ptr<const Song>> &songs)
{
    QString out;
    bool firstSong = true;
    for (const auto &song : songs) {
        if (!firstSong)
            out += u"\n{new_song}\n"_s;
        firstSong = false;
        out += directive(u"title"_s, song->title);
        if (!song->artist.isEmpty())
            out += directive(u"artist"_s, song->artist);
        if (!song->originalKey.isEmpty())
            out += directive(u"key"_s, song->originalKey);
        const auto &versions = song->versions.entries();
        const bool plain = versions.size() == 1
                        && versions.first().first == Song::defaultVersionName()
                        && song->versionKeys.value(versions.first().first).isEmpty();
        for (const auto &[name, text] : versions) {
            out += u'\n';
            if (!plain) {
                out += directive(ChordProReader::kVersionDirective.toString(), name);
                if (const QString key = song->versionKeys.value(name); !key.isEmpty())
                    out += directive(u"key"_s, key);
            }
            writeBody(out, text);
        }
    }
    return out;
}

QByteArray ChordProWriter::exportBytes(const QList<std::shared_ptr<const Song>> &songs)
{
    return write(songs).toUtf8();
}
