#include "ChordsOverLyricsReader.h"

#include "SheetChordLine.h"
#include "data/records/RecordId.h"
#include "text/BidiText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Token = SheetChordLine::Token;

constexpr qsizetype kTabWidth = 8;
// A line at the top longer than this is lyrics or notes, not a title.
constexpr qsizetype kLongestTitle = 80;

bool takesNoColumn(QChar c)
{
    return c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing
        || c.category() == QChar::Mark_Enclosing;
}

QString expandTabs(const QString &line)
{
    if (!line.contains(u'\t'))
        return line;
    QString out;
    out.reserve(line.size() + kTabWidth);
    qsizetype column = 0;
    for (const QChar c : line) {
        if (c == u'\t') {
            const qsizetype spaces = kTabWidth - column % kTabWidth;
            out.append(QString(spaces, u' '));
            column += spaces;
        } else {
            out.append(c);
            if (!takesNoColumn(c))
                ++column;
        }
    }
    return out;
}

QString trimmedEnd(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

// The sheet's lines, whatever ended them, tabs expanded, trailing spaces
// gone (they never carry a column that matters).
QStringList sheetLines(const QString &text)
{
    QString normal = text;
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
    normal.replace(u"\r\n"_s, u"\n"_s);
    normal.replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    for (QString &line : lines)
        line = trimmedEnd(expandTabs(line));
    return lines;
}

bool isRightToLeft(QStringView text)
{
    return BidiText::directionOf(text, Qt::LeftToRight) == Qt::RightToLeft;
}

// ---------------------------------------------------------------- metadata

enum class Role { Title, Artist, Key, Other };

std::optional<Role> roleOf(const QString &rawName)
{
    const QString name = rawName.simplified().toLower();
    static const QStringList titles{u"title"_s, u"song"_s, u"שם השיר"_s, u"שיר"_s};
    static const QStringList artists{u"artist"_s,       u"by"_s,   u"author"_s, u"performer"_s,
                                     u"performed by"_s, u"band"_s, u"singer"_s, u"ביצוע"_s,
                                     u"מבצע"_s,         u"זמר"_s};
    static const QStringList keys{u"key"_s, u"סולם"_s};
    static const QStringList others{
        u"capo"_s,           u"tuning"_s,     u"tempo"_s,     u"bpm"_s,   u"time"_s,
        u"time signature"_s, u"difficulty"_s, u"strumming"_s, u"strum"_s, u"composer"_s,
        u"music"_s,          u"lyrics"_s,     u"lyricist"_s,  u"words"_s, u"words and music"_s,
        u"album"_s,          u"year"_s,       u"copyright"_s, u"notes"_s, u"note"_s,
        u"rhythm"_s,         u"source"_s,     u"קאפו"_s,      u"מילים"_s, u"לחן"_s,
        u"מילים ולחן"_s,     u"עיבוד"_s,      u"קצב"_s};
    if (titles.contains(name))
        return Role::Title;
    if (artists.contains(name))
        return Role::Artist;
    if (keys.contains(name))
        return Role::Key;
    if (others.contains(name))
        return Role::Other;
    return std::nullopt;
}

struct MetaField
{
    QString written; // the field as it stands, trimmed
    std::optional<Role> role;
    QString value;
};

// "Name: value", or several joined by "|" when the first names a field a
// sheet carries ("Tuning: G C E A | Key: Am | Capo: No capo").
std::optional<QList<MetaField>> metadataOf(const QString &line)
{
    static const QRegularExpression field(uR"(^\s*([^\s:|][^:|]{0,24}?)\s*:\s*(.*?)\s*$)"_s);
    QList<MetaField> fields;
    for (const QString &part : line.split(u'|')) {
        const QRegularExpressionMatch match = field.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        fields.append({part.trimmed(), roleOf(match.captured(1)), match.captured(2)});
    }
    if (fields.isEmpty() || !fields.first().role)
        return std::nullopt;
    return fields;
}

// "Am", "A minor", "F# major", "Fis", "Hm" as the key name the program uses,
// nothing when the value names no key.
std::optional<QString> keyName(const QString &value)
{
    static const QRegularExpression key(
        uR"(^([A-Ha-h])(is|es|s|#|♯|b|♭)?\s*(m|mi|min|minor|moll|-)?\s*(maj|major|dur)?$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = key.match(value.trimmed());
    if (!match.hasMatch() || (!match.captured(3).isEmpty() && !match.captured(4).isEmpty()))
        return std::nullopt;
    QString root = match.captured(1).toUpper();
    if (root == u"H")
        root = u"B"_s;
    const QString accidental = match.captured(2).toLower();
    if (accidental == u"#" || accidental == u"♯" || accidental == u"is")
        root += u'#';
    else if (!accidental.isEmpty())
        root += u'b';
    if (!match.captured(3).isEmpty())
        root += u'm';
    return root;
}

// ---------------------------------------------------------------- labels

struct Label
{
    QString title;         // the header's text
    QString rest;          // what follows the label on its line
    qsizetype restAt;      // where that starts in the line
    bool needsColumnsKept; // a label glued to lyrics: chords above count it
};

const QRegularExpression &labelPattern()
{
    // Section words musicians write, in the languages the program meets.
    // Words of one letter ("R") only count with a number or a colon.
    static const QRegularExpression pattern(
        uR"(^\s*(?:(?<word>(?:pre[- ]?chorus|post[- ]?chorus|verse|chorus|refrain|bridge|intro|outro|interlude|instrumental|solo|coda|tag|ending|hook|break|riff|vamp|middle ?8|strophe|couplet|refr[eé]n|ref|sloka|zwrotka|refren|strofa|ritornello|rit|куплет|припев|проигрыш|вступление|פזמון|בית|מעבר|פתיחה|סיום|גשר|סולו|קודה|R))(?:[ ]*(?<num>[0-9]{1,2}|(?-i:[IVX]{1,4})))?\.?(?:[ ]*(?<rep>\(?[x×][0-9]{1,2}\)?|\(?[0-9]{1,2}[x×]\)?))?[ ]*(?<colon>:)?|(?<number>[0-9]{1,2})[.)])[ ]*)"_s,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

std::optional<Label> labelOf(const QString &line)
{
    static const QRegularExpression bracketed(uR"(^\s*\[([^\[\]]+)\]$)"_s);
    if (const QRegularExpressionMatch match = bracketed.match(line); match.hasMatch()) {
        const QString inside = match.captured(1).trimmed();
        if (inside.isEmpty() || SheetChordLine::isChordName(inside))
            return std::nullopt;
        return Label{inside, {}, line.size(), false};
    }
    const QRegularExpressionMatch match = labelPattern().match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const qsizetype restAt = match.capturedEnd(0);
    const QString rest = line.mid(restAt);
    if (!match.captured(u"number").isEmpty()) {
        const QString title = match.captured(u"number") + u'.';
        return Label{title, rest, restAt, !rest.isEmpty()};
    }
    const bool colon = !match.captured(u"colon").isEmpty();
    const QString word = match.captured(u"word");
    const QString num = match.captured(u"num");
    if (word.size() == 1 && !colon && num.isEmpty())
        return std::nullopt;
    // A label word leading ordinary words without a colon is a lyric
    // ("Chorus girls were dancing").
    if (!colon && !rest.isEmpty() && !SheetChordLine::read(rest))
        return std::nullopt;
    // The label must end where a word ends: "Tagline" is not "Tag".
    if (!colon && !rest.isEmpty() && !line.at(restAt - 1).isSpace())
        return std::nullopt;
    if (colon && !rest.isEmpty() && rest.front().isLetterOrNumber()
        && !line.at(restAt - 1).isSpace() && !SheetChordLine::read(rest))
        return std::nullopt;
    QString title = word;
    if (!num.isEmpty())
        title += u' ' + num;
    if (const QString rep = match.captured(u"rep"); !rep.isEmpty())
        title += u' ' + rep;
    return Label{title, rest, restAt, !rest.isEmpty() && !SheetChordLine::read(rest)};
}

// ---------------------------------------------------------------- lines

struct SheetLine
{
    enum class Kind { Blank, Chords, Label, Metadata, Tablature, Text };

    QString text;
    Kind kind = Kind::Text;
    QList<Token> chords;        // Chords, or the chords after a Label
    std::optional<Label> label; // Label, or the label leading a Text line
    QList<MetaField> fields;    // Metadata
};

SheetLine classify(const QString &text)
{
    SheetLine line{text, SheetLine::Kind::Text, {}, {}, {}};
    if (text.trimmed().isEmpty()) {
        line.kind = SheetLine::Kind::Blank;
        return line;
    }
    // A string of a tab block ("E|--0--2--|"): kept as written, never a
    // lyric to put chords into.
    static const QRegularExpression tabString(
        uR"(^\s*[A-Ga-g][#b]?\s*\|[-0-9a-z|/\\~().^*\s]*-{3}[-0-9a-z|/\\~().^*\s]*$)"_s);
    if (tabString.match(text).hasMatch()) {
        line.kind = SheetLine::Kind::Tablature;
        return line;
    }
    if (auto fields = metadataOf(text)) {
        line.kind = SheetLine::Kind::Metadata;
        line.fields = *fields;
        return line;
    }
    if (auto label = labelOf(text)) {
        if (label->needsColumnsKept) {
            line.label = label;
            return line; // lyrics after a label, placed as one line
        }
        line.kind = SheetLine::Kind::Label;
        if (auto chords = SheetChordLine::read(label->rest))
            line.chords = *chords;
        line.label = label;
        return line;
    }
    if (auto chords = SheetChordLine::read(text)) {
        line.kind = SheetLine::Kind::Chords;
        line.chords = *chords;
    }
    return line;
}

// A chord line of words that could be lyrics ("A", "Am") is decided by its
// neighbours: right under a chord line it is that line's lyric; otherwise it
// is chords when a lyric or more chords follow it or a label heads it.
void settleLyricLookalikes(QList<SheetLine> &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SheetLine &line = lines[i];
        if (line.kind != SheetLine::Kind::Chords || !SheetChordLine::couldBeLyrics(line.chords))
            continue;
        const SheetLine::Kind before = i > 0 ? lines.at(i - 1).kind : SheetLine::Kind::Blank;
        const SheetLine::Kind after =
            i + 1 < lines.size() ? lines.at(i + 1).kind : SheetLine::Kind::Blank;
        const bool chords =
            before != SheetLine::Kind::Chords
            && (after == SheetLine::Kind::Text || after == SheetLine::Kind::Chords
                || after == SheetLine::Kind::Tablature || before == SheetLine::Kind::Label);
        if (!chords) {
            line.kind = SheetLine::Kind::Text;
            line.chords.clear();
        }
    }
}

QList<SheetLine> classifyAll(const QString &text)
{
    QList<SheetLine> lines;
    const QStringList raw = sheetLines(text);
    lines.reserve(raw.size());
    for (const QString &line : raw)
        lines.append(classify(line));
    settleLyricLookalikes(lines);
    return lines;
}

// ---------------------------------------------------------------- placement

QString mark(const Token &token)
{
    return u'[' + token.text + u']';
}

// For each character of a chord line, the column it is shown in counted
// from the right margin when the line is laid out right to left: its Latin
// names and the spaces between them stay one left-to-right run, what lies
// outside that run reads from the right.
struct RightToLeftColumns
{
    qsizetype runStart = 0;
    qsizetype runEnd = 0;

    explicit RightToLeftColumns(const QList<Token> &tokens)
    {
        bool found = false;
        for (const Token &token : tokens) {
            bool strong = false;
            for (const QChar c : token.text) {
                const QChar::Direction d = c.direction();
                strong = strong || d == QChar::DirL || d == QChar::DirEN;
            }
            if (!strong)
                continue;
            if (!found)
                runStart = token.column;
            runEnd = token.column + token.width;
            found = true;
        }
    }

    qsizetype of(qsizetype column) const
    {
        if (column >= runStart && column < runEnd)
            return runStart + runEnd - 1 - column;
        return column;
    }

    // A chord's right edge: where a right-to-left reader meets it first.
    qsizetype startOf(const Token &token) const
    {
        qsizetype first = of(token.column);
        for (qsizetype c = token.column; c < token.column + token.width; ++c)
            first = std::min(first, of(c));
        return first;
    }
};

// The chords in the order they are played: left to right, or from the right
// margin in a right-to-left sheet.
QList<Token> inPlayingOrder(QList<Token> tokens, bool rightToLeft)
{
    if (rightToLeft) {
        const RightToLeftColumns columns(tokens);
        std::stable_sort(tokens.begin(), tokens.end(), [&](const Token &a, const Token &b) {
            return columns.startOf(a) < columns.startOf(b);
        });
    }
    return tokens;
}

QString chordsAlone(const QList<Token> &tokens, bool rightToLeft)
{
    QStringList parts;
    for (const Token &token : inPlayingOrder(tokens, rightToLeft))
        parts.append(token.kind == SheetChordLine::Kind::Remark ? token.text : mark(token));
    return parts.join(u' ');
}

// The lyric with each chord put before the character in the chord's column.
// The lyric starts at `from` (after a label glued to it); a chord over the
// label goes to the lyric's start.
QString placeChords(const QString &line, qsizetype from, const QList<Token> &tokens)
{
    // After a label the lyric starts at its first letter; a lyric of its
    // own keeps its indentation.
    while (from > 0 && from < line.size() && line.at(from).isSpace())
        ++from;
    const QString lyric = line.mid(from);
    const bool rightToLeft = isRightToLeft(lyric);

    // The index in `line` where each column starts.
    QList<qsizetype> columnStart;
    columnStart.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!takesNoColumn(line.at(i)))
            columnStart.append(i);
    }

    struct Placed
    {
        qsizetype at; // index in `line`, or -1 past its end
        qsizetype order;
        QString text;
    };
    QList<Placed> placed;
    const RightToLeftColumns mirrored(tokens);
    for (const Token &token : tokens) {
        const qsizetype column = rightToLeft ? mirrored.startOf(token) : token.column;
        qsizetype at = column < columnStart.size() ? columnStart.at(column) : -1;
        if (at >= 0 && at < from)
            at = from;
        placed.append({at, column, mark(token)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        const qsizetype ka = a.at < 0 ? std::numeric_limits<qsizetype>::max() : a.at;
        const qsizetype kb = b.at < 0 ? std::numeric_limits<qsizetype>::max() : b.at;
        return ka != kb ? ka < kb : a.order < b.order;
    });

    QString out;
    out.reserve(lyric.size() + placed.size() * 4);
    qsizetype copied = from;
    for (const Placed &p : placed) {
        if (p.at >= 0) {
            out.append(QStringView(line).sliced(copied, p.at - copied));
            copied = p.at;
            out.append(p.text);
        } else {
            out.append(QStringView(line).sliced(copied));
            copied = line.size();
            if (!out.isEmpty())
                out.append(u' ');
            out.append(p.text);
        }
    }
    out.append(QStringView(line).sliced(copied));
    return out;
}

// ---------------------------------------------------------------- songs

struct Draft
{
    QString title;
    QString artist;
    QString key;
    QStringList body;
    QString firstLyric;
    bool hasContent = false;

    void addLyric(const QString &lyric)
    {
        if (firstLyric.isEmpty())
            firstLyric = lyric.trimmed();
        hasContent = true;
    }
};

QString withoutExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString artistFrom(QString line)
{
    line = line.trimmed();
    static const QRegularExpression lead(uR"(^(?:by\s+|[-–—]\s*))"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    line.remove(lead);
    return line.trimmed();
}

// One or two short lines at the very top, a blank line or a label after
// them, and chords somewhere below: a title and maybe an artist.
qsizetype titleBlock(const QList<SheetLine> &lines, Draft &draft)
{
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).kind == SheetLine::Kind::Blank)
        ++first;
    qsizetype count = 0;
    while (count < 2 && first + count < lines.size()
           && lines.at(first + count).kind == SheetLine::Kind::Text
           && !lines.at(first + count).label
           && lines.at(first + count).text.trimmed().size() <= kLongestTitle)
        ++count;
    if (count == 0 || first + count >= lines.size())
        return 0;
    const SheetLine::Kind after = lines.at(first + count).kind;
    if (after != SheetLine::Kind::Blank && after != SheetLine::Kind::Label)
        return 0;
    const bool hasChords = std::any_of(lines.cbegin(), lines.cend(), [](const SheetLine &l) {
        return l.kind == SheetLine::Kind::Chords;
    });
    const bool titled = std::any_of(lines.cbegin(), lines.cend(), [](const SheetLine &l) {
        return std::any_of(l.fields.cbegin(), l.fields.cend(),
                           [](const MetaField &f) { return f.role == Role::Title; });
    });
    if (!hasChords || titled)
        return 0;
    draft.title = lines.at(first).text.trimmed();
    if (count == 2)
        draft.artist = artistFrom(lines.at(first + 1).text);
    return first + count;
}

bool sheetReadsRightToLeft(const QList<SheetLine> &lines)
{
    int rightToLeft = 0;
    int leftToRight = 0;
    for (const SheetLine &line : lines) {
        if (line.kind != SheetLine::Kind::Text)
            continue;
        (isRightToLeft(line.text) ? rightToLeft : leftToRight) += 1;
    }
    return rightToLeft > leftToRight;
}

Song songFrom(Draft &draft, const QString &fileName)
{
    QStringList &body = draft.body;
    while (!body.isEmpty() && body.first().trimmed().isEmpty())
        body.removeFirst();
    while (!body.isEmpty() && body.last().trimmed().isEmpty())
        body.removeLast();
    QString title = draft.title;
    if (title.isEmpty())
        title = draft.firstLyric;
    if (title.isEmpty())
        title = withoutExtension(fileName);
    Song::Changes fields;
    fields.title = title;
    fields.artist = draft.artist;
    fields.originalKey = draft.key;
    fields.versions = OrderedStringMap{{Song::defaultVersionName(), body.join(u'\n')}};
    return Song(RecordId::generate(), fields);
}

} // namespace

bool ChordsOverLyricsReader::looksLikeSheet(const QString &text)
{
    const QList<SheetLine> lines = classifyAll(text);
    static const QRegularExpression directive(uR"(^\s*\{.*\}\s*$)"_s);
    int chordLines = 0;
    int placed = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SheetLine &line = lines.at(i);
        if (line.kind == SheetLine::Kind::Text && directive.match(line.text).hasMatch())
            return false;
        if (line.kind != SheetLine::Kind::Chords)
            continue;
        ++chordLines;
        if (i + 1 < lines.size() && lines.at(i + 1).kind == SheetLine::Kind::Text)
            ++placed;
    }
    return placed > 0 || chordLines > 1;
}

QList<Song> ChordsOverLyricsReader::read(const QString &text, const QString &fileName)
{
    const QList<SheetLine> lines = classifyAll(text);
    const bool rightToLeft = sheetReadsRightToLeft(lines);

    QList<Song> songs;
    Draft draft;
    const auto finish = [&] {
        if (draft.hasContent || !draft.title.isEmpty() || !draft.body.isEmpty())
            songs.append(songFrom(draft, fileName));
        draft = Draft();
    };

    for (qsizetype i = titleBlock(lines, draft); i < lines.size(); ++i) {
        const SheetLine &line = lines.at(i);
        switch (line.kind) {
        case SheetLine::Kind::Blank:
            if (!draft.body.isEmpty())
                draft.body.append(QString());
            break;
        case SheetLine::Kind::Metadata: {
            QStringList kept;
            for (const MetaField &field : line.fields) {
                if (field.role == Role::Title && !field.value.isEmpty()) {
                    if (draft.hasContent)
                        finish();
                    if (draft.title.isEmpty()) {
                        draft.title = field.value;
                        continue;
                    }
                } else if (field.role == Role::Artist && draft.artist.isEmpty()
                           && !field.value.isEmpty()) {
                    draft.artist = field.value;
                    continue;
                } else if (field.role == Role::Key && draft.key.isEmpty()) {
                    if (const std::optional<QString> key = keyName(field.value)) {
                        draft.key = *key;
                        continue;
                    }
                }
                kept.append(field.written);
            }
            if (kept.size() == line.fields.size())
                draft.body.append(line.text);
            else if (!kept.isEmpty())
                draft.body.append(kept.join(u" | "_s));
            break;
        }
        case SheetLine::Kind::Label:
            draft.body.append(u"## "_s + line.label->title);
            if (!line.chords.isEmpty())
                draft.body.append(chordsAlone(line.chords, rightToLeft));
            draft.hasContent = true;
            break;
        case SheetLine::Kind::Chords: {
            const SheetLine *below = i + 1 < lines.size() ? &lines.at(i + 1) : nullptr;
            if (below && below->kind == SheetLine::Kind::Text) {
                const qsizetype from = below->label ? below->label->restAt : 0;
                if (below->label)
                    draft.body.append(u"## "_s + below->label->title);
                draft.body.append(placeChords(below->text, from, line.chords));
                draft.addLyric(below->text.mid(from));
                ++i;
            } else {
                draft.body.append(chordsAlone(line.chords, rightToLeft));
                draft.hasContent = true;
            }
            break;
        }
        case SheetLine::Kind::Tablature:
            draft.body.append(line.text);
            break;
        case SheetLine::Kind::Text:
            if (line.label) {
                draft.body.append(u"## "_s + line.label->title);
                draft.body.append(line.text.mid(line.label->restAt).trimmed());
                draft.addLyric(line.text.mid(line.label->restAt));
            } else {
                draft.body.append(line.text);
                draft.addLyric(line.text);
            }
            break;
        }
    }
    finish();
    return songs;
}
