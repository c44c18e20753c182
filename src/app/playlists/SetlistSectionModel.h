#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>

// The sections of the set-list page, one per song of the set, in order:
// the number and title of its title bar, the text of the version the
// playlist plays for it, and what the set says about the song (its key in
// semitones and its note).
class SetlistSectionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each set-list session owns its sections")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        SongIdRole = Qt::UserRole + 1,
        /// Counted from 1.
        NumberRole,
        TitleRole,
        /// The chord-marked text of the version performed.
        TextRole,
        /// The key that version is written in; "" when the song has none.
        KeyRole,
        /// The semitones the set moves this song by (its set key).
        TranspositionRole,
        /// The song's note in this set; "" for none.
        NoteRole,
    };
    Q_ENUM(Role)

    struct Section
    {
        QString songId;
        QString title;
        QString text;
        QString key;
        int transposition = 0;
        QString note;
        // The song's own auto-scroll speed.
        double scrollSpeed = 0;
    };

    explicit SetlistSectionModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_sections.size()); }
    const QList<Section> &sections() const { return m_sections; }
    void setSections(const QList<Section> &sections);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Section> m_sections;
};
