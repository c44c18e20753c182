// Songbook template records: their stored bytes, which fields their readers
// require, and templates with mixed sections through a real box.

#include "RecordsTestSupport.h"
#include "data/records/BookTemplate.h"
#include "data/records/IndexOptions.h"
#include "data/records/SectionDivider.h"
#include "data/records/SongEntry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Wraps a copy of the record in a shared pointer, held as BoxRecordPtr inside a QVariant. That is
// the form ValueCodec::encode and a box's put take in these tests. The argument itself is left
// untouched.
template <class Record>
QVariant recordValue(const Record &record)
{
    return QVariant::fromValue<BoxRecordPtr>(std::make_shared<Record>(record));
}

// A full template that covers several value shapes at once: Hebrew text, an empty footer, an unset
// cover image, nonzero position indices, a negative transpose, fractional margins, and a song
// entry, divider, song entry mix of sections. The intro text is set although the intro page flag
// is false, so it is stored regardless of that flag. Several tests start from this template and
// change one part of it.
BookTemplate sampleTemplate()
{
    SongEntry first(u"song-1"_s);
    first.versionName = u"קל"_s;
    first.transposeSteps = -2;
    first.startOnNewPage = true;
    first.twoColumns = false;
    SectionDivider divider(u"חלק ב"_s);
    divider.subtitle = u"שירי ערש"_s;
    divider.startOnNewPage = true;
    SongEntry second(u"song-2"_s);

    // Only three options differ from the defaults, so a read-back index can be told apart from one
    // that was freshly defaulted.
    IndexOptions index;
    index.alphabeticalIndex = true;
    index.tagsIndexTags = QStringList{u"t1"_s};
    index.firstLinesInIndex = false;

    return BookTemplate({
        .id = u"book"_s,
        .name = u"שירון"_s,
        .pageSizeIndex = 1,
        .orientationIndex = 1,
        .marginsLTRB = {10.5, 20.0, 30.0, 40.25},
        .fontFamily = u"Rubik"_s,
        .fontSize = 12.0,
        .chordFontSize = 11.5,
        .headerText = u"כותרת"_s,
        .footerText = u""_s,
        .showPageNumbers = true,
        .pageNumberPositionIndex = 3,
        .logoImagePath = u"/logo.png"_s,
        .logoPositionIndex = 1,
        .logoSize = 48.0,
        .hasCoverPage = true,
        .coverTitle = u"שירים"_s,
        .coverSubtitle = u"2024"_s,
        .coverImagePath = std::nullopt,
        .hasIntroPage = false,
        .introText = u"שלום"_s,
        .hasTOC = true,
        .tocPositionIndex = 1,
        .tocTitle = u"תוכן"_s,
        .indexOptions = index,
        .sections = {std::make_shared<SongEntry>(first), std::make_shared<SectionDivider>(divider),
                     std::make_shared<SongEntry>(second)},
        .allowTwoColumns = true,
        .twoColumnThreshold = 40,
        .columnGap = 18.0,
        .blankPagesAfterSections = false,
        .blankPagesCount = 2,
        .blankPageLabel = u"ריק"_s,
        .versionToExport = u"רגיל"_s,
        .exportTransposeSteps = 5,
    });
}

// The fields of a template's body as ValueReader gives them.
QMap<int, QVariant> bodyFields(const BookTemplate &book)
{
    // Every record kind is registered so that the nested index options and sections inside the
    // template body can be read back as fields.
    RecordRegistry registry;
    RecordEncodings::registerAll(registry);
    const QByteArray bytes = ValueCodec().encode(recordValue(book));
    ValueReader reader(bytes, registry);
    reader.readU8(); // the type byte
    // readFields returns the body as a map from field number to value. templateValue turns such a
    // map back into bytes, so a test can drop or replace single fields of a real template body.
    return reader.readFields();
}

// A template body holding exactly these fields.
QByteArray templateValue(const QMap<int, QVariant> &fields)
{
    // The same full registry as bodyFields, so nested records kept in the map can be written
    // again.
    RecordRegistry registry;
    RecordEncodings::registerAll(registry);
    QByteArray out;
    ValueWriter writer(out, registry);
    // 40 is the type byte the template encoding starts with in templateBytes, so ValueCodec reads
    // the result as a BookTemplate.
    writer.writeU8(40);
    // The count is taken from the map, so removing or adding a key keeps the count and the body in
    // step. QMap iterates in ascending key order, so fields are written sorted by number, and an
    // extra field such as 34 goes last.
    writer.writeFieldCount(static_cast<int>(fields.size()));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        writer.writeField(it.key(), it.value());
    return out;
}

// The defaults a reader must fill in when a template carries no index options: all three indexes
// off, the stock Hebrew titles, no tag list, and first lines shown.
void verifyDefaultIndexOptions(const IndexOptions &index)
{
    QVERIFY(!index.alphabeticalIndex && !index.artistsIndex && !index.tagsIndex);
    QCOMPARE(index.alphabeticalTitle, u"אינדקס א-ב"_s);
    QCOMPARE(index.artistsTitle, u"אינדקס אמנים"_s);
    QCOMPARE(index.tagsTitle, u"אינדקס תגיות"_s);
    QCOMPARE(index.tagsIndexTags, std::nullopt);
    QVERIFY(index.firstLinesInIndex);
}

} // namespace

// Qt Test cases for the songbook records. They cover exact encoded bytes, reader validation of
// hand-built bodies, copyWith, and a round trip through a reopened store.
class TestBookTemplateRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A song entry for the song "s", field 4 false, nothing optional: the
    // entry's own fields, then its type.
    void goldenSongEntry()
    {
        // The expected bytes are written as hex, and both sides are compared as spaced hex text,
        // so a failure shows which byte differs.
        QCOMPARE(ValueCodec().encode(recordValue(SongEntry(u"s"_s))).toHex(' '),
                 hex("27 06 01 04 01 00 00 00 73 02 00 03 00 04 03 00 05 00 00 04 04 00 00 00 73 "
                     "6F 6E 67")
                     .toHex(' '));
    }

    // Each row pairs a record with the exact bytes ValueCodec must produce: a leading type byte, a
    // field count, then each field number followed by its value.
    void sectionAndIndexBytes_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QByteArray>("bytes");
        // Every optional field of the entry is set, so all six fields carry a value and none is
        // written as a null.
        SongEntry entry(u"s"_s);
        entry.versionName = u"v"_s;
        entry.transposeSteps = -3;
        entry.startOnNewPage = true;
        entry.twoColumns = true;
        // Byte layouts are kept as written, a field number and its value to a
        // line: clang-format would put every call of the chain on its own line.
        // clang-format off
        QTest::newRow("song entry, every field")
            << recordValue(entry)
            << Bytes().u8(39).u8(6).u8(1).string(u"s"_s).u8(2).string(u"v"_s).u8(3).integer(-3)
                   .u8(4).boolean(true).u8(5).boolean(true).u8(0).string(u"song"_s).bytes();
        // Only the image path is set. The unset subtitle still takes its slot as an explicit null
        // at field 2, so the count stays 5, and the type text "divider" comes last as field 0.
        SectionDivider divider(u"חלק"_s);
        divider.imagePath = u"p.png"_s;
        QTest::newRow("divider")
            << recordValue(divider)
            << Bytes().u8(38).u8(5).u8(1).string(u"חלק"_s).u8(2).null().u8(3).string(u"p.png"_s)
                   .u8(4).boolean(false).u8(0).string(u"divider"_s).bytes();
        // A plain section writes only its type text, as field 0 with a count of 1.
        QTest::newRow("plain section")
            << recordValue(BookSection(u"custom"_s)) << Bytes().u8(37).u8(1).u8(0).string(u"custom"_s).bytes();
        // Default index options write all nine fields, 0 to 8. The unset tag list is a null at
        // field 6, and field 7 holds the integer 1.
        QTest::newRow("default index options")
            << recordValue(IndexOptions())
            << Bytes().u8(36).u8(9).u8(0).boolean(false).u8(1).boolean(false).u8(2).boolean(false)
                   .u8(3).string(u"אינדקס א-ב"_s).u8(4).string(u"אינדקס אמנים"_s).u8(5).string(u"אינדקס תגיות"_s)
                   .u8(6).null().u8(7).integer(1).u8(8).boolean(true).bytes();
        // Setting the tag list replaces the null at field 6 with a string list; every other field
        // keeps its default bytes.
        IndexOptions tags;
        tags.tagsIndex = true;
        tags.tagsIndexTags = QStringList{u"a"_s, u"ב"_s};
        QTest::newRow("index options with tags")
            << recordValue(tags)
            << Bytes().u8(36).u8(9).u8(0).boolean(false).u8(1).boolean(false).u8(2).boolean(true)
                   .u8(3).string(u"אינדקס א-ב"_s).u8(4).string(u"אינדקס אמנים"_s).u8(5).string(u"אינדקס תגיות"_s)
                   .u8(6).stringList({u"a"_s, u"ב"_s}).u8(7).integer(1).u8(8).boolean(true).bytes();
        // clang-format on
    }

    void sectionAndIndexBytes()
    {
        QFETCH(QVariant, record);
        QFETCH(QByteArray, bytes);
        // Both sides are compared as hex text, so a mismatch is shown byte by byte.
        QCOMPARE(ValueCodec().encode(record).toHex(' '), bytes.toHex(' '));
    }

    // Every field 0 to 33 in order, with the nested records in place.
    void templateBytes()
    {
        // Sections and index options are replaced with records built from their plain
        // constructors. The expected nested bytes below can then be produced by encoding those
        // same records.
        BookTemplate book = sampleTemplate();
        book.sections = {std::make_shared<SongEntry>(u"s"_s),
                         std::make_shared<SectionDivider>(u"d"_s)};
        // The expected body holds 34 fields in number order. Unset and empty values are still
        // written: field 9 as an empty string and field 18 as a null. Margins use a marker byte, a
        // 32-bit count of 4 and raw f64 values, not the dbl form used by the other doubles. Field
        // 24 embeds the complete index options encoding, and field 25 has a marker, a count of 2
        // and each section's full encoding, type byte included.
        book.indexOptions = IndexOptions();
        // clang-format off
        const QByteArray expected =
            Bytes()
                .u8(40).u8(34)
                .u8(0).string(u"book"_s)
                .u8(1).string(u"שירון"_s)
                .u8(2).integer(1)
                .u8(3).integer(1)
                .u8(4).u8(7).u32(4).f64(10.5).f64(20.0).f64(30.0).f64(40.25)
                .u8(5).string(u"Rubik"_s)
                .u8(6).dbl(12.0)
                .u8(7).dbl(11.5)
                .u8(8).string(u"כותרת"_s)
                .u8(9).string(u""_s)
                .u8(10).boolean(true)
                .u8(11).integer(3)
                .u8(12).string(u"/logo.png"_s)
                .u8(13).integer(1)
                .u8(14).dbl(48.0)
                .u8(15).boolean(true)
                .u8(16).string(u"שירים"_s)
                .u8(17).string(u"2024"_s)
                .u8(18).null()
                .u8(19).boolean(false)
                .u8(20).string(u"שלום"_s)
                .u8(21).boolean(true)
                .u8(22).integer(1)
                .u8(23).string(u"תוכן"_s)
                .u8(24).raw(ValueCodec().encode(recordValue(IndexOptions())))
                .u8(25).u8(10).u32(2)
                    .raw(ValueCodec().encode(recordValue(SongEntry(u"s"_s))))
                    .raw(ValueCodec().encode(recordValue(SectionDivider(u"d"_s))))
                .u8(26).boolean(true)
                .u8(27).integer(40)
                .u8(28).dbl(18.0)
                .u8(29).boolean(false)
                .u8(30).integer(2)
                .u8(31).string(u"ריק"_s)
                .u8(32).string(u"רגיל"_s)
                .u8(33).integer(5);
        // clang-format on
        QCOMPARE(ValueCodec().encode(recordValue(book)).toHex(' '), expected.toHex(' '));
    }

    // The kind of a section comes from its record type, never from the
    // type text stored in it.
    void storedTypeTextIsIgnored()
    {
        // The divider body holds only three fields and claims "song" as its field 0 type text. The
        // reader still reports "divider", takes the title from field 1 and the flag from field 4,
        // and leaves the absent subtitle unset.
        const ValueCodec codec;
        // clang-format off
        const auto divider = codec.decodeRecord<SectionDivider>(
            Bytes().u8(38).u8(3).u8(0).string(u"song"_s).u8(1).string(u"x"_s).u8(4).boolean(true).bytes());
        // clang-format on
        QVERIFY(divider);
        QCOMPARE(divider->type(), u"divider"_s);
        QCOMPARE(divider->title, u"x"_s);
        QVERIFY(divider->startOnNewPage);
        QCOMPARE(divider->subtitle, std::nullopt);

        // Only fields 1 and 4 are present. The entry still reads, and each optional field it lacks
        // stays unset rather than taking a default.
        const auto entry = codec.decodeRecord<SongEntry>(
            Bytes().u8(39).u8(2).u8(1).string(u"s"_s).u8(4).boolean(false).bytes());
        QVERIFY(entry);
        QCOMPARE(entry->type(), u"song"_s);
        QCOMPARE(entry->versionName, std::nullopt);
        QCOMPARE(entry->transposeSteps, std::nullopt);
        QCOMPARE(entry->twoColumns, std::nullopt);
    }

    // Field 7 is not kept. The body below stores 5 there and leaves out field 6, and the reader
    // accepts it. Written again, field 7 becomes 1, the missing tag list comes back as an explicit
    // null, and the count returns to 9.
    void indexOptionsFormatNumberIsAlwaysOne()
    {
        const ValueCodec codec;
        Bytes body;
        // clang-format off
        body.u8(36).u8(8).u8(0).boolean(true).u8(1).boolean(false).u8(2).boolean(false)
            .u8(3).string(u"a"_s).u8(4).string(u"b"_s).u8(5).string(u"c"_s).u8(7).integer(5)
            .u8(8).boolean(false);
        // Decoding must succeed and keep the flags and titles that were present, even with the
        // unusual field 7 value.
        const auto index = codec.decodeRecord<IndexOptions>(body);
        QVERIFY(index);
        QVERIFY(index->alphabeticalIndex);
        QCOMPARE(index->tagsTitle, u"c"_s);
        QVERIFY(!index->firstLinesInIndex);
        // Written again, it carries 1.
        QCOMPARE(codec.encode(recordValue(*index)).toHex(' '),
                 Bytes().u8(36).u8(9).u8(0).boolean(true).u8(1).boolean(false).u8(2).boolean(false)
                     .u8(3).string(u"a"_s).u8(4).string(u"b"_s).u8(5).string(u"c"_s).u8(6).null()
                     .u8(7).integer(1).u8(8).boolean(false).bytes().toHex(' '));
        // clang-format on
    }

    // Each row is a body that must be refused, paired with the exact BoxError message. Required
    // fields are: songId and field 4 for entries, the title for dividers, the type text for plain
    // sections, and field 8 for index options.
    void sectionReadersRequireTheirFields_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("error");
        // clang-format off
        QTest::newRow("entry without song id")
            << Bytes().u8(39).u8(1).u8(4).boolean(false).bytes() << u"Cannot read SongEntry: field 1 is missing."_s;
        QTest::newRow("entry without field 4")
            << Bytes().u8(39).u8(1).u8(1).string(u"s"_s).bytes() << u"Cannot read SongEntry: field 4 is missing."_s;
        // A double where the integer transpose steps belong is refused by its type, even though
        // fields 1 and 4 are present and valid.
        QTest::newRow("entry steps a double")
            << Bytes().u8(39).u8(3).u8(1).string(u"s"_s).u8(4).boolean(false).u8(3).dbl(1).bytes()
            << u"Cannot read SongEntry: field 3 is not an integer."_s;
        QTest::newRow("divider without title")
            << Bytes().u8(38).u8(1).u8(4).boolean(false).bytes() << u"Cannot read SectionDivider: field 1 is missing."_s;
        QTest::newRow("section without type")
            << Bytes().u8(37).u8(0).bytes() << u"Cannot read BookSection: field 0 is missing."_s;
        QTest::newRow("index options without field 8")
            << Bytes().u8(36).u8(6).u8(0).boolean(true).u8(1).boolean(false).u8(2).boolean(false)
                   .u8(3).string(u"a"_s).u8(4).string(u"b"_s).u8(5).string(u"c"_s).bytes()
            << u"Cannot read IndexOptions: field 8 is missing."_s;
        // The body announces six fields but holds one, so reading runs out of bytes before any
        // missing-field check. The error is the reader's own, not a record message.
        QTest::newRow("body cut short")
            << Bytes().u8(39).u8(6).u8(1).string(u"s"_s).bytes() << u"Not enough bytes available."_s;
        // clang-format on
    }

    void sectionReadersRequireTheirFields()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, error);
        // QFAIL is reached only when decode returns instead of throwing. Any BoxError is caught
        // and its message compared exactly.
        try {
            ValueCodec().decode(value);
            QFAIL("read");
        } catch (const BoxError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    // Fields 24 and 25 are taken out of a real body. The reader falls back to default index
    // options and no sections, while a later field such as the table of contents position still
    // reads normally.
    void templateWithoutIndexOptionsAndSections()
    {
        QMap<int, QVariant> fields = bodyFields(sampleTemplate());
        fields.remove(24);
        fields.remove(25);
        const auto book = ValueCodec().decodeRecord<BookTemplate>(templateValue(fields));
        QVERIFY(book);
        verifyDefaultIndexOptions(book->indexOptions);
        QVERIFY(book->sections.isEmpty());
        QCOMPARE(book->tocPositionIndex, 1);
    }

    // One field of a full template replaced (or taken out, when the
    // replacement is invalid): does the template still read?
    void templateFieldTypes_data()
    {
        // Each row names a field, a replacement value and the expected message; an empty message
        // means the template must read.
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("replacement");
        QTest::addColumn<QString>("error");
        // An invalid QVariant means the field is removed rather than replaced.
        const QVariant removed;
        // A null is stored as the field's value. It counts as missing for required fields such as
        // the name, but is accepted for the logo path, index options and sections.
        const QVariant null = QVariant::fromValue(nullptr);
        const QString ok;
        QTest::newRow("no toc position")
            << 22 << removed << u"Cannot read BookTemplate: field 22 is missing."_s;
        QTest::newRow("no page size")
            << 2 << removed << u"Cannot read BookTemplate: field 2 is missing."_s;
        QTest::newRow("no margins")
            << 4 << removed << u"Cannot read BookTemplate: field 4 is missing."_s;
        QTest::newRow("no page number position")
            << 11 << removed << u"Cannot read BookTemplate: field 11 is missing."_s;
        QTest::newRow("no logo position")
            << 13 << removed << u"Cannot read BookTemplate: field 13 is missing."_s;
        QTest::newRow("no transpose steps")
            << 33 << removed << u"Cannot read BookTemplate: field 33 is missing."_s;
        QTest::newRow("null name")
            << 1 << null << u"Cannot read BookTemplate: field 1 is missing."_s;
        // Types are checked strictly: an integer is not widened to a double, and a double is not
        // narrowed to an integer.
        QTest::newRow("font size stored as an integer")
            << 6 << QVariant::fromValue(qint64(12))
            << u"Cannot read BookTemplate: field 6 is not a double."_s;
        QTest::newRow("page size stored as a double")
            << 2 << QVariant(1.0) << u"Cannot read BookTemplate: field 2 is not an integer."_s;
        QTest::newRow("cover flag a string")
            << 15 << QVariant(u"true"_s)
            << u"Cannot read BookTemplate: field 15 is not a boolean."_s;
        // Margins must be exactly four doubles. A QList of qint64 is refused, while a generic
        // QVariantList holding four doubles is accepted.
        QTest::newRow("three margins")
            << 4 << QVariant::fromValue(QList<double>{1, 2, 3})
            << u"Cannot read BookTemplate: field 4 does not hold four margins."_s;
        QTest::newRow("margins as integers")
            << 4 << QVariant::fromValue(QList<qint64>{1, 2, 3, 4})
            << u"Cannot read BookTemplate: field 4 is not a list of doubles."_s;
        QTest::newRow("margins as a list of any doubles")
            << 4 << QVariant(QVariantList{1.0, 2.0, 3.0, 4.0}) << ok;
        QTest::newRow("a string among sections")
            << 25 << QVariant(QVariantList{u"x"_s})
            << u"Cannot read BookTemplate: field 25 holds something other than sections."_s;
        QTest::newRow("index options as a section")
            << 24 << recordValue(SongEntry(u"s"_s))
            << u"Cannot read BookTemplate: field 24 is not a record of the expected kind."_s;
        QTest::newRow("no logo") << 12 << null << ok;
        QTest::newRow("logo removed") << 12 << removed << ok;
        QTest::newRow("null index options") << 24 << null << ok;
        QTest::newRow("null sections") << 25 << null << ok;
        QTest::newRow("empty sections") << 25 << QVariant(QVariantList{}) << ok;
        // A field number beyond 33 is ignored rather than refused.
        QTest::newRow("unknown field 34") << 34 << QVariant(u"x"_s) << ok;
    }

    void templateFieldTypes()
    {
        QFETCH(int, field);
        QFETCH(QVariant, replacement);
        QFETCH(QString, error);
        QMap<int, QVariant> fields = bodyFields(sampleTemplate());
        if (replacement.isValid())
            fields.insert(field, replacement);
        else
            fields.remove(field);
        // If reading succeeds, QVERIFY2 fails the rows that expected an error. If it throws,
        // comparing with an empty expected message fails the rows that expected success.
        try {
            const auto book = ValueCodec().decodeRecord<BookTemplate>(templateValue(fields));
            QVERIFY(book);
            QVERIFY2(error.isEmpty(), "read");
        } catch (const BoxError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    // Song entry, divider, song entry: order, kinds and every field survive
    // a write and a read through a real box.
    void templateRoundTripThroughABox()
    {
        // The template is put under its id, the store is reopened, and the record is read back
        // from a newly opened box with the same name and type.
        RecordStoreFixture f;
        const BookTemplate book = sampleTemplate();
        f.store->openBox(u"book_templates"_s, u"BookTemplate"_s)->put(book.id, recordValue(book));
        f.reopenStore();
        // dynamic_pointer_cast yields null if the stored value is not a BookTemplate, and QVERIFY
        // then fails.
        const auto read = std::dynamic_pointer_cast<const BookTemplate>(
            f.store->openBox(u"book_templates"_s, u"BookTemplate"_s)
                ->get(u"book"_s)
                ->value<BoxRecordPtr>());
        QVERIFY(read);
        QCOMPARE(read->sections.size(), 3);
        // Each section is cast to the kind it had when written, so a null from any cast means its
        // order or kind was lost.
        const auto first = std::dynamic_pointer_cast<const SongEntry>(read->sections[0]);
        const auto divider = std::dynamic_pointer_cast<const SectionDivider>(read->sections[1]);
        const auto second = std::dynamic_pointer_cast<const SongEntry>(read->sections[2]);
        QVERIFY(first && divider && second);
        QCOMPARE(first->songId, u"song-1"_s);
        QCOMPARE(first->versionName, u"קל"_s);
        QCOMPARE(first->transposeSteps, -2);
        QCOMPARE(first->twoColumns, false);
        QCOMPARE(divider->type(), u"divider"_s);
        QCOMPARE(divider->subtitle, u"שירי ערש"_s);
        QCOMPARE(second->songId, u"song-2"_s);
        QVERIFY(read->indexOptions == book.indexOptions);
        QCOMPARE(read->marginsLTRB, book.marginsLTRB);
        QCOMPARE(read->logoImagePath, u"/logo.png"_s);
        // The unset cover image path must come back unset, not as an empty string.
        QCOMPARE(read->coverImagePath, std::nullopt);
        // Everything else: the read template writes the same bytes.
        QCOMPARE(ValueCodec().encode(recordValue(*read)), ValueCodec().encode(recordValue(book)));
    }

    void copyWithKeepsTheId()
    {
        // Each field given to copyWith replaces the copy's value. The rest, including the id,
        // carry over, and the source record stays unchanged.
        const BookTemplate book = sampleTemplate();
        const BookTemplate copy =
            book.copyWith({.fontSize = 14.0, .sections = book.sections.sliced(1)});
        QCOMPARE(copy.id, u"book"_s);
        QCOMPARE(copy.fontSize, 14.0);
        QCOMPARE(copy.sections.size(), 2);
        QCOMPARE(book.sections.size(), 3);
        QCOMPARE(book.fontSize, 12.0);

        const SongEntry entry(u"s"_s);
        // Copying an entry with new transpose steps keeps its type text "song".
        const SongEntry moved = entry.copyWith({.transposeSteps = 2});
        QCOMPARE(moved.transposeSteps, 2);
        QCOMPARE(moved.type(), u"song"_s);
        QCOMPARE(entry.transposeSteps, std::nullopt);

        // Only the subtitle and the flag are given, so the title is kept and the image path stays
        // unset.
        const SectionDivider divider =
            SectionDivider(u"חלק"_s).copyWith({.subtitle = u"א"_s, .startOnNewPage = true});
        QCOMPARE(divider.title, u"חלק"_s);
        QCOMPARE(divider.subtitle, u"א"_s);
        QCOMPARE(divider.imagePath, std::nullopt);
        QVERIFY(divider.startOnNewPage);

        // Titles that are not given keep the values of a new IndexOptions.
        const IndexOptions index =
            IndexOptions().copyWith({.tagsIndex = true, .tagsTitle = u"t"_s});
        QVERIFY(index.tagsIndex && !index.artistsIndex);
        QCOMPARE(index.tagsTitle, u"t"_s);
        QCOMPARE(index.artistsTitle, IndexOptions().artistsTitle);
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBookTemplateRecords)
#include "tst_book_template_records.moc"
