// Fixture for check-unity-names.py: see FirstReader.cpp.
#include <QString>

#define READER_LIMIT 12

namespace {

enum class Kind { Verse, Chorus };

constexpr int kTabWidth = 4;

// Another parameter list changes nothing: in one batch it is an overload,
// and a call may reach the other file's function.
QString labelOf(QStringView text)
{
    return text.toString();
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

} // namespace

namespace SecondReaderNames {
int widthOf(const QString &text)
{
    return int(text.size()) * 2;
}
} // namespace SecondReaderNames

QString describe(const QString &text);
struct Writer
{
    QString read() const;
};
QString Writer::read() const
{
    return labelOf(u"x") + (isBlank(u"") ? QString() : QString());
}
