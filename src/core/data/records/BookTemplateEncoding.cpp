/*
 * Turns a BookTemplate into 34 numbered fields (0 to 33, in BookTemplateFields' order) and back.
 * Margins travel as a list of four doubles and the two image paths as a value or null. The index
 * options travel as a nested record copy and the sections as a list of nested records. On reading,
 * RecordFields checks each field's kind, and the helpers margins and sections also check the shape
 * of the list fields before the fields are gathered into a new template.
 */
#include "BookTemplateEncoding.h"

#include "BookTemplate.h"
#include "RecordFields.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

namespace {

// The field must hold exactly four doubles, in the left, top, right, bottom order that write uses;
// a list of three, such as [10, 10, 10], fails.
std::array<double, 4> margins(const RecordFields &fields, int number)
{
    const QList<double> list = fields.requiredDoubleList(number);
    if (list.size() != 4)
        fields.fail(number, u"does not hold four margins"_s);
    return {list[0], list[1], list[2], list[3]};
}

// A missing list gives a template with no sections. Each element must be a nested record whose
// class is BookSection or derives from it, because dynamic_pointer_cast accepts subclasses.
QList<BookSectionPtr> sections(const RecordFields &fields, int number)
{
    QList<BookSectionPtr> result;
    const std::optional<QVariantList> list = fields.optionalList(number);
    if (!list)
        return result;
    for (const QVariant &element : *list) {
        BookSectionPtr section;
        // The type is checked before value<BoxRecordPtr>() is called, so an element of another
        // kind, such as a string, leaves section null and fails.
        if (element.metaType() == QMetaType::fromType<BoxRecordPtr>())
            section = std::dynamic_pointer_cast<const BookSection>(element.value<BoxRecordPtr>());
        if (!section)
            fields.fail(number, u"holds something other than sections"_s);
        result.append(section);
    }
    return result;
}

} // namespace

QString BookTemplateEncoding::typeName() const
{
    return u"BookTemplate"_s;
}

bool BookTemplateEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<BookTemplate>(record);
}

void BookTemplateEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &book = static_cast<const BookTemplate &>(record);
    // This unpacking order must match both the list at field 4 and the margins() reader.
    const auto &[left, top, right, bottom] = book.marginsLTRB;
    // Nested records travel as BoxRecordPtr: the sections as the shared
    // objects they are, the index options (held by value) as a copy.
    QVariantList sectionValues;
    sectionValues.reserve(book.sections.size());
    for (const BookSectionPtr &section : book.sections)
        sectionValues.append(QVariant::fromValue<BoxRecordPtr>(section));

    // 34 counts fields 0 to 33, so it has to change along with any added or removed field.
    writer.writeFieldCount(34);
    writer.writeField(0, book.id);
    writer.writeField(1, book.name);
    writer.writeField(2, book.pageSizeIndex);
    writer.writeField(3, book.orientationIndex);
    writer.writeField(4, QVariant::fromValue(QList<double>{left, top, right, bottom}));
    writer.writeField(5, book.fontFamily);
    writer.writeField(6, book.fontSize);
    writer.writeField(7, book.chordFontSize);
    writer.writeField(8, book.headerText);
    writer.writeField(9, book.footerText);
    writer.writeField(10, book.showPageNumbers);
    writer.writeField(11, book.pageNumberPositionIndex);
    // A missing path is written as null, and optionalString(12) reads that back as missing.
    writer.writeField(12, valueOrNull(book.logoImagePath));
    writer.writeField(13, book.logoPositionIndex);
    writer.writeField(14, book.logoSize);
    writer.writeField(15, book.hasCoverPage);
    writer.writeField(16, book.coverTitle);
    writer.writeField(17, book.coverSubtitle);
    writer.writeField(18, valueOrNull(book.coverImagePath));
    writer.writeField(19, book.hasIntroPage);
    writer.writeField(20, book.introText);
    writer.writeField(21, book.hasTOC);
    writer.writeField(22, book.tocPositionIndex);
    writer.writeField(23, book.tocTitle);
    // The index options are held by value, so a new shared copy is made to send them as a nested
    // record.
    writer.writeField(
        24, QVariant::fromValue<BoxRecordPtr>(std::make_shared<IndexOptions>(book.indexOptions)));
    writer.writeField(25, sectionValues);
    writer.writeField(26, book.allowTwoColumns);
    writer.writeField(27, book.twoColumnThreshold);
    writer.writeField(28, book.columnGap);
    writer.writeField(29, book.blankPagesAfterSections);
    writer.writeField(30, book.blankPagesCount);
    writer.writeField(31, book.blankPageLabel);
    writer.writeField(32, book.versionToExport);
    writer.writeField(33, book.exportTransposeSteps);
}

BoxRecordPtr BookTemplateEncoding::read(ValueReader &reader) const
{
    const RecordFields fields(typeName(), reader.readFields());
    // Field 24 is read before the initialiser list, and when it is missing the template gets
    // default IndexOptions.
    const std::shared_ptr<const IndexOptions> indexOptions =
        fields.optionalRecord<IndexOptions>(24);
    // Designated initialisers must follow BookTemplateFields' declaration order. They run left to
    // right, so the lowest-numbered bad field is the first one reported.
    return std::make_shared<BookTemplate>(BookTemplateFields{
        .id = fields.requiredString(0),
        .name = fields.requiredString(1),
        .pageSizeIndex = fields.requiredInteger(2),
        .orientationIndex = fields.requiredInteger(3),
        .marginsLTRB = margins(fields, 4),
        .fontFamily = fields.requiredString(5),
        .fontSize = fields.requiredDouble(6),
        .chordFontSize = fields.requiredDouble(7),
        .headerText = fields.requiredString(8),
        .footerText = fields.requiredString(9),
        .showPageNumbers = fields.requiredBool(10),
        .pageNumberPositionIndex = fields.requiredInteger(11),
        .logoImagePath = fields.optionalString(12),
        .logoPositionIndex = fields.requiredInteger(13),
        .logoSize = fields.requiredDouble(14),
        .hasCoverPage = fields.requiredBool(15),
        .coverTitle = fields.requiredString(16),
        .coverSubtitle = fields.requiredString(17),
        .coverImagePath = fields.optionalString(18),
        .hasIntroPage = fields.requiredBool(19),
        .introText = fields.requiredString(20),
        .hasTOC = fields.requiredBool(21),
        .tocPositionIndex = fields.requiredInteger(22),
        .tocTitle = fields.requiredString(23),
        .indexOptions = indexOptions ? *indexOptions : IndexOptions(),
        .sections = sections(fields, 25),
        .allowTwoColumns = fields.requiredBool(26),
        .twoColumnThreshold = fields.requiredInteger(27),
        .columnGap = fields.requiredDouble(28),
        .blankPagesAfterSections = fields.requiredBool(29),
        .blankPagesCount = fields.requiredInteger(30),
        .blankPageLabel = fields.requiredString(31),
        .versionToExport = fields.requiredString(32),
        .exportTransposeSteps = fields.requiredInteger(33),
    });
}
