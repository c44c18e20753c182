/*
 * Builds a changed copy of a template: copyWith copies every field, then hands each field of
 * Changes to applyChange in the fields' order. A field of Changes that is left empty keeps the
 * copied value.
 */
#include "BookTemplate.h"

#include "RecordChanges.h"

BookTemplate::BookTemplate(BookTemplateFields fields)
    : BookTemplateFields(std::move(fields))
{
}

// For example, Changes{.fontSize = 12.0} gives a copy that differs only in fontSize. The id is not
// in Changes, so the copy keeps the same id.
BookTemplate BookTemplate::copyWith(const Changes &changes) const
{
    BookTemplate copy(*this);
    applyChange(copy.name, changes.name);
    applyChange(copy.pageSizeIndex, changes.pageSizeIndex);
    applyChange(copy.orientationIndex, changes.orientationIndex);
    applyChange(copy.marginsLTRB, changes.marginsLTRB);
    applyChange(copy.fontFamily, changes.fontFamily);
    applyChange(copy.fontSize, changes.fontSize);
    applyChange(copy.chordFontSize, changes.chordFontSize);
    applyChange(copy.headerText, changes.headerText);
    applyChange(copy.footerText, changes.footerText);
    applyChange(copy.showPageNumbers, changes.showPageNumbers);
    applyChange(copy.pageNumberPositionIndex, changes.pageNumberPositionIndex);
    applyChange(copy.logoImagePath, changes.logoImagePath);
    applyChange(copy.logoPositionIndex, changes.logoPositionIndex);
    applyChange(copy.logoSize, changes.logoSize);
    applyChange(copy.hasCoverPage, changes.hasCoverPage);
    applyChange(copy.coverTitle, changes.coverTitle);
    applyChange(copy.coverSubtitle, changes.coverSubtitle);
    applyChange(copy.coverImagePath, changes.coverImagePath);
    applyChange(copy.hasIntroPage, changes.hasIntroPage);
    applyChange(copy.introText, changes.introText);
    applyChange(copy.hasTOC, changes.hasTOC);
    applyChange(copy.tocPositionIndex, changes.tocPositionIndex);
    applyChange(copy.tocTitle, changes.tocTitle);
    applyChange(copy.indexOptions, changes.indexOptions);
    // The list is replaced as a whole; the copy's list holds the same shared, immutable section
    // objects.
    applyChange(copy.sections, changes.sections);
    applyChange(copy.allowTwoColumns, changes.allowTwoColumns);
    applyChange(copy.twoColumnThreshold, changes.twoColumnThreshold);
    applyChange(copy.columnGap, changes.columnGap);
    applyChange(copy.blankPagesAfterSections, changes.blankPagesAfterSections);
    applyChange(copy.blankPagesCount, changes.blankPagesCount);
    applyChange(copy.blankPageLabel, changes.blankPageLabel);
    applyChange(copy.versionToExport, changes.versionToExport);
    applyChange(copy.exportTransposeSteps, changes.exportTransposeSteps);
    return copy;
}
