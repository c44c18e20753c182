/*
 * Turns a book template's page choices into rectangles in points. The constructor maps the size
 * and orientation indexes and swaps width and height for landscape. It then takes off the margins
 * to get the print area, and the header and footer bands to get the content area. It records a
 * problem for the user when too little room is left. The static name lists and position helpers
 * use the same index numbering the template stores, so the editor's choices and the renderer's
 * placement agree.
 */
#include "SongbookPageSetup.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The least room left for songs: narrower than this, a chord line does not
// hold a word.
constexpr qreal kMinimumContent = 72;

// Index 0 and every unknown index, negative ones included, give A4.
QPageSize pageSizeOf(qint64 index)
{
    switch (index) {
    case 1:
        return QPageSize(QPageSize::A5);
    case 2:
        return QPageSize(QPageSize::Letter);
    case 3:
        return QPageSize(QPageSize::Legal);
    case 4:
        return QPageSize(QPageSize::B5);
    case 5:
        return QPageSize(QPageSize::A3);
    default:
        return QPageSize(QPageSize::A4);
    }
}

} // namespace

// The order follows pageSizeOf's indexes, so a name's position is the index the template stores.
QStringList SongbookPageSetup::pageSizeNames()
{
    return {u"A4"_s, u"A5"_s, u"Letter"_s, u"Legal"_s, u"B5"_s, u"A3"_s};
}

QStringList SongbookPageSetup::orientationNames()
{
    return {QCoreApplication::translate("SongbookPageSetup", "לאורך"),
            QCoreApplication::translate("SongbookPageSetup", "לרוחב")};
}

QStringList SongbookPageSetup::positionNames()
{
    return {QCoreApplication::translate("SongbookPageSetup", "למעלה מימין"),
            QCoreApplication::translate("SongbookPageSetup", "למעלה במרכז"),
            QCoreApplication::translate("SongbookPageSetup", "למעלה משמאל"),
            QCoreApplication::translate("SongbookPageSetup", "למטה מימין"),
            QCoreApplication::translate("SongbookPageSetup", "למטה במרכז"),
            QCoreApplication::translate("SongbookPageSetup", "למטה משמאל")};
}

// Indexes 0 to 2 are the top row; anything else, out-of-range values included, counts as the
// bottom.
bool SongbookPageSetup::isTop(qint64 positionIndex)
{
    return positionIndex >= 0 && positionIndex <= 2;
}

int SongbookPageSetup::horizontalPlace(qint64 positionIndex)
{
    // The place within a row of three is the index mod 3, mapped to -1, 0 and 1. For example, 4
    // gives 1 - 1 = 0, the centre. Out-of-range indexes fall back to the centre.
    const qint64 column = positionIndex >= 0 && positionIndex <= 5 ? positionIndex % 3 : 1;
    return int(column) - 1;
}

SongbookPageSetup::SongbookPageSetup(const BookTemplate &bookTemplate)
    : m_size(pageSizeOf(bookTemplate.pageSizeIndex))
    , m_orientation(bookTemplate.orientationIndex == 1 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait)
{
    // Margins are read by position as left, top, right and bottom, each floored at zero.
    const auto margin = [&](int i) { return std::max(0.0, bookTemplate.marginsLTRB[size_t(i)]); };
    m_margins = QMarginsF(margin(0), margin(1), margin(2), margin(3));

    // The page size comes in portrait; landscape swaps width and height.
    QSizeF size = m_size.size(QPageSize::Point);
    if (m_orientation == QPageLayout::Landscape)
        size.transpose();
    m_page = QRectF(QPointF(0, 0), size);
    m_print = m_page.marginsRemoved(m_margins);

    // A band is as tall as two lines of its small text, so that a logo or a
    // page number never touches the first line of a song.
    const qreal small = std::clamp(bookTemplate.fontSize * 0.8, 6.0, 14.0);
    // A logo counts only when a non-empty path is set, and its size is held to 0..144 points.
    const qreal logo = bookTemplate.logoImagePath && !bookTemplate.logoImagePath->isEmpty()
                         ? std::clamp(bookTemplate.logoSize, 0.0, 144.0)
                         : 0.0;
    const bool numberTop =
        bookTemplate.showPageNumbers && isTop(bookTemplate.pageNumberPositionIndex);
    const bool numberBottom = bookTemplate.showPageNumbers && !numberTop;
    const bool logoTop = logo > 0 && isTop(bookTemplate.logoPositionIndex);
    const bool logoBottom = logo > 0 && !logoTop;
    // A band exists only when something is placed in it. Its height is the larger of 2.4 small
    // lines and the logo plus a little space. For example, font size 10 gives small 8, so the band
    // is 19.2 points, or 60 + 4.8 = 64.8 points with a 60-point logo.
    if (!bookTemplate.headerText.isEmpty() || numberTop || logoTop)
        m_headerBand = std::max(small * 2.4, logoTop ? logo + small * 0.6 : 0.0);
    if (!bookTemplate.footerText.isEmpty() || numberBottom || logoBottom)
        m_footerBand = std::max(small * 2.4, logoBottom ? logo + small * 0.6 : 0.0);
    m_content = m_print.adjusted(0, m_headerBand, 0, -m_footerBand);

    // Nothing is corrected here: the rectangles are kept as computed, and the message is left for
    // callers to report.
    if (m_content.width() < kMinimumContent || m_content.height() < kMinimumContent) {
        m_problem = QCoreApplication::translate("SongbookPageSetup",
                                                "השוליים רחבים מדי: לא נשאר בדף מקום לשירים");
    }
}

QPageLayout SongbookPageSetup::pageLayout() const
{
    // The PDF's own margins stay 0: the renderer places everything itself,
    // from the page's corner.
    return QPageLayout(m_size, m_orientation, QMarginsF(), QPageLayout::Point);
}
