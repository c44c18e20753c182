#pragma once

#include "data/box_store/BoxRecord.h"

#include <QString>

#include <memory>

// One section of a songbook template, in book order: a song (SongEntry) or a
// divider (SectionDivider). Its one field, type, names the kind ("song" or
// "divider"); a plain BookSection may carry any type text.
//
// Sections are values that live inside a template. They derive from
// BoxRecord only so that the store can encode them as records inside the
// template's value; they are never stored under a key of their own.
class BookSection : public BoxRecord
{
public:
    explicit BookSection(QString type);

    const QString &type() const { return m_type; }

private:
    QString m_type;
};

// Sections are shared between copies of a template, so they are immutable:
// a change replaces the section.
using BookSectionPtr = std::shared_ptr<const BookSection>;
