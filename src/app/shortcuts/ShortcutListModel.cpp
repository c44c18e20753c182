/*
 * Lists the shortcut map's entries for the settings screen. rebuild() copies the map's shortcuts,
 * and then its custom-chord shortcuts, into m_rows. It runs at construction and on each changed or
 * customChordShortcutsChanged signal, so edits made through save(), bind() and reset() reach the
 * view only through those map signals. data() serves each row's definition by role. bind() and
 * reset() catch exceptions from the map and report them, and bind() turns a combination the map
 * refuses into the clashed signal.
 */
#include "ShortcutListModel.h"

#include "ShortcutCapture.h"
#include "UserMessages.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/shortcuts/ShortcutMap.h"

#include <QCoreApplication>

#include <exception>

using namespace Qt::StringLiterals;

ShortcutListModel::ShortcutListModel(QObject *parent)
    : ShortcutListModel(AppState::instance().shortcuts(), parent)
{
    // The delegated constructor has already built the rows by the time the library is asked to
    // load.
    AppState::instance().library().ensureLoaded();
}

ShortcutListModel::ShortcutListModel(ShortcutMap &shortcuts, QObject *parent)
    : QAbstractListModel(parent)
    , m_shortcuts(shortcuts)
{
    connect(&m_shortcuts, &ShortcutMap::changed, this, &ShortcutListModel::rebuild);
    connect(&m_shortcuts, &ShortcutMap::customChordShortcutsChanged, this,
            &ShortcutListModel::rebuild);
    rebuild();
}

ShortcutListModel::~ShortcutListModel() = default;

int ShortcutListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invalid root parent has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ShortcutListModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model, or with a parent, are rejected, so the at() below stays in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const ShortcutDefinition &definition = row.definition;
    switch (role) {
    case ShortcutIdRole:
        return definition.id;
    case LabelRole:
    case Qt::DisplayRole:
        return definition.label;
    case KeysRole:
        return keysText(definition);
    case LogicalKeyRole:
        return definition.logicalKey;
    case CtrlRole:
        return definition.ctrl;
    case AltRole:
        return definition.alt;
    case ShiftRole:
        return definition.shift;
    case SectionRole:
        return row.customChordSection ? u"customChords"_s : u"shortcuts"_s;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShortcutListModel::roleNames() const
{
    return {
        {ShortcutIdRole, "shortcutId"}, {LabelRole, "label"},     {KeysRole, "keys"},
        {LogicalKeyRole, "logicalKey"}, {CtrlRole, "ctrl"},       {AltRole, "alt"},
        {ShiftRole, "shift"},           {SectionRole, "section"},
    };
}

bool ShortcutListModel::hasCustomChords() const
{
    return !m_shortcuts.customChordShortcuts().isEmpty();
}

QString ShortcutListModel::keysText(const ShortcutDefinition &definition)
{
    // A logical key of 0 counts as unbound, whatever the three flags say.
    return definition.logicalKey == 0 ? QCoreApplication::translate("ShortcutListModel", "לא מוגדר")
                                      : definition.displayString();
}

QString ShortcutListModel::clashMessage(const QString &label)
{
    return QCoreApplication::translate("ShortcutListModel", "הקיצור כבר בשימוש עבור: ") + label;
}

void ShortcutListModel::save(ShortcutCapture *capture)
{
    if (!capture)
        return;
    // Without a capture the call changes nothing.
    if (const auto captured = capture->captured())
        bind(*captured);
}

void ShortcutListModel::bind(const ShortcutDefinition &definition)
{
    try {
        // When update() returns a value, labelOf() turns it into the label of the shortcut that
        // already has the combination, and the message names that shortcut.
        if (const auto clash = m_shortcuts.update(definition))
            Q_EMIT clashed(clashMessage(m_shortcuts.labelOf(*clash)));
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("ShortcutListModel", "שגיאה בשמירת הקיצור: "), e);
    }
}

void ShortcutListModel::reset(const QString &shortcutId)
{
    try {
        m_shortcuts.reset(shortcutId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("ShortcutListModel", "שגיאה בשמירת הקיצור: "), e);
    }
}

void ShortcutListModel::rebuild()
{
    QList<Row> rows;
    for (const ShortcutDefinition &definition : m_shortcuts.shortcuts())
        rows.append({definition, false});
    for (const ShortcutDefinition &definition : m_shortcuts.customChordShortcuts())
        rows.append({definition, true});

    // This is read from the old rows before they are replaced. After the rebuild it is compared
    // with hasCustomChords(), which asks the map.
    const bool hadCustomChords = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                             [](const Row &row) { return row.customChordSection; });
    // The same rows with new combinations keep the list where it is.
    const bool sameRows =
        rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row &a, const Row &b) {
               return a.definition.id == b.definition.id
                   && a.customChordSection == b.customChordSection;
           });
    // Example: changing Ctrl+1 to Alt+1 keeps every id and section, so the rows are swapped in
    // place and one dataChanged covers rows 0 to n-1. A custom chord added or removed changes the
    // count and forces a full reset, which moves the view.
    if (sameRows) {
        m_rows = std::move(rows);
        // On an empty list, index(-1) would be an invalid range, so no signal is sent.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1));
    } else {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    if (hadCustomChords != hasCustomChords())
        Q_EMIT hasCustomChordsChanged();
}
