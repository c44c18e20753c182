#pragma once

#include "BookSection.h"
#include "IndexOptions.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The fields of a songbook template, numbered as they are stored (0 to 33).
//
// Fields with a default below have one of their own; every other field must
// be given by whoever makes a template. Build one with designated
// initializers: the compiler warns about a field without a default that is
// left out.
struct BookTemplateFields
{
    // One column of stored field numbers; clang-format would align them in
    // three runs, broken by the comment lines.
    // clang-format off
    QString id;                                                  // 0
    QString name;                                                // 1
    qint64 pageSizeIndex = 0;                                    // 2
    qint64 orientationIndex = 0;                                 // 3
    // Left, top, right, bottom, in points: 2 cm each by default.
    std::array<double, 4> marginsLTRB = {56.7, 56.7, 56.7, 56.7}; // 4
    QString fontFamily;                                          // 5
    double fontSize;                                             // 6
    double chordFontSize;                                        // 7
    QString headerText;                                          // 8
    QString footerText;                                          // 9
    bool showPageNumbers;                                        // 10
    qint64 pageNumberPositionIndex = 4;                          // 11
    std::optional<QString> logoImagePath = {};                   // 12
    qint64 logoPositionIndex = 2;                                // 13
    double logoSize;                                             // 14
    bool hasCoverPage;                                           // 15
    QString coverTitle;                                          // 16
    QString coverSubtitle;                                       // 17
    std::optional<QString> coverImagePath = {};                  // 18
    bool hasIntroPage;                                           // 19
    QString introText;                                           // 20
    bool hasTOC;                                                 // 21
    qint64 tocPositionIndex = 0;                                 // 22
    QString tocTitle;                                            // 23
    IndexOptions indexOptions = {};                              // 24
    // Songs and dividers in book order.
    QList<BookSectionPtr> sections = {};                         // 25
    bool allowTwoColumns;                                        // 26
    qint64 twoColumnThreshold;                                   // 27
    double columnGap;                                            // 28
    bool blankPagesAfterSections;                                // 29
    qint64 blankPagesCount;                                      // 30
    QString blankPageLabel;                                      // 31
    QString versionToExport;                                     // 32
    qint64 exportTransposeSteps;                                 // 33
    // clang-format on
};
