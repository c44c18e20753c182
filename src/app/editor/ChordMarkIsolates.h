#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The raw field's text as shown: the stored text with a left-to-right
// isolate (U+2066) before every chord mark's "[" and a pop (U+2069) after
// its "]". Inside a right-to-left line the bidi algorithm would otherwise
// reorder a chord's own characters ("[F#m7/C#]" shown as "[#F#m7/C]"); an
// isolate lays the mark out left to right as one unit and changes nothing
// around it. Qt 6.4 offers no way to give part of a block a direction but
// its characters, so the isolates have to be in the field's text; they
// never leave it.
//
// The field holds no isolate characters but these: stripping removes
// U+2066..U+2069 wherever they are, so any that arrive in a loaded or pasted
// text are dropped.
//
// Offsets: a stored offset is a caret in the stored text, a display offset a
// caret in the text as shown (what the field's cursorPosition counts). Each
// stored caret has one settled display caret: outside every isolate pair,
// after the pop of a mark that ends there and before the isolate of a mark
// that starts there. Typing there lands outside the marks, as it would in
// the stored text, and Backspace or Delete meets the pair's invisible end on
// the side of the bracket it sees.
class ChordMarkIsolates
{
public:
    ChordMarkIsolates() = delete;

    static constexpr char16_t kLeftToRightIsolate = 0x2066;
    static constexpr char16_t kPopIsolate = 0x2069;

    // Any of the four isolate characters U+2066..U+2069.
    static bool isIsolate(QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; }

    static QString displayText(QStringView stored);
    static QString storedText(QStringView display);

    // The stored characters before a display caret (clamped to the text).
    static int storedOffset(QStringView display, int displayOffset);
    // The settled display caret of a stored caret (clamped to the text).
    // `display` must hold its isolates where displayText puts them.
    static int displayOffset(QStringView display, int storedOffset);
    // A display caret moved to the settled caret of the same stored caret.
    static int settledOffset(QStringView display, int caret)
    {
        return displayOffset(display, storedOffset(display, caret));
    }

    // One isolate character to insert or remove.
    struct Edit
    {
        enum Kind { Insert, Remove };
        Kind kind = Insert;
        int position = 0; // in the text as the earlier edits of the list left it
        QChar character;

        friend bool operator==(const Edit &, const Edit &) = default;
    };

    // The fewest isolate insertions and removals, applied in order, that turn
    // `display` into displayText(storedText(display)). Its other characters
    // are never touched; none is needed when `display` is already settled.
    static QList<Edit> settlingEdits(QStringView display);
    static QString applied(QStringView display, const QList<Edit> &edits);

    // When `after` is `before` (a settled text) less one isolate and nothing
    // else, the user deleted an invisible character: the position in `after`
    // of the bracket the deletion was meant for. Backspace after a mark meets
    // its pop first and means its "]"; Delete before a mark meets its isolate
    // first and means its "[".
    static std::optional<int> bracketBehindDeletedIsolate(QStringView before, QStringView after);
};
