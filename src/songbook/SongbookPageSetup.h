#pragma once

#include "data/records/BookTemplate.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

// A template's page: size, orientation and margins, in points.
//
//   pageSizeIndex      0 A4, 1 A5, 2 Letter, 3 Legal, 4 B5, 5 A3; anything
//                      else A4
//   orientationIndex   0 portrait, 1 landscape; anything else portrait
//   marginsLTRB        left, top, right, bottom; a negative margin counts
//                      as 0
//
// The content area is the page inside the margins, less a band at the top
// for the header (header text, logo, page number placed there) and one at
// the bottom for the footer, each present only when something is placed
// in it.
class SongbookPageSetup
{
public:
    // Page sizes by index, for the template editor's choice.
    static QStringList pageSizeNames();
    static QStringList orientationNames();
    // Places of the page number and the logo by index: 0 top right, 1 top
    // centre, 2 top left, 3 bottom right, 4 bottom centre, 5 bottom left.
    // Right comes first: the book reads from the right.
    static QStringList positionNames();

    explicit SongbookPageSetup(const BookTemplate &bookTemplate);

    QPageLayout pageLayout() const;
    // The whole page, from 0,0.
    QRectF pageRect() const { return m_page; }
    // Inside the margins.
    QRectF printRect() const { return m_print; }
    // Where songs and lists go.
    QRectF contentRect() const { return m_content; }
    qreal headerBand() const { return m_headerBand; }
    qreal footerBand() const { return m_footerBand; }

    // Empty when the page leaves room to print; else why not (margins
    // wider than the page), for the user.
    QString problem() const { return m_problem; }

    static bool isTop(qint64 positionIndex);
    // -1 right, 0 centre, 1 left.
    static int horizontalPlace(qint64 positionIndex);

private:
    QPageSize m_size;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins;
    QRectF m_page;
    QRectF m_print;
    QRectF m_content;
    qreal m_headerBand = 0;
    qreal m_footerBand = 0;
    QString m_problem;
};
