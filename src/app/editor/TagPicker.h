#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

class SongLibrary;
class TagListModel;

// The song editor's tag picker (SongEditor.tagPicker): the rows it offers
// and the working selection, which the song gets only on confirmation.
//
// start() opens it on the tags there are, by name, and the song's tags as
// the selection; rows are ticked and cleared one by one, in the order
// ticked; a tag made in the picker is stored at once, added as the last row
// and ticked. confirm() hands the selection to the editor, which stores it
// with the song's other changes (and reports a refusal).
class TagPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor's tag picker is SongEditor.tagPicker")

    /// The rows while the picker is open: the tags there were when it
    /// opened, then those created in it.
    Q_PROPERTY(TagListModel *tags READ tags CONSTANT)
    /// The working selection, in the order the ids were ticked.
    Q_PROPERTY(QStringList pickedTagIds READ pickedTagIds NOTIFY pickedChanged)

public:
    // `songTags` reads the song's tags when the picker opens; `store`
    // stores a confirmed selection.
    TagPicker(SongLibrary &library, std::function<QStringList()> songTags,
              std::function<void(const QStringList &)> store, QObject *parent);

    TagListModel *tags() const { return m_tags; }
    QStringList pickedTagIds() const { return m_picked; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void setPicked(const QString &tagId, bool picked);
    Q_INVOKABLE void confirm();
    // Stores a new tag with this name (trimmed) and ticks it. An empty name
    // or one a tag has already (exactly) does nothing. The id of the new
    // tag, or "" when none was made.
    Q_INVOKABLE QString createTag(const QString &name);

Q_SIGNALS:
    void pickedChanged();

private:
    SongLibrary &m_library;
    std::function<QStringList()> m_songTags;
    std::function<void(const QStringList &)> m_store;
    TagListModel *m_tags;
    QStringList m_picked;
};
