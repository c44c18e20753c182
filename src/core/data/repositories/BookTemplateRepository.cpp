/*
 * Reads and writes songbook templates through the bookTemplates box, each stored as a shared copy
 * wrapped as a box record, and supplies the built-in default wherever no stored template carries
 * its id. Every lookup goes back to the box on each call. findByName searches getAll's list, so it
 * also sees the default, whether stored or built in.
 */
#include "BookTemplateRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"

#include <QCoreApplication>

#include <exception>

using namespace Qt::StringLiterals;

QString BookTemplateRepository::defaultTemplateId()
{
    return u"default"_s;
}

// The labels go through QCoreApplication::translate under the context "BookTemplateRepository", so
// they follow whichever translation is installed at the moment of the call, and before any is
// loaded they come out as the source text.
BookTemplate BookTemplateRepository::defaultTemplate()
{
    // Only alphabeticalIndex is set; every other IndexOptions member stays as default construction
    // leaves it.
    IndexOptions index;
    index.alphabeticalIndex = true;
    return BookTemplate({
        .id = defaultTemplateId(),
        .name = QCoreApplication::translate("BookTemplateRepository", "שירון רגיל"),
        .pageSizeIndex = 0,
        .orientationIndex = 0,
        .marginsLTRB = {56.7, 56.7, 56.7, 56.7},
        // The interface font (the bundled Rubik).
        .fontFamily = u""_s,
        .fontSize = 12.0,
        .chordFontSize = 10.5,
        .headerText = u""_s,
        .footerText = u""_s,
        .showPageNumbers = true,
        .pageNumberPositionIndex = 4,
        .logoImagePath = std::nullopt,
        .logoPositionIndex = 2,
        .logoSize = 36.0,
        .hasCoverPage = false,
        .coverTitle = QCoreApplication::translate("BookTemplateRepository", "שירון"),
        .coverSubtitle = u""_s,
        .coverImagePath = std::nullopt,
        .hasIntroPage = false,
        .introText = u""_s,
        .hasTOC = true,
        .tocPositionIndex = 0,
        .tocTitle = QCoreApplication::translate("BookTemplateRepository", "תוכן העניינים"),
        .indexOptions = index,
        .sections = {},
        .allowTwoColumns = false,
        .twoColumnThreshold = 40,
        .columnGap = 18.0,
        .blankPagesAfterSections = false,
        .blankPagesCount = 1,
        .blankPageLabel = QCoreApplication::translate("BookTemplateRepository", "הערות"),
        .versionToExport = u""_s,
        .exportTransposeSteps = 0,
    });
}

QList<std::shared_ptr<const BookTemplate>> BookTemplateRepository::getAll() const
{
    // recordsOf drops any value that is not a BookTemplate, so a foreign entry is missing from the
    // list rather than making it fail.
    const auto stored =
        RepositoryBoxes::recordsOf<BookTemplate>(RepositoryBoxes::bookTemplates()->values());
    QList<std::shared_ptr<const BookTemplate>> out;
    // One slot more than the stored count, for the built-in default when none is stored.
    out.reserve(stored.size() + 1);
    std::shared_ptr<const BookTemplate> storedDefault;
    // A first pass finds a stored default so it can lead the list. If several stored records carry
    // the default id, the last in key order leads and the others keep their places.
    for (const auto &bookTemplate : stored) {
        if (bookTemplate->id == defaultTemplateId())
            storedDefault = bookTemplate;
    }
    out.append(storedDefault ? storedDefault
                             : std::make_shared<const BookTemplate>(defaultTemplate()));
    for (const auto &bookTemplate : stored) {
        // Compares pointers, not ids, so only the one record already moved to the front is
        // skipped.
        if (bookTemplate != storedDefault)
            out.append(bookTemplate);
    }
    return out;
}

std::shared_ptr<const BookTemplate> BookTemplateRepository::getById(const QString &id) const
{
    // The try covers both opening the box and reading the entry, so either failure falls through
    // to the built-in default check.
    try {
        if (auto stored =
                RepositoryBoxes::recordOf<BookTemplate>(RepositoryBoxes::bookTemplates()->get(id)))
            return stored;
    } catch (const std::exception &) {
        // A box that cannot be read still has the built-in default.
    }
    // A fresh built-in default is made on each call, so two calls return distinct though equal
    // objects.
    if (id == defaultTemplateId())
        return std::make_shared<const BookTemplate>(defaultTemplate());
    return nullptr;
}

std::shared_ptr<const BookTemplate> BookTemplateRepository::findByName(const QString &name) const
{
    const auto all = getAll();
    // Names are searched across the whole list before any id. So a user template named "default"
    // is returned for findByName("default"), even though the template with id "default" stands
    // first in the list.
    for (const auto &bookTemplate : all) {
        if (bookTemplate->name == name)
            return bookTemplate;
    }
    for (const auto &bookTemplate : all) {
        if (bookTemplate->id == name)
            return bookTemplate;
    }
    return nullptr;
}

void BookTemplateRepository::save(const BookTemplate &bookTemplate) const
{
    // Storing under the default id makes this template the one getAll lists first and getById
    // returns, in place of the built-in one.
    RepositoryBoxes::bookTemplates()->put(bookTemplate.id, RepositoryBoxes::wrap(bookTemplate));
}

void BookTemplateRepository::remove(const QString &id) const
{
    RepositoryBoxes::bookTemplates()->remove(id);
}
