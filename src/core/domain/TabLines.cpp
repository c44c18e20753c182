/*
 * Decides, line by line, which lines of a song are drawn as written. preformatted walks the lines
 * once, in order, and carries one flag. A header sets the flag to whether it opens a tab section,
 * and a blank line clears it. Any other line counts when it looks like a tab string by itself, or
 * when the flag is set and the parser finds no chord in it.
 */
#include "TabLines.h"

#include "ChordParser.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

bool isBlankTabLine(QStringView line)
{
    return line.trimmed().isEmpty();
}

// A header that opens a tab section: its title is "Tab" or "טאב", with a
// number or a colon after it at most ("Tab 2", "טאב:").
bool opensTabSection(const QString &line)
{
    static const QRegularExpression title(u"^##\\s*(tab|טאב)\\b\\s*[0-9]*\\s*:?\\s*$"_s,
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    return title.match(line).hasMatch();
}

bool carriesChords(const QString &line)
{
    for (const ChordBlock &block : ChordParser::parseLine(line)) {
        if (!block.chord().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool TabLines::isTabString(QStringView line)
{
    static const QRegularExpression tabString(
        uR"(^\s*[A-Ga-g][#b]?\s*\|[-0-9a-z|/\\~().^*\s]*-{3}[-0-9a-z|/\\~().^*\s]*$)"_s);
    // The length limit and the "---" test are cheap and run first, so the pattern is tried only on
    // short lines that could match.
    return line.size() <= kLongestString && line.contains(u"---"_s)
        && tabString.match(line).hasMatch();
}

QList<bool> TabLines::preformatted(const QStringList &lines)
{
    QList<bool> result;
    result.reserve(lines.size());
    bool inTabSection = false;
    for (const QString &line : lines) {
        if (ChordParser::isHeader(line)) {
            inTabSection = opensTabSection(line);
            result.append(false);
        } else if (isBlankTabLine(line)) {
            inTabSection = false;
            result.append(false);
        } else {
            result.append(isTabString(line) || (inTabSection && !carriesChords(line)));
        }
    }
    return result;
}
