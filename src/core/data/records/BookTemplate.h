#pragma once

#include "BookTemplateFields.h"
#include "data/box_store/BoxRecord.h"

#include <optional>

// A songbook template: how a songbook is laid out on pages for export, and
// its sections in book order. A stored record, like a song; the fields are
// BookTemplateFields'.
class BookTemplate : public BoxRecord, public BookTemplateFields
{
public:
    // What copyWith may replace: every field but the id, in the fields'
    // order. What is left out is kept; an optional path can be set but not
    // cleared. Sections are immutable and shared, so a copy's list is its own.
    struct Changes
    {
        std::optional<QString> name = {};
        std::optional<qint64> pageSizeIndex = {};
        std::optional<qint64> orientationIndex = {};
        std::optional<std::array<double, 4>> marginsLTRB = {};
        std::optional<QString> fontFamily = {};
        std::optional<double> fontSize = {};
        std::optional<double> chordFontSize = {};
        std::optional<QString> headerText = {};
        std::optional<QString> footerText = {};
        std::optional<bool> showPageNumbers = {};
        std::optional<qint64> pageNumberPositionIndex = {};
        std::optional<QString> logoImagePath = {};
        std::optional<qint64> logoPositionIndex = {};
        std::optional<double> logoSize = {};
        std::optional<bool> hasCoverPage = {};
        std::optional<QString> coverTitle = {};
        std::optional<QString> coverSubtitle = {};
        std::optional<QString> coverImagePath = {};
        std::optional<bool> hasIntroPage = {};
        std::optional<QString> introText = {};
        std::optional<bool> hasTOC = {};
        std::optional<qint64> tocPositionIndex = {};
        std::optional<QString> tocTitle = {};
        std::optional<IndexOptions> indexOptions = {};
        std::optional<QList<BookSectionPtr>> sections = {};
        std::optional<bool> allowTwoColumns = {};
        std::optional<qint64> twoColumnThreshold = {};
        std::optional<double> columnGap = {};
        std::optional<bool> blankPagesAfterSections = {};
        std::optional<qint64> blankPagesCount = {};
        std::optional<QString> blankPageLabel = {};
        std::optional<QString> versionToExport = {};
        std::optional<qint64> exportTransposeSteps = {};
    };

    explicit BookTemplate(BookTemplateFields fields);

    BookTemplate copyWith(const Changes &changes) const;
};
