#pragma once

#include "TagValues.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <memory>

// Tags as QML lists them: one row per tag with its id, name and colour text
// ("" for none). Every list of tags a screen shows (the editor's chips and
// picker, the stage header, the library's chips, the tag screen) is one of
// these, so every chip and row reads the same roles.
//
// The owner decides the rows and their order (a song's order, or NameOrder
// for all tags) and hands them over whole; rows equal to the ones shown
// change nothing, so a list read again does not rebuild the chips.
class TagListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Tag lists are properties of the screens' objects")

    /// Number of rows.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        /// The tag's id; for a tag the song names but no record has, the id.
        TagIdRole = Qt::UserRole + 1,
        /// The name as stored; the id for a tag without a record.
        NameRole,
        /// The stored colour text, "" for none.
        ColorRole,
    };
    Q_ENUM(Role)

    struct Entry
    {
        QString id;
        QString name;
        QString color;
        bool operator==(const Entry &) const = default;
    };

    explicit TagListModel(QObject *parent = nullptr);

    static Entry entryOf(const Tag &tag);
    // Every tag, by name (NameOrder).
    static QList<Entry> entriesOfAll(const QList<std::shared_ptr<const Tag>> &tags);
    // The song's tags that exist, in the song's order; ids without a tag
    // record (a tag deleted elsewhere, or tags not loaded yet) are skipped.
    static QList<Entry> entriesOfSong(const Song &song, const TagValues::TagsById &tags);

    const QList<Entry> &entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The rows become `entries`; nothing happens when they are the same.
    void setEntries(const QList<Entry> &entries);
    void append(const Entry &entry);
    bool containsName(const QString &name) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Entry> m_entries;
};
