#include "ChordsOverLyricsReader.h"

#include "SheetChordLine.h"
#include "data/records/RecordId.h"
#include "domain/TabLines.h"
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

// Tabs stop every 8 columns. Past the longest chord line a column means
// nothing, and there a tab is one space: a file of tabs must not grow
// eightfold.
QString expandTabs(QStringView line)
{
    if (!line.contains(u'\t'))
        return line.toString();
    QString out;
    out.reserve(line.size() + kTabWidth);
    qsizetype column = 0;
    for (const QChar c : line) {
        if (c == u'\t') {
            const qsizetype spaces =
                column < SheetChordLine::kLongestLine ? kTabWidth - column % kTabWidth : 1;
            out.append(QString(spaces, u' '));
            column += spaces;
        } else {
            out.append(c);
            if (!SheetChordLine::takesNoColumn(c))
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

// The sheet's lines one at a time, whatever ended them ("\n", "\r\n",
// "\r"), tabs expanded, trailing spaces gone (they never carry a column that
// matters). One at a time, so that a big file is never held a second time
// as a list of lines.
class LineSplitter
{
public:
    explicit LineSplitter(const QString &text)
        : m_text(text)
        , m_at(text.startsWith(QChar(0xFEFF)) ? 1 : 0)
    {
    }

    std::optional<QString> next()
    {
        if (m_at > m_text.size())
            return std::nullopt;
        qsizetype end = m_at;
        while (end < m_text.size() && m_text.at(end) != u'\n' && m_text.at(end) != u'\r')
            ++end;
        const QStringView line = QStringView(m_text).sliced(m_at, end - m_at);
        m_at = end + 1;
        if (end + 1 < m_text.size() && m_text.at(end) == u'\r' && m_text.at(end + 1) == u'\n')
            ++m_at;
        return trimmedEnd(expandTabs(line));
    }

private:
    const QString &m_text;
    qsizetype m_at;
};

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
    // Most lines are lyrics: no colon near their start.
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0 || colon > 40)
        return std::nullopt;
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

std::optional<Label> sheetLabelOf(const QString &line)
{
    static const QRegularExpression bracketed(uR"(^\s*\[([^\[\]]+)\]$)"_s);
    if (line.trimmed().startsWith(u'[')) {
        if (const QRegularExpressionMatch match = bracketed.match(line); match.hasMatch()) {
            const QString inside = match.captured(1).trimmed();
            if (inside.isEmpty() || SheetChordLine::isChordName(inside))
                return std::nullopt;
            return Label{inside, {}, line.size(), false};
        }
    }
    const QRegularExpressionMatch match = labelPattern().match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const qsizetype restAt = match.capturedEnd(0);
    const QString rest = line.mid(restAt);
    const bool restIsChords = SheetChordLine::read(rest).has_value();
    if (!match.captured(u"number").isEmpty()) {
        const QString title = match.captured(u"number") + u'.';
        return Label{title, rest, restAt, !rest.isEmpty() && !restIsChords};
    }
    const bool colon = !match.captured(u"colon").isEmpty();
    const QString word = match.captured(u"word");
    const QString num = match.captured(u"num");
    if (word.size() == 1 && !colon && num.isEmpty())
        return std::nullopt;
    // A label word leading ordinary words without a colon is a lyric
    // ("Chorus girls were dancing").
    if (!colon && !rest.isEmpty() && !restIsChords)
        return std::nullopt;
    // The label must end where a word ends: "Tagline" is not "Tag".
    if (!colon && !rest.isEmpty() && !line.at(restAt - 1).isSpace())
        return std::nullopt;
    if (colon && !rest.isEmpty() && rest.front().isLetterOrNumber()
        && !line.at(restAt - 1).isSpace() && !restIsChords)
        return std::nullopt;
    QString title = word;
    if (!num.isEmpty())
        title += u' ' + num;
    if (const QString rep = match.captured(u"rep"); !rep.isEmpty())
        title += u' ' + rep;
    return Label{title, rest, restAt, !rest.isEmpty() && !restIsChords};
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
    if (text.size() <= SheetChordLine::kLongestLine && TabLines::isTabString(text)) {
        line.kind = SheetLine::Kind::Tablature;
        return line;
    }
    if (auto fields = metadataOf(text)) {
        line.kind = SheetLine::Kind::Metadata;
        line.fields = *fields;
        return line;
    }
    if (auto label = sheetLabelOf(text)) {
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

// The sheet's lines classified, one at a time, each chord line of words
// that could be lyrics ("A", "Am") decided by its neighbours: right under a
// chord line it is that line's lyric; otherwise it is chords when a lyric,
// more chords or a tab block follow it or a label heads it.
class SheetLines
{
public:
    explicit SheetLines(const QString &text)
        : m_split(text)
        , m_after(readOne())
    {
    }

    std::optional<SheetLine> next()
    {
        if (!m_after)
            return std::nullopt;
        SheetLine line = std::move(*m_after);
        m_after = readOne();
        if (line.kind == SheetLine::Kind::Chords && SheetChordLine::couldBeLyrics(line.chords)) {
            const SheetLine::Kind after = m_after ? m_after->kind : SheetLine::Kind::Blank;
            const bool chords =
                m_before != SheetLine::Kind::Chords
                && (after == SheetLine::Kind::Text || after == SheetLine::Kind::Chords
                    || after == SheetLine::Kind::Tablature || m_before == SheetLine::Kind::Label);
            if (!chords) {
                line.kind = SheetLine::Kind::Text;
                line.chords.clear();
            }
        }
        m_before = line.kind;
        return line;
    }

private:
    std::optional<SheetLine> readOne()
    {
        const std::optional<QString> raw = m_split.next();
        if (!raw)
            return std::nullopt;
        return classify(*raw);
    }

    LineSplitter m_split;
    std::optional<SheetLine> m_after;
    SheetLine::Kind m_before = SheetLine::Kind::Blank;
};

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
        if (!SheetChordLine::takesNoColumn(line.at(i)))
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
    QString firstLyric;
    bool hasContent = false;

    // Blank lines are kept between lines, never before the first or after
    // the last.
    void addLine(const QString &line)
    {
        if (!m_body.isEmpty())
            m_body.append(QString(m_blanks + 1, u'\n'));
        m_body.append(line);
        m_blanks = 0;
    }
    void addBlank()
    {
        if (!m_body.isEmpty())
            ++m_blanks;
    }
    void addLyric(const QString &line, const QString &lyric)
    {
        addLine(line);
        if (firstLyric.isEmpty())
            firstLyric = lyric.trimmed();
        hasContent = true;
    }
    bool isEmpty() const { return m_body.isEmpty() && title.isEmpty(); }
    const QString &body() const { return m_body; }

private:
    QString m_body;
    qsizetype m_blanks = 0;
};

// What the whole sheet says before any song is put together: whether it
// has chords, names its title, reads right to left, and how it begins.
struct SheetFacts
{
    bool hasChords = false;
    bool titled = false;
    qsizetype rightToLeft = 0;
    qsizetype leftToRight = 0;
    qsizetype leadingBlanks = 0;
    QList<SheetLine> top; // the first lines after the leading blanks
};

SheetFacts factsOf(const QString &text)
{
    constexpr qsizetype kTopLines = 3;
    SheetFacts facts;
    SheetLines lines(text);
    while (std::optional<SheetLine> line = lines.next()) {
        if (line->kind == SheetLine::Kind::Chords)
            facts.hasChords = true;
        for (const MetaField &field : line->fields)
            facts.titled = facts.titled || field.role == Role::Title;
        if (line->kind == SheetLine::Kind::Text)
            (isRightToLeft(line->text) ? facts.rightToLeft : facts.leftToRight) += 1;
        if (facts.top.isEmpty() && line->kind == SheetLine::Kind::Blank)
            ++facts.leadingBlanks;
        else if (facts.top.size() < kTopLines)
            facts.top.append(std::move(*line));
    }
    return facts;
}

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
// them, and chords somewhere below: a title and maybe an artist. Gives the
// number of lines they take, blank lines before them included.
qsizetype titleBlock(const SheetFacts &facts, Draft &draft)
{
    if (!facts.hasChords || facts.titled)
        return 0;
    const QList<SheetLine> &top = facts.top;
    qsizetype count = 0;
    while (count < 2 && count < top.size() && top.at(count).kind == SheetLine::Kind::Text
           && !top.at(count).label && top.at(count).text.trimmed().size() <= kLongestTitle)
        ++count;
    if (count == 0 || count >= top.size())
        return 0;
    const SheetLine::Kind after = top.at(count).kind;
    if (after != SheetLine::Kind::Blank && after != SheetLine::Kind::Label)
        return 0;
    draft.title = top.at(0).text.trimmed();
    if (count == 2)
        draft.artist = artistFrom(top.at(1).text);
    return facts.leadingBlanks + count;
}

Song songFrom(const Draft &draft, const QString &fileName)
{
    // A sheet that names no title is known by its file's name: its first
    // lyric is a line of the song, which a library of such titles cannot
    // tell apart from the next ("And I love her", "Oh yeah").
    QString title = draft.title;
    if (title.isEmpty())
        title = withoutExtension(fileName);
    if (title.isEmpty())
        title = draft.firstLyric;
    Song::Changes fields;
    fields.title = title;
    fields.artist = draft.artist;
    fields.originalKey = draft.key;
    fields.versions = OrderedStringMap{{Song::defaultVersionName(), draft.body()}};
    return Song(RecordId::generate(), fields);
}

} // namespace

std::optional<QString> ChordsOverLyricsReader::bracketedSectionLabel(QStringView line)
{
    static const QRegularExpression bracketed(uR"(^\s*\[([^\[\]]+)\]\s*$)"_s);
    const QRegularExpressionMatch outer = bracketed.match(line.toString());
    if (!outer.hasMatch())
        return std::nullopt;
    const QString inside = outer.captured(1).trimmed();
    if (SheetChordLine::isChordName(inside))
        return std::nullopt;
    const QRegularExpressionMatch match = labelPattern().match(inside);
    const QString word = match.captured(u"word");
    // The whole of it a section word: "[Verse 1]", not "[Verse of mine]".
    if (!match.hasMatch() || match.capturedEnd(0) != inside.size() || word.isEmpty())
        return std::nullopt;
    const QString num = match.captured(u"num");
    if (word.size() == 1 && num.isEmpty())
        return std::nullopt;
    QString title = word;
    if (!num.isEmpty())
        title += u' ' + num;
    if (const QString rep = match.captured(u"rep"); !rep.isEmpty())
        title += u' ' + rep;
    return title;
}

bool ChordsOverLyricsReader::looksLikeSheet(const QString &text)
{
    static const QRegularExpression directive(uR"(^\s*\{.*\}$)"_s);
    SheetLines lines(text);
    int chordLines = 0;
    int placed = 0;
    SheetLine::Kind before = SheetLine::Kind::Blank;
    while (const std::optional<SheetLine> line = lines.next()) {
        if (line->kind == SheetLine::Kind::Text && line->text.size() <= SheetChordLine::kLongestLine
            && directive.match(line->text).hasMatch())
            return false;
        if (line->kind == SheetLine::Kind::Chords)
            ++chordLines;
        else if (line->kind == SheetLine::Kind::Text && before == SheetLine::Kind::Chords)
            ++placed;
        before = line->kind;
    }
    return placed > 0 || chordLines > 1;
}

namespace {

// The sheet's drafts in order. As songs, the title, artist and key are taken
// out of the text into their fields and a further title starts the next
// song; as a passage, every line stays in the one draft as written.
QList<Draft> draftsOf(const QString &text, bool asSongs)
{
    const SheetFacts facts = factsOf(text);
    const bool rightToLeft = facts.rightToLeft > facts.leftToRight;

    QList<Draft> drafts;
    Draft draft;
    const auto finish = [&] {
        if (!draft.isEmpty())
            drafts.append(draft);
        draft = Draft();
    };

    SheetLines lines(text);
    for (qsizetype skip = asSongs ? titleBlock(facts, draft) : 0; skip > 0; --skip)
        lines.next();
    std::optional<SheetLine> line = lines.next();
    while (line) {
        std::optional<SheetLine> below = lines.next();
        switch (line->kind) {
        case SheetLine::Kind::Blank:
            draft.addBlank();
            break;
        case SheetLine::Kind::Metadata: {
            if (!asSongs) {
                draft.addLine(line->text);
                break;
            }
            QStringList kept;
            for (const MetaField &field : line->fields) {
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
            if (kept.size() == line->fields.size())
                draft.addLine(line->text);
            else if (!kept.isEmpty())
                draft.addLine(kept.join(u" | "_s));
            break;
        }
        case SheetLine::Kind::Label:
            draft.addLine(u"## "_s + line->label->title);
            if (!line->chords.isEmpty())
                draft.addLine(chordsAlone(line->chords, rightToLeft));
            draft.hasContent = true;
            break;
        case SheetLine::Kind::Chords:
            if (below && below->kind == SheetLine::Kind::Text) {
                const qsizetype from = below->label ? below->label->restAt : 0;
                if (below->label)
                    draft.addLine(u"## "_s + below->label->title);
                draft.addLyric(placeChords(below->text, from, line->chords), below->text.mid(from));
                below = lines.next();
            } else {
                draft.addLine(chordsAlone(line->chords, rightToLeft));
                draft.hasContent = true;
            }
            break;
        case SheetLine::Kind::Tablature:
            draft.addLine(line->text);
            break;
        case SheetLine::Kind::Text:
            if (line->label) {
                draft.addLine(u"## "_s + line->label->title);
                const QString lyric = line->text.mid(line->label->restAt).trimmed();
                draft.addLyric(lyric, lyric);
            } else {
                draft.addLyric(line->text, line->text);
            }
            break;
        }
        line = std::move(below);
    }
    finish();
    return drafts;
}

} // namespace

QList<Song> ChordsOverLyricsReader::read(const QString &text, const QString &fileName)
{
    QList<Song> songs;
    for (const Draft &draft : draftsOf(text, true))
        songs.append(songFrom(draft, fileName));
    return songs;
}

QString ChordsOverLyricsReader::chordMarkedText(const QString &text)
{
    const QList<Draft> drafts = draftsOf(text, false);
    return drafts.isEmpty() ? QString() : drafts.constFirst().body();
}
