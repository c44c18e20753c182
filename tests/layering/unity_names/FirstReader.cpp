// Fixture for check-unity-names.py: defines, at file scope, names that
// SecondReader.cpp defines too (each marked "clash"), and names it may keep.
#include <QString>

#define READER_LIMIT 10 // clash

namespace {

enum class Kind { Plain, Chord }; // clash

const int kTabWidth = 8; // clash

QString labelOf(const QString &text) // clash
{
    return text.trimmed();
}

} // namespace

static bool isBlank(const QString &line) // clash
{
    return line.trimmed().isEmpty();
}

namespace FirstReaderNames {
// The same name in a namespace named after each file: no clash.
int widthOf(const QString &text)
{
    return int(text.size());
}
} // namespace FirstReaderNames

// A declaration is no definition; a member's definition belongs to its class.
QString describe(const QString &text);
struct Reader
{
    QString read() const;
};
QString Reader::read() const
{
    return labelOf(QString()) + (isBlank(QString()) ? QString() : QString());
}
