/*
 * Reads ChordPro text into songs. read first splits the text into blocks at new_song directives
 * and checks each block for Hebrew. It then feeds the block's lines in order to a SongDraft. The
 * draft sorts directives into title, artist, keys, section headings, named versions and "Label:
 * value" metadata lines, and keeps every other line as text. build assigns unique version names,
 * trims blank edges and picks a title. The public static helpers parse and classify single lines,
 * and the draft uses them as well.
 */
#include "ChordProReader.h"

#include "ChordsOverLyricsReader.h"
#include "data/records/RecordId.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The role a directive plays in SongDraft::apply. Other also covers metadata directives, which
// apply turns into labelled lines.
enum class Kind {
    Title,
    Artist,
    Key,
    NewSong,
    SectionStart,
    SectionEnd,
    ChorusRecall,
    Comment,
    Version,
    Other, // kept in the text as written
};

// A section's default heading in the two languages defaultLabel chooses between.
struct SectionName
{
    QString english;
    QString hebrew;
};

// The directives that carry the song's structure or fields, by name. The
// long and short names ChordPro gives each.
Kind kindOf(const QString &name)
{
    static const QHash<QString, Kind> kinds = {
        {u"title"_s, Kind::Title},
        {u"t"_s, Kind::Title},
        {u"artist"_s, Kind::Artist},
        {u"key"_s, Kind::Key},
        {u"new_song"_s, Kind::NewSong},
        {u"ns"_s, Kind::NewSong},
        {u"chorus"_s, Kind::ChorusRecall},
        {u"comment"_s, Kind::Comment},
        {u"c"_s, Kind::Comment},
        {u"comment_italic"_s, Kind::Comment},
        {u"ci"_s, Kind::Comment},
        {u"comment_box"_s, Kind::Comment},
        {u"cb"_s, Kind::Comment},
        {u"guitar_comment"_s, Kind::Comment},
        {u"gc"_s, Kind::Comment},
        {u"highlight"_s, Kind::Comment},
        {u"soc"_s, Kind::SectionStart},
        {u"sov"_s, Kind::SectionStart},
        {u"sob"_s, Kind::SectionStart},
        {u"sot"_s, Kind::SectionStart},
        {u"sog"_s, Kind::SectionStart},
        {u"eoc"_s, Kind::SectionEnd},
        {u"eov"_s, Kind::SectionEnd},
        {u"eob"_s, Kind::SectionEnd},
        {u"eot"_s, Kind::SectionEnd},
        {u"eog"_s, Kind::SectionEnd},
        {ChordProReader::kVersionDirective.toString(), Kind::Version},
    };
    if (const auto found = kinds.constFind(name); found != kinds.cend())
        return *found;
    // Any start_of_X with a non-empty X is a section start, for example start_of_pre_chorus;
    // "start_of_" alone, at 9 characters, is not.
    if (name.startsWith(u"start_of_"_s) && name.size() > 9)
        return Kind::SectionStart;
    if (name.startsWith(u"end_of_"_s) && name.size() > 7)
        return Kind::SectionEnd;
    return Kind::Other;
}

// "chorus" for soc and start_of_chorus, "pre_chorus" for start_of_pre_chorus.
QString sectionOf(const QString &name)
{
    static const QHash<QString, QString> shortNames = {
        {u"soc"_s, u"chorus"_s}, {u"sov"_s, u"verse"_s}, {u"sob"_s, u"bridge"_s},
        {u"sot"_s, u"tab"_s},    {u"sog"_s, u"grid"_s},
    };
    if (const auto found = shortNames.constFind(name); found != shortNames.cend())
        return *found;
    // For long names this is the part after "_of_": "start_of_tab" gives "tab". Only section-start
    // names reach this point.
    return name.mid(name.indexOf(u"_of_"_s) + 4);
}

QString defaultLabel(const QString &section, bool hebrew)
{
    static const QHash<QString, SectionName> names = {
        {u"chorus"_s, {u"Chorus"_s, u"פזמון"_s}}, {u"verse"_s, {u"Verse"_s, u"בית"_s}},
        {u"bridge"_s, {u"Bridge"_s, u"גשר"_s}},   {u"tab"_s, {u"Tab"_s, u"טאב"_s}},
        {u"grid"_s, {u"Grid"_s, u"גריד"_s}},
    };
    if (const auto found = names.constFind(section); found != names.cend())
        return hebrew ? found->hebrew : found->english;
    // An unknown section is labelled from its name, so "pre_chorus" becomes "Pre chorus".
    QString label = section;
    label.replace(u'_', u' ');
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return label;
}

// A section's label: `label="Verse 1"` in the newer form, the whole value
// in the older.
QString sectionLabelOf(const QString &value)
{
    // Only a value that is exactly one label attribute counts. label="A" x="B" fails the match and
    // is kept whole as the label.
    static const QRegularExpression attribute(uR"re(^label\s*=\s*"([^"]*)"$)re"_s);
    const auto match = attribute.match(value);
    return match.hasMatch() ? match.captured(1).trimmed() : value;
}

// A lowercase root names a minor key in the German way ({key: a} is A
// minor); the program spells it "Am".
QString keyOf(const QString &value)
{
    // Matches a lowercase root with an optional accidental, written as a symbol or as a German
    // suffix. "f#" gives "F#m" and "bes" gives "Besm"; "A" and "am" are left as written.
    static const QRegularExpression lowerRoot(u"^([a-h])(#|b|is|es)?$"_s);
    const auto match = lowerRoot.match(value);
    if (!match.hasMatch())
        return value;
    return match.captured(1).toUpper() + match.captured(2) + u'm';
}

bool hasHebrew(QStringView text)
{
    for (const QChar c : text) {
        // The Unicode Hebrew block. One such character makes the song's default section labels
        // Hebrew.
        if (c.unicode() >= 0x0590 && c.unicode() <= 0x05FF)
            return true;
    }
    return false;
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

QString withoutChords(QStringView line)
{
    // Removes every bracketed chord and collapses the whitespace: "[G]Hello  [C]world" gives
    // "Hello world".
    static const QRegularExpression chord(u"\\[[^\\]]*\\]"_s);
    return line.toString().remove(chord).simplified();
}

bool hasChord(QStringView line)
{
    // Unlike withoutChords, brackets that are empty or start with "*" do not count, so "[]" and
    // "[*Riff]" are not chords.
    static const QRegularExpression chord(u"\\[[^\\]*][^\\]]*\\]"_s);
    return chord.match(line).hasMatch();
}

struct BodyLine
{
    QString text;
    bool verbatim = false; // given through the line directive: never trimmed away
    bool metadata = false; // "Capo: 2": not a lyric, so never the title
};

// The lines gathered for one version between version directives, with the key its own key
// directive gave it.
struct VersionDraft
{
    QString name; // "" for the song's one unnamed version
    QString key;
    QList<BodyLine> lines;

    bool hasContent() const
    {
        // A verbatim line counts as content even when it is blank.
        return std::any_of(lines.cbegin(), lines.cend(),
                           [](const BodyLine &l) { return l.verbatim || !isBlank(l.text); });
    }

    QString text() const
    {
        // Blank lines are dropped from both ends, but a verbatim line stops the trimming, so a
        // blank given through the line directive survives.
        qsizetype first = 0;
        qsizetype last = lines.size();
        while (first < last && !lines[first].verbatim && isBlank(lines[first].text))
            ++first;
        while (last > first && !lines[last - 1].verbatim && isBlank(lines[last - 1].text))
            --last;
        QStringList kept;
        kept.reserve(last - first);
        for (qsizetype i = first; i < last; ++i)
            kept.append(lines[i].text);
        return kept.join(u'\n');
    }
};

// Gathers one block's lines in order; take must have seen every line before isEmpty or build is
// called. m_versions is never empty and ends with the version now receiving lines.
class SongDraft
{
public:
    explicit SongDraft(bool hebrew)
        : m_hebrew(hebrew)
    {
        m_versions.append(VersionDraft());
    }

    void take(QStringView line)
    {
        // Lines starting with "#" are ChordPro comments and are dropped.
        if (line.startsWith(u'#'))
            return;
        if (line.startsWith(u'{') && line.endsWith(u'}')) {
            const QStringView prefix = ChordProReader::kLineDirective;
            const QStringView inner = line.sliced(1, line.size() - 2);
            // The exact "{prefix: text}" form keeps its text verbatim, spaces included. It is
            // checked before parseDirective, which would trim the value.
            if (inner.startsWith(prefix) && inner.sliced(prefix.size()).startsWith(u": ")) {
                current().lines.append({inner.sliced(prefix.size() + 2).toString(), true});
                return;
            }
        }
        const auto directive = ChordProReader::parseDirective(line);
        if (!directive) {
            // A line that is not a directive becomes a "## " heading when ChordsOverLyricsReader
            // finds a bracketed section label in it; otherwise it is text.
            if (const auto label = ChordsOverLyricsReader::bracketedSectionLabel(line))
                header(*label);
            else
                current().lines.append({line.toString(), false});
            return;
        }
        // A directive that apply refuses is kept as the original line.
        if (!apply(ChordProReader::resolved(*directive)))
            current().lines.append({line.toString(), false});
    }

    bool isEmpty() const
    {
        return m_title.isEmpty() && m_artist.isEmpty() && m_key.isEmpty()
            && std::none_of(m_versions.cbegin(), m_versions.cend(),
                            [](const VersionDraft &v) { return v.hasContent(); });
    }

    Song build(const QString &fileName) const
    {
        OrderedStringMap versions;
        OrderedStringMap versionKeys;
        for (const VersionDraft &draft : m_versions) {
            // The unnamed part before the first named version is a version
            // only when it holds something.
            if (draft.name.isEmpty() && !draft.hasContent() && m_versions.size() > 1)
                continue;
            // Names are made unique with a counter starting at 2: two versions named "Live" become
            // "Live" and "Live 2". The unnamed version takes Song::defaultVersionName().
            QString name = draft.name.isEmpty() ? Song::defaultVersionName() : draft.name;
            for (int n = 2; versions.contains(name); ++n)
                name = (draft.name.isEmpty() ? Song::defaultVersionName() : draft.name) + u' '
                     + QString::number(n);
            versions.insert(name, draft.text());
            // Only a version that had its own key directive gets an entry.
            if (!draft.key.isEmpty())
                versionKeys.insert(name, draft.key);
        }
        return Song(RecordId::generate(), {
                                              .title = titleOr(fileName),
                                              .artist = m_artist,
                                              .versions = versions,
                                              .originalKey = m_key,
                                              .versionKeys = versionKeys,
                                          });
    }

private:
    VersionDraft &current() { return m_versions.last(); }

    // Section headings live in the text as "## " lines.
    void header(const QString &label) { current().lines.append({u"## "_s + label, false}); }

    // False when the directive is to stay in the text as written.
    bool apply(const ChordProReader::Directive &directive)
    {
        switch (kindOf(directive.name)) {
        case Kind::Title:
            // Only the first title is used; any later one stays in the text.
            if (!m_title.isEmpty())
                return false;
            m_title = directive.value;
            return true;
        case Kind::Artist:
            // Several non-empty artist directives are joined with ", ".
            if (!directive.value.isEmpty())
                m_artist =
                    m_artist.isEmpty() ? directive.value : m_artist + u", "_s + directive.value;
            return true;
        case Kind::Key:
            if (directive.value.isEmpty())
                return true;
            // Inside a named version, its first key is that version's key. Before any named
            // version, the first key is the song's original key. Any further key directive stays
            // in the text.
            if (!current().name.isEmpty() && current().key.isEmpty()) {
                current().key = keyOf(directive.value);
                return true;
            }
            if (m_key.isEmpty() && current().name.isEmpty()) {
                m_key = keyOf(directive.value);
                return true;
            }
            return false; // a change of key in mid-song: the player should see it
        case Kind::SectionStart: {
            const QString section = sectionOf(directive.name);
            QString label = sectionLabelOf(directive.value);
            if (label.isEmpty())
                label = defaultLabel(section, m_hebrew);
            // Remembering the chorus label lets a later bare {chorus} repeat it: after {soc:
            // Refrain}, a bare {chorus} is headed "Refrain".
            if (section == u"chorus"_s)
                m_chorusLabel = label;
            header(label);
            return true;
        }
        case Kind::SectionEnd:
            // A section end leaves no mark; the next heading or the end of the song closes the
            // section.
            return true;
        case Kind::ChorusRecall: {
            QString label = sectionLabelOf(directive.value);
            if (label.isEmpty())
                label =
                    m_chorusLabel.isEmpty() ? defaultLabel(u"chorus"_s, m_hebrew) : m_chorusLabel;
            header(label);
            return true;
        }
        case Kind::Comment:
            if (!directive.value.isEmpty())
                header(directive.value);
            return true;
        case Kind::Version:
            // A version directive without a name stays as text.
            if (directive.value.isEmpty())
                return false;
            // An unnamed first version with nothing in it is dropped, so the song starts with the
            // named one. If it has content, it stays and build keeps it.
            if (m_versions.size() == 1 && m_versions.first().name.isEmpty()
                && !m_versions.first().hasContent())
                m_versions.clear();
            m_versions.append(VersionDraft{directive.value, {}, {}});
            return true;
        case Kind::Other:
            // A known fact such as capo becomes a "Capo: 2" metadata line. Unknown or empty ones
            // fall through and stay as written.
            if (const QString label = ChordProReader::metadataLabel(directive.name);
                !label.isEmpty() && !directive.value.isEmpty()) {
                current().lines.append({label + u": "_s + directive.value, false, true});
                return true;
            }
            break;
        case Kind::NewSong: // split off before a song is drafted
            break;
        }
        return false;
    }

    // A song that names no title is known by a heading line standing alone
    // above its chords, else by its file's name, as a plain sheet is: its
    // first lyric is a line of the song, and songs named by their first
    // lines ("And I love her") cannot be told apart. Only a text that came
    // from no file falls back to that first lyric. The line a title is taken
    // from stays in the text.
    QString titleOr(const QString &fileName) const
    {
        if (!m_title.isEmpty())
            return m_title;
        if (const QString heading = headingLine(); !heading.isEmpty())
            return heading;
        // completeBaseName drops only the last suffix, so "song.v2.cho" gives "song.v2".
        if (const QString base = QFileInfo(fileName).completeBaseName(); !base.isEmpty())
            return base;
        for (const VersionDraft &version : m_versions) {
            for (const BodyLine &line : version.lines) {
                // Headings, metadata and directive lines are skipped. The first line that still
                // has words once its chords are removed becomes the title.
                if (line.metadata || line.text.startsWith(u"##"_s)
                    || ChordProReader::parseDirective(line.text))
                    continue;
                const QString lyric = withoutChords(line.text);
                if (!lyric.isEmpty())
                    return lyric;
            }
        }
        // A fixed title, used when no line has words.
        return u"שיר ללא שם"_s;
    }

    // The first line of the song when it is a heading: short, without
    // chords, a blank line or a section after it, and chords further down.
    QString headingLine() const
    {
        constexpr qsizetype kLongestTitle = 80;
        const VersionDraft &first = m_versions.first();
        qsizetype at = 0;
        // The candidate is the first non-blank line, counting verbatim lines as content, and there
        // must be a line after it.
        while (at < first.lines.size() && !first.lines[at].verbatim
               && isBlank(first.lines[at].text))
            ++at;
        if (at + 1 >= first.lines.size())
            return {};
        const BodyLine &line = first.lines[at];
        const BodyLine &next = first.lines[at + 1];
        const QString text = line.text.trimmed();
        // The candidate must be at most 80 characters of plain text with no chords: withoutChords
        // must leave it unchanged apart from spacing.
        if (line.verbatim || line.metadata || text.startsWith(u"##"_s)
            || ChordProReader::parseDirective(text) || text.size() > kLongestTitle
            || withoutChords(text) != text.simplified())
            return {};
        // The next line must be blank or a section heading, so a lyric followed directly by
        // another line is not taken as the title.
        if (!isBlank(next.text) && !next.text.startsWith(u"## "_s))
            return {};
        // No heading is taken unless some line of some version holds a chord.
        const bool chordsBelow =
            std::any_of(m_versions.cbegin(), m_versions.cend(), [](const VersionDraft &version) {
                return std::any_of(version.lines.cbegin(), version.lines.cend(),
                                   [](const BodyLine &l) { return hasChord(l.text); });
            });
        return chordsBelow ? text.simplified() : QString();
    }

    bool m_hebrew;
    QString m_title;
    QString m_artist;
    QString m_key;
    QString m_chorusLabel;
    QList<VersionDraft> m_versions;
};

} // namespace

namespace {

// Pairs a directive name with the label its value is shown under.
struct MetadataName
{
    QString directive;
    QString label;
};

// The song's facts ChordPro names and a song has no field for. They are
// read as "Label: value" lines, which a player reads at a glance and the
// writer turns back into the directive.
const QList<MetadataName> &metadataNames()
{
    static const QList<MetadataName> names = {
        {u"subtitle"_s, u"Subtitle"_s}, {u"capo"_s, u"Capo"_s},
        {u"tempo"_s, u"Tempo"_s},       {u"time"_s, u"Time"_s},
        {u"composer"_s, u"Composer"_s}, {u"lyricist"_s, u"Lyricist"_s},
        {u"arranger"_s, u"Arranger"_s}, {u"album"_s, u"Album"_s},
        {u"year"_s, u"Year"_s},         {u"copyright"_s, u"Copyright"_s},
        {u"duration"_s, u"Duration"_s},
    };
    return names;
}

} // namespace

QString ChordProReader::metadataLabel(const QString &name)
{
    const QString directive = name == u"st"_s ? u"subtitle"_s : name;
    for (const MetadataName &entry : metadataNames()) {
        if (entry.directive == directive)
            return entry.label;
    }
    return {};
}

std::optional<ChordProReader::Directive> ChordProReader::metadataLine(const QString &line)
{
    // Reverses the labelled form: "Capo: 2" gives {capo, 2}. The label must match exactly and the
    // value must be one trimmed line with no line breaks; otherwise there is no directive.
    const qsizetype colon = line.indexOf(u": "_s);
    if (colon <= 0)
        return std::nullopt;
    const QString label = line.left(colon);
    const QString value = line.mid(colon + 2);
    if (value.isEmpty() || value != value.trimmed() || value.contains(u'\n'))
        return std::nullopt;
    for (const MetadataName &entry : metadataNames()) {
        if (entry.label == label)
            return Directive{entry.directive, value};
    }
    return std::nullopt;
}

// {meta: artist Someone} is {artist: Someone} in the newer form; so for the
// facts shown as labelled lines.
ChordProReader::Directive ChordProReader::resolved(const Directive &directive)
{
    if (directive.name != u"meta"_s)
        return directive;
    // The value's first word, lowercased, names the directive, so {meta: Artist Someone} gives
    // {artist, Someone} and a lone word gives an empty value. Only names with a role or a metadata
    // label are rewritten; the others stay as meta.
    const qsizetype space = directive.value.indexOf(u' ');
    const QString name = directive.value.left(space).toLower();
    const Kind kind = kindOf(name);
    if (kind != Kind::Title && kind != Kind::Artist && kind != Kind::Key
        && metadataLabel(name).isEmpty())
        return directive;
    return {name, space < 0 ? QString() : directive.value.mid(space + 1).trimmed()};
}

namespace {

bool isNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-';
}

} // namespace

std::optional<ChordProReader::Directive> ChordProReader::parseDirective(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    // At least one name character must sit between the braces, so "{x}" is the shortest directive.
    if (trimmed.size() < 3 || !trimmed.startsWith(u'{') || !trimmed.endsWith(u'}'))
        return std::nullopt;
    const QStringView inner = trimmed.sliced(1, trimmed.size() - 2);
    if (!isNameStart(inner.front()))
        return std::nullopt;
    // The name runs over letters, digits, "_" and "-", and must be followed by ":", whitespace or
    // the end. "{title: A}" gives {title, A}; "{G7/B}" is rejected at the slash.
    qsizetype end = 1;
    while (end < inner.size() && isNameChar(inner[end]))
        ++end;
    QStringView rest = inner.sliced(end);
    if (!rest.isEmpty()) {
        if (rest.front() == u':')
            rest = rest.sliced(1);
        else if (!rest.front().isSpace())
            return std::nullopt; // "{G7/B...}" and the like are text
    }
    return Directive{inner.first(end).toString().toLower(), rest.trimmed().toString()};
}

// Whether a line stays in the text as written when read. That excludes "#" comments, section
// labels, the line directive, directives with a role, and metadata directives that carry a value.
bool ChordProReader::readsAsItself(QStringView line)
{
    if (line.startsWith(u'#'))
        return false;
    const auto directive = parseDirective(line);
    if (!directive)
        return !ChordsOverLyricsReader::bracketedSectionLabel(line);
    const Directive plain = resolved(*directive);
    return directive->name != kLineDirective && kindOf(plain.name) == Kind::Other
        && (plain.value.isEmpty() || metadataLabel(plain.name).isEmpty());
}

bool ChordProReader::hasKnownDirective(const QString &text)
{
    // One directive with a role or a listed metadata name is enough; an unknown one such as {x} is
    // not.
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.startsWith(u'{'))
            continue;
        const auto directive = parseDirective(trimmed);
        if (!directive)
            continue;
        if (kindOf(directive->name) != Kind::Other)
            return true;
        static const QStringList metadata = {
            u"subtitle"_s, u"st"_s,    u"capo"_s, u"tempo"_s,     u"time"_s, u"composer"_s,
            u"lyricist"_s, u"album"_s, u"year"_s, u"copyright"_s, u"meta"_s, u"duration"_s,
        };
        if (metadata.contains(directive->name))
            return true;
    }
    return false;
}

QList<Song> ChordProReader::read(const QString &text, const QString &fileName)
{
    // Cut at new_song first: whether a song is Hebrew, which names its
    // sections, is known only from the whole of it.
    QList<QList<QStringView>> blocks(1);
    // Each line is a view into `text`, which must outlive the blocks. The new_song line itself is
    // dropped.
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        if (const auto directive = parseDirective(line);
            directive && kindOf(directive->name) == Kind::NewSong) {
            blocks.append(QList<QStringView>());
            continue;
        }
        blocks.last().append(line);
    }
    QList<Song> songs;
    for (const auto &block : blocks) {
        // Any Hebrew character in a block switches that song's default section labels to Hebrew.
        bool hebrew = false;
        for (const QStringView line : block) {
            if (hasHebrew(line)) {
                hebrew = true;
                break;
            }
        }
        SongDraft draft(hebrew);
        for (const QStringView line : block)
            draft.take(line);
        // A block with only blank lines, such as the one before a leading new_song, gives no song.
        if (!draft.isEmpty())
            songs.append(draft.build(fileName));
    }
    return songs;
}
